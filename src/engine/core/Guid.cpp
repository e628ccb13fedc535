/*
 * Makes 128-bit identifiers held as four 32-bit words, and hashes and prints them. The words come
 * from the kernel or, when the generator has a seed sequence, all from its next seed.
 */
#include "engine/core/Guid.h"

#include <cstdio>

#include "engine/core/Random.h"

namespace engine {
namespace {
uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
}  // namespace

Guid Guid::NewGuid(Random& source) {
  Guid g;
  if (!source.HasSeedSequence()) {
    KernelRandom(g.words_.data(), sizeof g.words_);
    g.MarkVersionFour();
    return g;
  }
  const uint32_t seed = static_cast<uint32_t>(source.FreshSeed());
  // SplitMix changes walk at each call, while seed keeps the drawn value for the last word.
  uint32_t walk = seed;
  for (uint32_t& word : g.words_) word = SplitMix(walk);
  g.MarkVersionFour();
  // The last word is chosen so the hash is the drawn seed itself.
  g.words_[3] = g.words_[0] ^ g.words_[1] ^ g.words_[2] ^ seed;
  return g;
}

void Guid::MarkVersionFour() {
  words_[1] = (words_[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  words_[2] = (words_[2] & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
}

int32_t Guid::Hash() const {
  return static_cast<int32_t>(words_[0] ^ words_[1] ^ words_[2] ^ words_[3]);
}

std::string Guid::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%04x%08x", words_[0], words_[1] >> 16,
                words_[1] & 0xFFFF, words_[2] >> 16, words_[2] & 0xFFFF, words_[3]);
  return buf;
}

}  // namespace engine
