#include "Mp3.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace gen {

namespace {

// A LAME setting: VBR quality 0 (best) to 9, or a constant bit rate.
struct Setting {
  int vbrQuality = -1;
  int kbps = 0;
};

// From the smallest files to the largest. Noise (a page's swish) needs the top rates: LAME hides
// its error under what the ear masks, which a plain difference of samples still counts.
constexpr Setting kSettings[] = {{9}, {8}, {7}, {6}, {5}, {4}, {3}, {2}, {1}, {0},
                                 {-1, 224}, {-1, 256}, {-1, 320}};

std::string Encode(const std::vector<int16_t>& samples, int rate, Setting setting) {
  lame_t lame = lame_init();
  if (!lame) return {};
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  // LAME's recommended search; its slowest ones shape the error to the ear, which a plain
  // difference of samples counts against them.
  lame_set_quality(lame, 2);
  lame_set_lowpassfreq(lame, -1);  // keep the whole band: a swish is mostly high noise
  lame_set_bWriteVbrTag(lame, 1);  // frame count, delay and padding, for gapless decoding
  if (setting.vbrQuality >= 0) {
    lame_set_VBR(lame, vbr_default);
    lame_set_VBR_quality(lame, static_cast<float>(setting.vbrQuality));
  } else {
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, setting.kbps);
  }
  std::string out;
  if (lame_init_params(lame) == 0) {
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 16384);
    int size =
        lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                           mp3.data(), static_cast<int>(mp3.size()));
    if (size >= 0) {
      const int tail =
          lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
      size = tail >= 0 ? size + tail : -1;
    }
    if (size > 0) {
      // The tag goes into the first frame, which LAME kept free for it.
      unsigned char tag[8192];
      const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
      if (tagSize > 0 && tagSize <= static_cast<size_t>(size)) {
        std::memcpy(mp3.data(), tag, tagSize);
        out.assign(reinterpret_cast<const char*>(mp3.data()), static_cast<size_t>(size));
      }
    }
  }
  lame_close(lame);
  return out;
}

std::vector<int16_t> Decode(const std::string& mp3, int rate) {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  std::vector<int16_t> out;
  mpg123_handle* handle = mpg123_new(nullptr, nullptr);
  if (!handle) return out;
  mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(handle);
  mpg123_format(handle, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(handle) == MPG123_OK &&
      mpg123_feed(handle, reinterpret_cast<const unsigned char*>(mp3.data()), mp3.size()) ==
          MPG123_OK) {
    unsigned char buffer[16384];
    for (;;) {
      size_t done = 0;
      const int result = mpg123_read(handle, buffer, sizeof buffer, &done);
      const auto* decoded = reinterpret_cast<const int16_t*>(buffer);
      out.insert(out.end(), decoded, decoded + done / 2);
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
  }
  mpg123_delete(handle);
  return out;
}

// A decoding of another length is no match at all.
double SnrDb(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded) {
  if (original.size() != decoded.size()) return -INFINITY;
  double signal = 0, error = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    const double d = static_cast<double>(decoded[i]) - original[i];
    signal += static_cast<double>(original[i]) * original[i];
    error += d * d;
  }
  return error == 0 ? INFINITY : 10 * std::log10(signal / error);
}

}  // namespace

Mp3 SmallestMp3(const std::vector<int16_t>& samples, int rate, double minSnrDb) {
  Mp3 best;
  for (const Setting& setting : kSettings) {
    Mp3 mp3;
    mp3.bytes = Encode(samples, rate, setting);
    if (mp3.bytes.empty()) continue;
    mp3.snrDb = SnrDb(samples, Decode(mp3.bytes, rate));
    if (mp3.snrDb >= minSnrDb) return mp3;
    if (mp3.snrDb > best.snrDb || best.bytes.empty()) best = mp3;
  }
  best.bytes.clear();
  return best;
}

}  // namespace gen
