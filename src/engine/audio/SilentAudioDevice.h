#pragma once
#include <functional>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing, but every voice starts, pauses, resumes and ends as a real one
// would against the given clock (seconds). Headless runs and tests use it.
class SilentAudioDevice : public AudioDevice {
 public:
  using ClockFn = std::function<double()>;
  explicit SilentAudioDevice(ClockFn clock) : clock_(std::move(clock)) {}

  // Voices started and not yet ended or stopped, paused ones included.
  int LiveVoices() const;
  // Seconds of the voice played so far; 0 once it is gone.
  double Heard(Voice voice) const;

 protected:
  Voice StartVoice(const std::shared_ptr<const AudioClip>& clip) override;
  void PauseVoice(Voice voice) override;
  void ResumeVoice(Voice voice) override;
  void StopVoice(Voice voice) override;
  bool VoicePlaying(Voice voice) const override;
  bool VoicePaused(Voice voice) const override;
  std::vector<Voice> SoundingVoices() const override;

 private:
  struct State {
    double length = 0;
    double played = 0;     // seconds heard before the last resume
    double resumedAt = 0;  // clock time of the last start or resume
    bool paused = false;
  };
  double Played(const State& s) const { return s.played + (s.paused ? 0 : clock_() - s.resumedAt); }
  bool Ended(const State& s) const { return Played(s) >= s.length; }
  void DropEnded();

  ClockFn clock_;
  std::unordered_map<Voice, State> voices_;
  Voice next_ = 1;
};

}  // namespace engine
