#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: PCM bytes with their format, or a compressed file's bytes that the sound output
// decodes, with the format and length its header gives. Immutable once made.
class AudioClip {
 public:
  struct Format {
    int frequency = 44100;  // frames per second
    int channels = 1;
    uint16_t sampleFormat = 0;  // one of the k... sample formats below; 0 for a compressed file
  };
  // Sample formats, numbered as SDL numbers its audio formats: the low byte is the bit size.
  static constexpr uint16_t kUnsigned8 = 0x0008, kSigned16 = 0x8010, kSigned32 = 0x8020,
                            kFloat32 = 0x8120;
  enum class Coding { kPcm, kMp3 };

  // PCM samples in `format`.
  AudioClip(std::string name, Format format, std::vector<uint8_t> pcm);
  // An MP3 file of `frames` sample frames at the format's rate and channels.
  AudioClip(std::string name, Format format, uint64_t frames, std::vector<uint8_t> mp3);

  // Reads a PCM WAV file (8, 16 or 32-bit integers, or 32-bit floats) or an MPEG layer III
  // file (.mp3), by its extension; the clip is named after the file without its extension.
  // nullptr and a log line when it cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
  // Every WAV and MP3 clip of `folder`, in file-name order; other files are skipped.
  static std::vector<std::shared_ptr<AudioClip>> LoadFolder(const std::filesystem::path& folder);

  const std::string& name() const { return name_; }
  const Format& format() const { return format_; }
  Coding coding() const { return coding_; }
  // The PCM samples, or the compressed file.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  float length() const { return length_; }  // seconds
  // Unique per clip made in this process; lets devices cache converted data.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  Format format_;
  Coding coding_;
  std::vector<uint8_t> bytes_;
  float length_ = 0;
  uint64_t id_;
};

}  // namespace engine
