/*
 * Lays a hold over the voice operations that each device supplies. While it lasts, Play starts
 * nothing, and heldVoices_ lists the paused voices that will sound again at its end. Pause and
 * Stop take a voice off that list, and Resume puts a paused one on it.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/EngineContext.h"

namespace engine {

AudioDevice::Voice AudioDevice::Play(const std::shared_ptr<const AudioClip>& clip) {
  return held_ ? kNoVoice : StartVoice(clip);
}

void AudioDevice::Pause(Voice voice) {
  Release(voice);
  PauseVoice(voice);
}

void AudioDevice::Resume(Voice voice) {
  if (!held_) {
    ResumeVoice(voice);
    return;
  }
  if (VoicePaused(voice) &&
      std::find(heldVoices_.begin(), heldVoices_.end(), voice) == heldVoices_.end())
    heldVoices_.push_back(voice);
}

void AudioDevice::Stop(Voice voice) {
  Release(voice);
  StopVoice(voice);
}

void AudioDevice::Hold(bool held) {
  // A repeated Hold(true) would otherwise replace the list with the voices sounding now, and those
  // the first hold paused would never be resumed.
  if (held == held_) return;
  held_ = held;
  if (held) {
    heldVoices_ = SoundingVoices();
    for (Voice voice : heldVoices_) PauseVoice(voice);
  } else {
    for (Voice voice : heldVoices_) ResumeVoice(voice);
    heldVoices_.clear();
  }
}

// The voice's owner decides from now on, not the hold.
void AudioDevice::Release(Voice voice) {
  std::erase(heldVoices_, voice);
}

AudioDevice& AudioDevice::Current() {
  if (EngineContext::Exists()) return EngineContext::Get().audioDevice();
  // Outside a frame loop, real time is the only clock there is.
  static SilentAudioDevice detached([] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  });
  return detached;
}

}  // namespace engine
