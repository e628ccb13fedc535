#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Turns downloaded bytes into pixels. A picture is known by its bytes, not by
// what the server calls it; only PNG and JPEG are taken. The size of the image
// is read from the file's header and checked before any pixel is allocated,
// and the picture is made at the size it is drawn at while it is decoded, so a
// huge picture costs neither memory nor time. Safe on any thread.
class PictureDecoder {
 public:
  enum class Kind { Png, Jpeg, Other };
  struct Size {
    int width = 0, height = 0;
  };
  struct Limits {
    int maxSide = 2048;  // a larger picture is refused
    Size fit;            // made no larger than this, keeping its shape; 0 x 0: as it is
  };
  // RGBA, rows from the top.
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  // A progressive JPEG keeps the whole picture's coefficients while it decodes; at most this.
  static constexpr size_t kJpegMemory = 12u << 20;
  // An interlaced PNG is decoded whole before it is scaled; at most this many pixels.
  static constexpr int64_t kInterlacedPixels = 1024 * 1024;

  static Kind KindOf(std::string_view bytes);
  // From the header alone; std::nullopt for a kind not taken or a header cut short.
  static std::optional<Size> ReadSize(std::string_view bytes);
  // The size a picture of `size` is made at for `fit`: never larger, at least 1 x 1.
  static Size Fitted(Size size, Size fit);
  // Whether the bytes are of a kind taken, with a size in their header within the limits;
  // false with the reason in `error`. Reads the header only.
  static bool Admit(std::string_view bytes, const Limits& limits, Size& size, std::string& error);
  // Admits the bytes, then decodes them; false with the reason in `error`. Each platform has
  // its own decoders.
  static bool Decode(std::string_view bytes, const Limits& limits, Pixels& out, std::string& error);
};

}  // namespace engine
