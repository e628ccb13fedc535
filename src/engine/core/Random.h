#pragma once
#include <cstdint>

namespace engine {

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

  // A fresh seed for InitState: from the system's entropy, or, once a fixed
  // sequence is set (--seed N), N, N+1, N+2, ... so runs repeat exactly.
  int32_t FreshSeed();
  void SetSeedSequence(int32_t start);

 private:
  uint32_t Next();
  uint32_t s_[4];
  bool fixedSeeds_ = false;
  int32_t nextSeed_ = 0;
};

}  // namespace engine
