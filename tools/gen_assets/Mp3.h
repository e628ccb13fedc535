#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Mp3 {
  std::string bytes;  // empty when no setting reaches the signal-to-noise ratio asked for
  double snrDb = 0;   // of the decoded sound against the samples
};

// Mono 16-bit samples at `rate` Hz as the smallest MP3 (same rate, mono) whose decoding differs
// from them by a signal-to-noise ratio of at least `minSnrDb`: each LAME setting from the
// smallest up is encoded and decoded again (libmpg123, the desktop mixer's decoder) until one
// is good enough. The file carries LAME's gapless tag, so decoders drop its encoder delay and
// padding and give back exactly the samples' length.
Mp3 SmallestMp3(const std::vector<int16_t>& samples, int rate, double minSnrDb);

}  // namespace gen
