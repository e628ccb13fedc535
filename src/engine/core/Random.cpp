/*
 * A seedable generator and a source of fresh seeds. InitState spreads a seed over four words, Next
 * advances them, and Range and value shape its output. FreshSeed leaves those words alone, so
 * drawing a seed does not disturb the number sequence.
 */
#include "engine/core/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

void KernelRandom(void* out, size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  size_t filled = 0;
  while (filled < size) {
    // May deliver fewer bytes than asked, so the loop goes on from filled; an interrupted call is
    // tried again.
    const ssize_t got = getrandom(bytes + filled, size - filled, 0);
    if (got > 0) {
      filled += static_cast<size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      // Only a kernel older than 3.17 lacks it; the clock is a poor but working stand-in.
      static bool told = false;
      if (!told)
        Log::Error(std::string("Random: no kernel random source: ") + std::strerror(errno));
      told = true;
      uint64_t ticks = static_cast<uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count());
      // Takes the top byte of each step because the low bits of such a walk repeat in short
      // cycles. It fills all that is left, which also ends the outer loop.
      for (; filled < size; ++filled, ticks = ticks * 6364136223846793005u + 1442695040888963407u)
        bytes[filled] = static_cast<unsigned char>(ticks >> 56);
    }
  }
}

void Random::InitState(int32_t seed) {
  // Spread the seed over the state with a linear congruential walk.
  uint32_t x = static_cast<uint32_t>(seed);
  for (auto& s : s_) {
    x = 1812433253u * (x ^ (x >> 30)) + 1;
    s = x;
  }
  // From an all-zero state Next would return 0 forever.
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
  // Widened to 64 bits because the full int range overflows 32. For Range(-2, 3) the span is 5,
  // and a draw of 13 leaves 3, giving 1.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() {
  // A float holds 23 bits exactly, and dividing by the largest such value lets both 0 and 1 occur.
  return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int32_t Random::FreshSeed() {
  if (fixedSeeds_) return static_cast<int32_t>(nextSeed_++);  // unsigned: wraps by definition
  int32_t seed = 0;
  KernelRandom(&seed, sizeof seed);
  return seed;
}

void Random::SetSeedSequence(int32_t start) {
  fixedSeeds_ = true;
  nextSeed_ = static_cast<uint32_t>(start);
}

}  // namespace engine
