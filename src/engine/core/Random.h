#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Fills `size` bytes from the kernel's random source (getrandom).
void KernelRandom(void* out, size_t size);

// The seedable global pseudo-random generator (xorshift128).
class Random {
 public:
  Random() { InitState(0x2545F491); }
  void InitState(int32_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Float in [min, max] (both ends may come up).
  float Range(float minInclusive, float maxInclusive);
  float value();  // in [0, 1]

  // A fresh seed for InitState: from the kernel's random source, or, once a
  // fixed sequence is set (--seed N), N, N+1, N+2, ... (wrapping past the
  // largest int to the smallest) so runs repeat exactly.
  int32_t FreshSeed();
  void SetSeedSequence(int32_t start);
  bool HasSeedSequence() const { return fixedSeeds_; }

 private:
  uint32_t Next();
  uint32_t s_[4];
  bool fixedSeeds_ = false;
  uint32_t nextSeed_ = 0;
};

}  // namespace engine
