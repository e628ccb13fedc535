/*
 * Keeps at most one voice per source and forwards each control to the device that started it.
 * Every call goes through Device(), which turns it into a no-op when there is no voice or the
 * engine has changed its device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

namespace engine {

AudioDevice* AudioSource::Device() const {
  if (voice_ == AudioDevice::kNoVoice) return nullptr;
  AudioDevice& current = AudioDevice::Current();
  // The stored pointer is only compared until it matches, because the old device may already be
  // destroyed.
  return &current == device_ ? device_ : nullptr;
}

void AudioSource::Play() {
  // End the earlier voice first, or it would sound on with no handle left to stop it.
  Stop();
  if (!clip) return;
  device_ = &AudioDevice::Current();
  voice_ = device_->Play(clip);
}

void AudioSource::Pause() {
  if (AudioDevice* d = Device()) d->Pause(voice_);
}

void AudioSource::Resume() {
  if (AudioDevice* d = Device()) d->Resume(voice_);
}

void AudioSource::Stop() {
  if (AudioDevice* d = Device()) d->Stop(voice_);
  voice_ = AudioDevice::kNoVoice;
  device_ = nullptr;
}

bool AudioSource::IsPlaying() const {
  AudioDevice* d = Device();
  return d && d->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
  AudioDevice* d = Device();
  return d && d->IsPaused(voice_);
}

float AudioSource::ClipLength() const {
  return clip ? clip->length() : 0;
}

}  // namespace engine
