/*
 * Plays audio clips through SDL_mixer, which is loaded at run time and called through one table of
 * function pointers. Open looks for a possible output, loads the library, starts SDL's audio and
 * opens the mixer; the destructor closes the mixer and SDL's audio again. StartVoice gets a clip's
 * chunk in the output's format, kept by clip id, and plays it on a free channel. owners_ and
 * channels_ tie voices and channels together in both directions, and the other voice calls look
 * their channel up through ChannelOf, so they do nothing for a voice that has lost it.
 */
#include "platform/desktop/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/LibrarySymbol.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFirstChannels = 16;
// Set at the end of a successful Open and cleared by the destructor, so a new device can be opened
// once the old one is gone.
bool deviceOpen = false;  // SDL_mixer has one output per process

// SDL_mixer and its dozens of decoder libraries are loaded only when a sound output opens:
// a run without one (headless, tests) starts without them.
struct MixerLibrary {
  // The types come from the SDL_mixer header, so calls through the table are checked like direct
  // ones. The pointers are null until LoadMixer fills them, so nothing may call through the table
  // before that.
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Paused) Paused = nullptr;
};

MixerLibrary mix;

// Loads SDL_mixer once, for the rest of the run; false and why when it cannot be.
bool LoadMixer(std::string& why) {
  // A failure is remembered as well: later calls give the same reason without trying the library
  // again.
  static std::string failed;
  static bool loaded = false;
  if (loaded || !failed.empty()) {
    why = failed;
    return loaded;
  }
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  // The chain stops at the first symbol not found, so loaded is true only when the whole table is
  // filled.
  loaded = library && FindSymbol(library, "Mix_OpenAudio", mix.OpenAudio) &&
           FindSymbol(library, "Mix_QuerySpec", mix.QuerySpec) &&
           FindSymbol(library, "Mix_CloseAudio", mix.CloseAudio) &&
           FindSymbol(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
           FindSymbol(library, "Mix_QuickLoad_RAW", mix.QuickLoad_RAW) &&
           FindSymbol(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) &&
           FindSymbol(library, "Mix_FreeChunk", mix.FreeChunk) &&
           FindSymbol(library, "Mix_PlayChannel", mix.PlayChannel) &&
           FindSymbol(library, "Mix_HaltChannel", mix.HaltChannel) &&
           FindSymbol(library, "Mix_Pause", mix.Pause) &&
           FindSymbol(library, "Mix_Resume", mix.Resume) &&
           FindSymbol(library, "Mix_Playing", mix.Playing) &&
           FindSymbol(library, "Mix_Paused", mix.Paused);
  if (!loaded) {
    // Read before dlclose, which could replace the message.
    const char* error = dlerror();
    failed = why = std::string("SDL_mixer cannot be loaded: ") + (error ? error : "unknown");
    if (library) dlclose(library);
  }
  return loaded;
}

bool Exists(const std::filesystem::path& path) {
  // With an error code passed in, a path that cannot be examined counts as absent instead of
  // throwing.
  std::error_code none;
  return std::filesystem::exists(path, none);
}

// Whether any folder entry of `dir` starts with `prefix` (and ends with `suffix`).
bool AnyEntry(const std::filesystem::path& dir, const std::string& prefix,
              const std::string& suffix = "") {
  // A folder that is missing or cannot be read ends the loop at once, and the answer is false.
  std::error_code none;
  for (std::filesystem::directory_iterator it(dir, none), end; !none && it != end;
       it.increment(none)) {
    const std::string name = it->path().filename().string();
    // The length test keeps prefix and suffix from sharing characters, and keeps the subtraction
    // below from wrapping around on a short name.
    if (name.rfind(prefix, 0) == 0 && name.size() >= prefix.size() + suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}

}  // namespace

bool MixerAudioDevice::SoundOutputMayExist() {
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;  // as asked
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset or empty variable falls back to the usual place, such as /run/user/1000 for user id
  // 1000.
  const std::filesystem::path user =
      runtime && *runtime ? runtime : "/run/user/" + std::to_string(getuid());
  // ALSA names a playback device like pcmC0D0p and a capture device like pcmC0D0c, so the suffix
  // "p" leaves out machines that can only record.
  return Exists(user / "pulse" / "native") || Exists(user / "pipewire-0") ||
         Exists("/run/pulse/native") || AnyEntry("/dev/snd", "pcmC", "p") || Exists("/dev/dsp") ||
         AnyEntry("/dev/shm", "jack");
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  if (deviceOpen) {
    Log::Error("Audio: the sound output is already open");
    return nullptr;
  }
  std::string why;
  if (!SoundOutputMayExist()) {
    Log::Info("Audio: no sound output: no sound card and no sound server here");
    return nullptr;
  }
  if (!LoadMixer(why)) {
    Log::Error("Audio: no sound output: " + why);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("Audio: no sound output: ") + SDL_GetError());
    return nullptr;
  }
  // Asks for stereo at 44100 Hz with a buffer of 1024 sample frames, about 23 ms of sound.
  if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("Audio: cannot open the sound output: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Clips are converted to what the mixer reports here, not to the numbers asked for above.
  mix.QuerySpec(&frequency, &format, &channels);
  deviceOpen = true;
  Log::Info("Audio: sound output open at " + std::to_string(frequency) + " Hz");
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(frequency, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), outChannels_(channels) {
  // AllocateChannels returns how many channels there are now, so owners_ has one entry for each
  // and its size serves as the channel count.
  owners_.assign(static_cast<size_t>(mix.AllocateChannels(kFirstChannels)), kNoVoice);
}

MixerAudioDevice::~MixerAudioDevice() {
  // Channel -1 means all of them. They must stop before the chunks go, as the mixer reads a
  // chunk's samples while it plays.
  mix.HaltChannel(-1);
  for (auto& [id, converted] : chunks_) mix.FreeChunk(converted->chunk);
  chunks_.clear();
  mix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip) {
  // A converted clip stays until the device is destroyed. A failed one is not stored, so its next
  // playing tries again.
  auto found = chunks_.find(clip.id());
  if (found != chunks_.end()) return found->second->chunk;
  auto converted = clip.coding() == AudioClip::Coding::kPcm ? Convert(clip) : Decode(clip);
  if (!converted) return nullptr;
  Mix_Chunk* chunk = converted->chunk;
  chunks_[clip.id()] = std::move(converted);
  return chunk;
}

std::unique_ptr<MixerAudioDevice::Converted> MixerAudioDevice::Convert(const AudioClip& clip) {
  const auto& f = clip.format();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, f.sampleFormat, static_cast<Uint8>(f.channels), f.frequency, format_,
                        static_cast<Uint8>(outChannels_), frequency_) < 0) {
    Log::Error("Audio: cannot convert clip \"" + clip.name() + "\": " + SDL_GetError());
    return nullptr;
  }
  auto converted = std::make_unique<Converted>();
  const std::vector<uint8_t>& pcm = clip.bytes();
  // SDL converts in place, and the data may grow on the way: the buffer needs len_mult times the
  // input's size, whatever the final length.
  converted->pcm.resize(pcm.size() * static_cast<size_t>(cvt.len_mult));
  std::memcpy(converted->pcm.data(), pcm.data(), pcm.size());
  cvt.len = static_cast<int>(pcm.size());
  cvt.buf = converted->pcm.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("Audio: cannot convert clip \"" + clip.name() + "\": " + SDL_GetError());
    return nullptr;
  }
  converted->pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk only points at these samples, so the vector must not be resized from here on. Moving
  // the unique_ptr leaves the vector where it is.
  converted->chunk =
      mix.QuickLoad_RAW(converted->pcm.data(), static_cast<Uint32>(converted->pcm.size()));
  return converted->chunk ? std::move(converted) : nullptr;
}

