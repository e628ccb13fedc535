#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: PCM bytes with their format. Immutable once made.
class AudioClip {
 public:
  struct Format {
    int frequency = 44100;  // frames per second
    int channels = 1;
    uint16_t sampleFormat = 0;  // one of the k... sample formats below
  };
  // Sample formats, numbered as SDL numbers its audio formats: the low byte is the bit size.
  static constexpr uint16_t kUnsigned8 = 0x0008, kSigned16 = 0x8010, kSigned32 = 0x8020,
                            kFloat32 = 0x8120;

  AudioClip(std::string name, Format format, std::vector<uint8_t> pcm);

  // Decodes a PCM WAV file (8, 16 or 32-bit integers, or 32-bit floats); the clip is
  // named after the file without its extension. nullptr and a log line when it cannot be read.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
  // Every WAV clip of `folder`, in file-name order; other files are skipped.
  static std::vector<std::shared_ptr<AudioClip>> LoadFolder(const std::filesystem::path& folder);

  const std::string& name() const { return name_; }
  const Format& format() const { return format_; }
  const std::vector<uint8_t>& pcm() const { return pcm_; }
  float length() const { return length_; }  // seconds
  // Unique per clip made in this process; lets devices cache converted data.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  Format format_;
  std::vector<uint8_t> pcm_;
  float length_ = 0;
  uint64_t id_;
};

}  // namespace engine
