#pragma once
#include <memory>
#include <unordered_set>

#include "engine/audio/SilentAudioDevice.h"

namespace engine {

// Sound through the page's Web Audio. Voices keep time here exactly as the
// silent device's do (so the game hears the same starts, pauses and ends
// whether or not the browser has let sound start yet); the page plays them.
// Browsers start sound only after the first touch; clips played before that
// keep time silently.
class WebAudioDevice : public AudioDevice {
 public:
  explicit WebAudioDevice(SilentAudioDevice::ClockFn clock) : timing_(std::move(clock)) {}

 protected:
  Voice StartVoice(const std::shared_ptr<const AudioClip>& clip) override;
  void PauseVoice(Voice voice) override;
  void ResumeVoice(Voice voice) override;
  void StopVoice(Voice voice) override;
  bool VoicePlaying(Voice voice) const override { return timing_.IsPlaying(voice); }
  bool VoicePaused(Voice voice) const override { return timing_.IsPaused(voice); }
  std::vector<Voice> SoundingVoices() const override;

 private:
  int ClipId(const AudioClip& clip);

  SilentAudioDevice timing_;
  std::unordered_set<uint64_t> clipsSent_;
  std::unordered_map<Voice, int> clipOf_;
};

}  // namespace engine