// SDL_mixer decodes the file into the output's format; the chunk then owns its samples.
std::unique_ptr<MixerAudioDevice::Converted> MixerAudioDevice::Decode(const AudioClip& clip) {
  SDL_RWops* file = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
  auto converted = std::make_unique<Converted>();
  // The 1 hands the stream to the mixer, which closes it whether or not decoding succeeds.
  converted->chunk = file ? mix.LoadWAV_RW(file, 1) : nullptr;
  if (converted->chunk) return converted;
  Log::Error("Audio: cannot decode clip \"" + clip.name() + "\": " + Mix_GetError());
  return nullptr;
}

int MixerAudioDevice::FreeChannel() {
  for (int ch = 0; ch < channelCount(); ++ch)
    if (!mix.Playing(ch)) return ch;  // paused channels count as playing
  // All channels are busy, so their number is doubled: with 16 in use it asks for 32 and returns
  // 16, the first new one. If the mixer gives no more, the result is -1.
  const int first = channelCount();
  owners_.resize(static_cast<size_t>(mix.AllocateChannels(first * 2)), kNoVoice);
  return first < channelCount() ? first : -1;
}

AudioDevice::Voice MixerAudioDevice::StartVoice(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(*clip);
  const int channel = chunk ? FreeChannel() : -1;
  if (channel < 0 || mix.PlayChannel(channel, chunk, 0) < 0) {
    Log::Error("Audio: cannot play \"" + clip->name() + "\"");
    return kNoVoice;
  }
  // A voice that ended by itself stays in both tables until its channel is taken again; here its
  // entry goes.
  if (const Voice old = owners_[static_cast<size_t>(channel)]; old != kNoVoice)
    channels_.erase(old);
  // Numbers count up, so an old voice held by a caller does not come to mean a newer sound.
  const Voice voice = next_++;
  owners_[static_cast<size_t>(channel)] = voice;
  channels_[voice] = channel;
  return voice;
}

int MixerAudioDevice::ChannelOf(Voice voice) const {
  auto it = channels_.find(voice);
  // Both tables must agree, or the caller would act on a sound that belongs to another voice.
  if (it == channels_.end() || owners_[static_cast<size_t>(it->second)] != voice) return -1;
  return it->second;
}

void MixerAudioDevice::PauseVoice(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) mix.Pause(ch);
}

void MixerAudioDevice::ResumeVoice(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) mix.Resume(ch);
}

void MixerAudioDevice::StopVoice(Voice voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  mix.HaltChannel(ch);
  // Clearing both entries makes a second stop of the same voice do nothing.
  owners_[static_cast<size_t>(ch)] = kNoVoice;
  channels_.erase(voice);
}

bool MixerAudioDevice::VoicePlaying(Voice voice) const {
  const int ch = ChannelOf(voice);
  // The mixer counts a paused channel as playing, so both states have to be asked for.
  return ch >= 0 && mix.Playing(ch) && !mix.Paused(ch);
}

std::vector<AudioDevice::Voice> MixerAudioDevice::SoundingVoices() const {
  std::vector<Voice> sounding;
  for (const auto& [voice, channel] : channels_)
    if (VoicePlaying(voice)) sounding.push_back(voice);
  return sounding;
}

bool MixerAudioDevice::VoicePaused(Voice voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 && mix.Playing(ch) && mix.Paused(ch);
}

}  // namespace engine
