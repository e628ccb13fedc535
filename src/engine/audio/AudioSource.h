#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip on the engine's sound device. The sound stops with its object.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;

  // Starts the clip from its beginning, once.
  void Play();
  void Pause();
  // Goes on from where Pause stopped it.
  void Resume();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;
  float ClipLength() const;  // seconds; 0 without a clip

  void Hidden() override { Stop(); }
  void Destroyed() override { Stop(); }

 private:
  // The device the voice was started on, when it is still the engine's device.
  AudioDevice* Device() const;

  AudioDevice* device_ = nullptr;
  AudioDevice::Voice voice_ = AudioDevice::kNoVoice;
};

}  // namespace engine
