#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Where sounds go. A voice is one playing of a clip; its handle stays unique,
// and reads as not playing once the clip has ended or the voice was stopped.
class AudioDevice {
 public:
  using Voice = uint64_t;
  static constexpr Voice kNoVoice = 0;

  virtual ~AudioDevice() = default;

  // Starts the clip once from its beginning; kNoVoice when it cannot sound.
  virtual Voice Play(const std::shared_ptr<const AudioClip>& clip) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void Stop(Voice voice) = 0;
  // Sounding now: started, not paused, not at its end.
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual bool IsPaused(Voice voice) const = 0;

  // The engine's device; a silent one that keeps time when nothing chose.
  static AudioDevice& Current();
};

}  // namespace engine
