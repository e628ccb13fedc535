#include "engine/core/Random.h"

#include <random>

namespace engine {

void Random::InitState(int32_t seed) {
  // Spread the seed over the state with a linear congruential walk.
  uint32_t x = static_cast<uint32_t>(seed);
  for (auto& s : s_) {
    x = 1812433253u * (x ^ (x >> 30)) + 1;
    s = x;
  }
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::Next() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() {
  return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int32_t Random::FreshSeed() {
  if (fixedSeeds_) return nextSeed_++;
  static std::random_device device;
  return static_cast<int32_t>(device());
}

void Random::SetSeedSequence(int32_t start) {
  fixedSeeds_ = true;
  nextSeed_ = start;
}

}  // namespace engine
