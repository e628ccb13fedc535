/*
 * Keeps voice time in timing_ and has the page make the sound, so whether a voice plays or is
 * paused is answered here, not by the page. StartVoice sends a clip's data ahead of its first
 * play, and clipOf_ remembers which clip a voice uses so that ResumeVoice can start it again.
 */
#include "platform/browser/WebAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "platform/browser/PageCalls.h"

namespace engine {

int WebAudioDevice::ClipId(const AudioClip& clip) {
  const int id = static_cast<int>(clip.id());
  // The insert succeeds only the first time an id is seen, so the data crosses to the page once
  // and later plays pass just the number.
  if (clipsSent_.insert(clip.id()).second) {
    const auto& f = clip.format();
    const auto& bytes = clip.bytes();
    if (clip.coding() == AudioClip::Coding::kPcm)
      hexdots_audio_clip(id, bytes.data(), static_cast<int>(bytes.size()), f.frequency, f.channels,
                         f.sampleFormat);
    else
      hexdots_audio_file(id, bytes.data(), static_cast<int>(bytes.size()));
  }
  return id;
}

AudioDevice::Voice WebAudioDevice::StartVoice(const std::shared_ptr<const AudioClip>& clip) {
  const Voice voice = timing_.Play(clip);
  if (voice == kNoVoice) return voice;
  // Voices that ran out by themselves are dropped here; paused ones stay, as resuming needs their
  // clip.
  std::erase_if(clipOf_, [&](const auto& v) { return !IsPlaying(v.first) && !IsPaused(v.first); });
  const int id = ClipId(*clip);
  clipOf_[voice] = id;
  hexdots_audio_play(static_cast<int>(voice), id, 0.0);
  return voice;
}

void WebAudioDevice::PauseVoice(Voice voice) {
  if (!timing_.IsPlaying(voice)) return;
  timing_.Pause(voice);
  hexdots_audio_stop(static_cast<int>(voice));
}

void WebAudioDevice::ResumeVoice(Voice voice) {
  if (!timing_.IsPaused(voice)) return;
  timing_.Resume(voice);
  auto it = clipOf_.find(voice);
  // Web Audio cannot pause a sound: it starts again where the pause left it.
  if (it != clipOf_.end())
    hexdots_audio_play(static_cast<int>(voice), it->second, timing_.Heard(voice));
}

std::vector<AudioDevice::Voice> WebAudioDevice::SoundingVoices() const {
  std::vector<Voice> sounding;
  // An ended voice can linger in clipOf_ until the next start, hence the check.
  for (const auto& [voice, clip] : clipOf_)
    if (timing_.IsPlaying(voice)) sounding.push_back(voice);
  return sounding;
}

void WebAudioDevice::StopVoice(Voice voice) {
  timing_.Stop(voice);
  clipOf_.erase(voice);
  hexdots_audio_stop(static_cast<int>(voice));
}

}  // namespace engine
