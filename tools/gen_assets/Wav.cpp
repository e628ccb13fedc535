/*
 * Turns float samples into 16-bit integers and builds a mono WAV file in one string, header and
 * samples through the same byte writer, before writing it out in a single call.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace gen {

namespace {

// RIFF is little-endian whatever the host is.
void Put(std::string& out, uint32_t value, int bytes) {
  // Lowest byte first: 44100, which is 0xAC44, goes out in four bytes as 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<int16_t> Pcm16(const std::vector<float>& samples) {
  std::vector<int16_t> pcm;
  pcm.reserve(samples.size());
  // The factor 32767 keeps both ends inside int16_t: 1 becomes 32767 and -1 becomes -32767, while
  // 0.5 gives 16383.5, which lround takes to 16384.
  for (float s : samples)
    pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
  return pcm;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field, the 44 header bytes less the first 8: 100 samples give 36 +
  // 200 = 236.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);                               // fmt chunk size
  Put(out, 1, 2);                                // PCM
  Put(out, 1, 2);                                // mono
  Put(out, static_cast<uint32_t>(rate), 4);      // sample rate
  Put(out, static_cast<uint32_t>(rate) * 2, 4);  // bytes per second
  Put(out, 2, 2);                                // block align
  Put(out, 16, 2);                               // bits per sample
  out += "data";
  Put(out, dataBytes, 4);
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::cerr << "gen_assets: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace gen
