#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};

float LengthOf(const AudioClip::Format& f, size_t bytes) {
  const size_t frameBytes =
      static_cast<size_t>(f.channels) * (SDL_AUDIO_BITSIZE(f.sampleFormat) / 8);
  if (f.frequency <= 0 || frameBytes == 0) return 0;
  return static_cast<float>(static_cast<double>(bytes / frameBytes) / f.frequency);
}

bool IsWav(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".wav";
}
}  // namespace

AudioClip::AudioClip(std::string name, Format format, std::vector<uint8_t> pcm)
    : name_(std::move(name)), format_(format), pcm_(std::move(pcm)), id_(nextId++) {
  length_ = LengthOf(format_, pcm_.size());
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 size = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &size)) {
    Log::Error("Audio: cannot load " + file.string() + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> pcm(buffer, buffer + size);
  SDL_FreeWAV(buffer);
  Format format{wav.freq, wav.channels, wav.format};
  return std::make_shared<AudioClip>(file.stem().string(), format, std::move(pcm));
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsWav(it->path())) files.push_back(it->path());
  if (ec) Log::Error("Audio: cannot list " + folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const auto& file : files)
    if (auto clip = LoadWav(file)) clips.push_back(std::move(clip));
  return clips;
}

}  // namespace engine
