/*
 * Synthesises sound by summing into a buffer that starts silent. Note and Swish add to what is
 * there, so they may overlap in any order and the sum may exceed 1 for a while. Finish belongs
 * last: it fades the ends and rescales the whole mix, which leaves levels meaningful only relative
 * to each other.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>

#include "Vec2.h"

namespace gen {

Clip::Clip(float seconds) : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.f) {}

void Clip::Note(float start, float length, float freq, float level,
                const std::vector<Partial>& partials, float attack, float release) {
  const auto first = static_cast<size_t>(std::lround(start * kRate));
  const auto count = static_cast<size_t>(std::lround(length * kRate));
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float rise = std::min(t / attack, 1.f);
    // With length 0.5 and release 0.02, fall is still 1 at t = 0.48, 0.5 at 0.49 and 0 at the end.
    const float fall = std::clamp((length - t) / release, 0.f, 1.f);
    float v = 0.f;
    for (const Partial& p : partials) {
      const float f = freq * p.ratio;
      if (f >= kRate * 0.45f) continue;  // above what the format can carry: would alias
      v += p.level * std::exp(-t / p.decay) * std::sin(2.f * kPi * f * t);
    }
    samples_[first + i] += level * rise * fall * v;
  }
}

// Draws one random number per sample written, so calls sharing an Rng affect each other's noise
// through their order and length.
void Clip::Swish(float start, float length, float fromHz, float toHz, float level, Rng& rng) {
  const auto first = static_cast<size_t>(std::lround(start * kRate));
  const auto count = static_cast<size_t>(std::lround(length * kRate));
  // Chamberlin state-variable filter; a low Q keeps it airy rather than whistling.
  float low = 0.f;
  float band = 0.f;
  float soft = 0.f;
  const float damping = 1.2f;
  for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float u = static_cast<float>(i) / count;
    // Glides by equal ratios, not equal steps: 400 to 1600 Hz passes 800 halfway. Both ends must
    // be positive.
    const float centre = fromHz * std::pow(toHz / fromHz, u);
    const float f = 2.f * std::sin(kPi * centre / kRate);
    const float noise = rng.Range(-1.f, 1.f);
    // The order matters: low uses the previous sample's band, and high uses the new low.
    low += f * band;
    const float high = noise - low - damping * band;
    band += f * high;
    // A gentle low-pass above the band keeps the hiss soft, more paper than steam.
    soft += (band - soft) * (1.f - std::exp(-2.f * kPi * std::min(2.f * centre, 7000.f) / kRate));
    // Quick rise, long tail: the hump peaks a third of the way in.
    const float hump = std::pow(std::sin(kPi * std::pow(u, 0.63f)), 2.f);
    samples_[first + i] += level * hump * soft;
  }
}

void Clip::Finish(float peakDb, float fadeIn, float fadeOut) {
  if (samples_.empty()) return;
  const size_t n = samples_.size();
  // The extra sample makes even a zero-length fade silence the end sample; min keeps short clips
  // in bounds.
  const size_t in = std::min(n, static_cast<size_t>(fadeIn * kRate) + 1);
  const size_t out = std::min(n, static_cast<size_t>(fadeOut * kRate) + 1);
  for (size_t i = 0; i < in; ++i) samples_[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / out;
  float peak = 0.f;
  // Measured after fading, so the fades cannot pull the final peak below the target.
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.f) return;
  const float gain = std::pow(10.f, peakDb / 20.f) / peak;
  for (float& s : samples_) s *= gain;
}

}  // namespace gen
