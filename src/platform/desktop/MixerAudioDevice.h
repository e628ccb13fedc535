#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one mixer channel per voice, and more channels
// whenever all are busy, so any number of effects can sound at once.
class MixerAudioDevice : public AudioDevice {
 public:
  // Opens the sound output; nullptr and a log line when there is none. Where nothing could
  // play sound (no sound card, no sound server, no SDL_AUDIODRIVER asked for) SDL's sound is not
  // even started: on such a machine (a server, a container, a bare X server) starting and
  // stopping it costs a tenth of a second, waiting on ALSA's device watcher.
  static std::unique_ptr<MixerAudioDevice> Open();
  // Whether the machine has a sound card's playback device or a sound server's socket.
  static bool SoundOutputMayExist();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  int channelCount() const { return static_cast<int>(owners_.size()); }

 protected:
  Voice StartVoice(const std::shared_ptr<const AudioClip>& clip) override;
  void PauseVoice(Voice voice) override;
  void ResumeVoice(Voice voice) override;
  void StopVoice(Voice voice) override;
  bool VoicePlaying(Voice voice) const override;
  bool VoicePaused(Voice voice) const override;
  std::vector<Voice> SoundingVoices() const override;

 private:
  struct Converted {
    std::vector<uint8_t> pcm;  // in the device's format; the chunk points into it (PCM clips)
    Mix_Chunk* chunk = nullptr;
  };
  MixerAudioDevice(int frequency, uint16_t format, int channels);
  // The clip in the output's format, made on its first playing.
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  std::unique_ptr<Converted> Convert(const AudioClip& clip);  // PCM
  std::unique_ptr<Converted> Decode(const AudioClip& clip);   // a compressed file
  int FreeChannel();
  int ChannelOf(Voice voice) const;  // -1 once the voice lost its channel

  int frequency_;
  uint16_t format_;
  int outChannels_;
  std::unordered_map<uint64_t, std::unique_ptr<Converted>> chunks_;  // by clip id
  std::vector<Voice> owners_;                                        // by mixer channel
  std::unordered_map<Voice, int> channels_;
  Voice next_ = 1;
};

}  // namespace engine
