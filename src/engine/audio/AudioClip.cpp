/*
 * Turns WAV and MP3 files into clips. Load reads the whole file and ParseClip picks the parser by
 * extension; a parser that fails leaves its reason in `why`, which Load logs before it returns
 * nullptr. A WAV gives up only the samples of its data chunk, while an MP3 keeps its whole file,
 * with the rate, channels and length taken from its headers. LoadFolder takes the same path for
 * each clip file it finds and leaves out those that fail.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>

#include "engine/audio/Mp3Header.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> nextId{1};

float LengthOf(const AudioClip::Format& f, size_t bytes) {
  // The low byte of the sample format is its bit size: 16-bit stereo gives 2 * (16 / 8) = 4 bytes
  // a frame, so 176400 bytes at 44100 Hz last one second.
  const size_t frameBytes = static_cast<size_t>(f.channels) * ((f.sampleFormat & 0xFF) / 8);
  // A sample format of 0 makes the frame size 0, which must not reach the division below.
  if (f.frequency <= 0 || frameBytes == 0) return 0;
  return static_cast<float>(static_cast<double>(bytes / frameBytes) / f.frequency);
}

std::string Extension(const std::filesystem::path& file) {
  // Lower-cased, so "A.WAV" counts as a clip as "a.wav" does.
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}

bool IsClip(const std::filesystem::path& file) {
  const std::string ext = Extension(file);
  return ext == ".wav" || ext == ".mp3";
}
uint32_t LittleEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  // Runs from the last byte down, so the first byte ends up lowest: 0x44 0xAC reads as 0xAC44,
  // which is 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

std::optional<uint16_t> SampleFormat(uint32_t tag, uint32_t bits) {
  constexpr uint32_t kPcm = 1, kFloat = 3;
  if (tag == kPcm && bits == 8) return AudioClip::kUnsigned8;
  if (tag == kPcm && bits == 16) return AudioClip::kSigned16;
  if (tag == kPcm && bits == 32) return AudioClip::kSigned32;
  if (tag == kFloat && bits == 32) return AudioClip::kFloat32;
  return std::nullopt;
}

// RIFF WAVE: a "fmt " chunk, then the samples in a "data" chunk; other chunks are skipped.
bool ParseWav(const std::vector<uint8_t>& bytes, AudioClip::Format& format,
              std::vector<uint8_t>& pcm, std::string& why) {
  if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
    why = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  // A chunk header takes 8 bytes, four of id and four of size; fewer left over at the end are
  // ignored.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
    const size_t size = LittleEndian(bytes, at + 4, 4), body = at + 8;
    // Compared with the bytes that remain instead of adding to `body`, so a huge size cannot wrap
    // around. The loop condition keeps `body` within the file, so the subtraction cannot wrap
    // either.
    if (size > bytes.size() - body) {
      why = "the \"" + id + "\" chunk runs past the end of the file";
      return false;
    }
    if (id == "fmt " && size >= 16) {
      auto sample = SampleFormat(LittleEndian(bytes, body, 2), LittleEndian(bytes, body + 14, 2));
      format.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
      format.frequency = static_cast<int>(LittleEndian(bytes, body + 4, 4));
      if (!sample || format.channels < 1 || format.frequency < 1) {
        why = "a sample format other than PCM or float";
        return false;
      }
      format.sampleFormat = *sample;
      // Samples count only once this is set; a data chunk that comes before the format is skipped
      // like any other.
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      pcm.assign(bytes.begin() + body, bytes.begin() + body + size);
      return true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  why = haveFormat ? "no sample data" : "no format chunk";
  return false;
}

std::shared_ptr<AudioClip> ParseClip(const std::filesystem::path& file, std::vector<uint8_t> bytes,
                                     std::string& why) {
  const std::string name = file.stem().string();
  if (Extension(file) == ".mp3") {
    Mp3Header header;
    if (!ReadMp3Header(bytes, header, why)) return nullptr;
    return std::make_shared<AudioClip>(name,
                                       AudioClip::Format{header.frequency, header.channels, 0},
                                       header.frames, std::move(bytes));
  }
  AudioClip::Format format;
  std::vector<uint8_t> pcm;
  if (!ParseWav(bytes, format, pcm, why)) return nullptr;
  return std::make_shared<AudioClip>(name, format, std::move(pcm));
}

}  // namespace

AudioClip::AudioClip(std::string name, Format format, std::vector<uint8_t> pcm)
    : name_(std::move(name)),
      format_(format),
      coding_(Coding::kPcm),
      bytes_(std::move(pcm)),
      id_(nextId++) {
  // Measured from bytes_, because `pcm` has already been moved from.
  length_ = LengthOf(format_, bytes_.size());
}

AudioClip::AudioClip(std::string name, Format format, uint64_t frames, std::vector<uint8_t> mp3)
    : name_(std::move(name)),
      format_(format),
      coding_(Coding::kMp3),
      bytes_(std::move(mp3)),
      id_(nextId++) {
  // The size of compressed data says nothing of its length, so the frame count decides: 88200
  // frames at 44100 Hz last 2 seconds.
  length_ = format_.frequency > 0
                ? static_cast<float>(static_cast<double>(frames) / format_.frequency)
                : 0;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  // Stands when the read itself fails; a parser that fails puts its own reason here.
  std::string why = "cannot read the file";
  if (ReadFileBytes(file, bytes))
    if (auto clip = ParseClip(file, std::move(bytes), why)) return clip;
  Log::Error("Audio: cannot load " + file.string() + ": " + why);
  return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code forms report a failure instead of throwing; the files found before it are still
  // loaded.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsClip(it->path())) files.push_back(it->path());
  if (ec) Log::Error("Audio: cannot list " + folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const auto& file : files)
    if (auto clip = Load(file)) clips.push_back(std::move(clip));
  return clips;
}

}  // namespace engine
