#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Where sounds go. A voice is one playing of a clip; its handle stays unique,
// and reads as not playing once the clip has ended or the voice was stopped.
class AudioDevice {
 public:
  using Voice = uint64_t;
  static constexpr Voice kNoVoice = 0;

  virtual ~AudioDevice() = default;

  // Starts the clip once from its beginning; kNoVoice when it cannot sound or the device is held.
  Voice Play(const std::shared_ptr<const AudioClip>& clip);
  void Pause(Voice voice);
  // Goes on from where Pause stopped it; while the device is held, once the hold ends.
  void Resume(Voice voice);
  void Stop(Voice voice);
  // Sounding now: started, not paused, not at its end.
  bool IsPlaying(Voice voice) const { return VoicePlaying(voice); }
  bool IsPaused(Voice voice) const { return VoicePaused(voice); }

  // Held, the device falls silent as a phone's app does behind an advert's own screen: every
  // sounding voice pauses where it is and nothing new starts, so nothing asked for meanwhile
  // sounds later. Let go, those voices sound on from there; voices paused by their owner, during
  // the hold or before, stay paused.
  void Hold(bool held);
  bool held() const { return held_; }

  // The engine's device; a silent one that keeps time when nothing chose.
  static AudioDevice& Current();

 protected:
  // What each device does with its voices; Pause and Resume of a voice that is not playing or
  // not paused, or is gone, change nothing.
  virtual Voice StartVoice(const std::shared_ptr<const AudioClip>& clip) = 0;
  virtual void PauseVoice(Voice voice) = 0;
  virtual void ResumeVoice(Voice voice) = 0;
  virtual void StopVoice(Voice voice) = 0;
  virtual bool VoicePlaying(Voice voice) const = 0;
  virtual bool VoicePaused(Voice voice) const = 0;
  virtual std::vector<Voice> SoundingVoices() const = 0;

 private:
  void Release(Voice voice);

  std::vector<Voice> heldVoices_;  // paused by the hold, to sound on when it ends
  bool held_ = false;
};

}  // namespace engine
