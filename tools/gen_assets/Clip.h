#pragma once

#include <vector>

#include "Rng.h"

namespace gen {

// One partial of a struck note: frequency ratio to the fundamental, level, decay time constant.
struct Partial {
  float ratio = 1.f;
  float level = 1.f;
  float decay = 0.1f;
};

// Mono sound clip being synthesised, samples in [-1, 1].
class Clip {
 public:
  static constexpr int kRate = 44100;

  explicit Clip(float seconds);

  // Adds a note from `start` for `length` seconds: the partials decay exponentially after a
  // short linear attack; `release` seconds at its end taper it to silence.
  void Note(float start, float length, float freq, float level,
            const std::vector<Partial>& partials, float attack = 0.004f, float release = 0.02f);
  // Adds band-passed noise whose centre glides from `fromHz` to `toHz` under a soft hump,
  // which is how paper moving through air sounds.
  void Swish(float start, float length, float fromHz, float toHz, float level, Rng& rng);
  // Scales the clip to the given peak (dBFS) and fades its ends so it starts and stops at zero.
  void Finish(float peakDb, float fadeIn = 0.003f, float fadeOut = 0.015f);

  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::vector<float> samples_;
};

}  // namespace gen
