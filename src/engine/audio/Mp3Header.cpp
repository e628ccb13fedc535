#include "engine/audio/Mp3Header.h"

#include <cstring>

namespace engine {
namespace {

// One frame header: MPEG 1, 2 or 2.5, layer III.
struct Frame {
  int frequency = 0;
  int channels = 0;
  int samples = 0;      // per channel
  size_t size = 0;      // bytes, header included
  size_t sideInfo = 0;  // bytes after the header before the frame's data
};

bool ReadFrame(const uint8_t* p, Frame& frame) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
  const int layer = (p[1] >> 1) & 3;    // 1: layer III
  const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return false;
  static constexpr int kKbps[2][15] = {
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  frame.frequency = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  frame.channels = (p[3] >> 6) == 3 ? 1 : 2;
  frame.samples = mpeg1 ? 1152 : 576;
  const int bitrate = kKbps[mpeg1][bitrateIndex] * 1000;
  frame.size = static_cast<size_t>(frame.samples / 8 * bitrate / frame.frequency + padding);
  const bool crc = (p[1] & 1) == 0;
  frame.sideInfo =
      (crc ? 2 : 0) + (mpeg1 ? (frame.channels == 1 ? 17 : 32) : (frame.channels == 1 ? 9 : 17));
  return true;
}

// An ID3v2 tag before the first frame: its size is in 7-bit bytes.
size_t Id3Size(const std::vector<uint8_t>& file) {
  if (file.size() < 10 || std::memcmp(file.data(), "ID3", 3) != 0) return 0;
  const size_t body = size_t{file[6] & 0x7Fu} << 21 | size_t{file[7] & 0x7Fu} << 14 |
                      size_t{file[8] & 0x7Fu} << 7 | (file[9] & 0x7Fu);
  return 10 + body + ((file[5] & 0x10) ? 10 : 0);  // a footer follows when flagged
}

uint32_t BigEndian(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The delay and padding in LAME's tag, which sits in a first frame holding no sound; false when
// the frame is an ordinary one.
bool LameTrim(const uint8_t* frame, const Frame& header, uint64_t& trimmed) {
  const uint8_t* tag = frame + 4 + header.sideInfo;
  const size_t room = header.size - 4 - header.sideInfo;
  if (room < 8 || (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0))
    return false;
  const uint32_t flags = BigEndian(tag + 4);
  const size_t lame = 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
                      ((flags & 8) ? 4 : 0);
  trimmed = 0;
  if (lame + 24 <= room && std::memcmp(tag + lame, "LAME", 4) == 0) {
    const uint8_t* d = tag + lame + 21;  // 12 bits of delay, then 12 of padding
    trimmed = (uint64_t{d[0]} << 4 | d[1] >> 4) + (uint64_t{d[1] & 0xFu} << 8 | d[2]);
  }
  return true;
}

}  // namespace

bool ReadMp3Header(const std::vector<uint8_t>& file, Mp3Header& header, std::string& why) {
  header = {};
  uint64_t samples = 0, trimmed = 0;
  bool first = true;
  size_t at = Id3Size(file);
  while (at + 4 <= file.size()) {
    if (file.size() - at >= 3 && std::memcmp(&file[at], "TAG", 3) == 0) break;  // ID3v1 at the end
    Frame frame;
    if (!ReadFrame(&file[at], frame) || frame.size > file.size() - at) {
      why = first ? "not an MPEG layer III file" : "a broken frame at byte " + std::to_string(at);
      return false;
    }
    if (!first && (frame.frequency != header.frequency || frame.channels != header.channels)) {
      why = "the rate or the channels change at byte " + std::to_string(at);
      return false;
    }
    header.frequency = frame.frequency;
    header.channels = frame.channels;
    if (!(first && LameTrim(&file[at], frame, trimmed)))
      samples += static_cast<uint64_t>(frame.samples);
    first = false;
    at += frame.size;
  }
  if (first) {
    why = "no MPEG frame";
    return false;
  }
  header.frames = samples > trimmed ? samples - trimmed : 0;
  return true;
}

}  // namespace engine
