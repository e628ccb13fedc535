#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What an MPEG layer III file says of its sound, read from its frame headers without decoding:
// the rate, the channels and the number of sample frames a decoder gives back. Where LAME's
// tag is there (its first frame), that number leaves out the encoder's delay and padding, as
// gapless decoders do; otherwise it is every frame's samples.
struct Mp3Header {
  int frequency = 0;
  int channels = 0;
  uint64_t frames = 0;
};

// False with the reason in `why` for anything that is not a whole layer III stream at one rate.
bool ReadMp3Header(const std::vector<uint8_t>& file, Mp3Header& header, std::string& why);

}  // namespace engine
