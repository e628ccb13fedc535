/*
 * Keeps time for voices without making a sound. A voice's position is worked out on demand: the
 * seconds stored at its last pause plus, while it runs, the clock time since it last started. An
 * ended voice stays in the map, reading as not playing, until the next start drops it.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioDevice::Voice SilentAudioDevice::StartVoice(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return kNoVoice;
  DropEnded();
  const Voice voice = next_++;
  voices_[voice] = State{clip->length(), 0, clock_(), false};
  return voice;
}

void SilentAudioDevice::PauseVoice(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused || Ended(it->second)) return;
  // Must come before `paused` is set, since a paused voice no longer counts the clock. Started at
  // 10 and paused at 12.5, it stores 2.5.
  it->second.played = Played(it->second);
  it->second.paused = true;
}

void SilentAudioDevice::ResumeVoice(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  // Counting anew from here leaves out the time spent paused: resumed at 20, that voice reads 3.5
  // at 21.
  it->second.resumedAt = clock_();
}

void SilentAudioDevice::StopVoice(Voice voice) {
  voices_.erase(voice);
}

bool SilentAudioDevice::VoicePlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused && !Ended(it->second);
}

bool SilentAudioDevice::VoicePaused(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

double SilentAudioDevice::Heard(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : Played(it->second);
}

std::vector<AudioDevice::Voice> SilentAudioDevice::SoundingVoices() const {
  std::vector<Voice> sounding;
  for (const auto& [voice, state] : voices_)
    if (!state.paused && !Ended(state)) sounding.push_back(voice);
  return sounding;
}

int SilentAudioDevice::LiveVoices() const {
  int n = 0;
  for (const auto& [voice, state] : voices_) n += Ended(state) ? 0 : 1;
  return n;
}

void SilentAudioDevice::DropEnded() {
  std::erase_if(voices_, [this](const auto& entry) { return Ended(entry.second); });
}

}  // namespace engine
