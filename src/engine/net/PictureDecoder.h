#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What downloaded bytes must be to become a picture. A picture is known by its
// bytes, not by what the server calls it; only PNG and JPEG are taken. The size
// of the image is read from the file's header and checked before any pixel is
// allocated; the platform's decoder (PictureWork) then makes it at the size it
// is drawn at. Safe on any thread.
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

  static Kind KindOf(std::string_view bytes);
  // From the header alone; std::nullopt for a kind not taken or a header cut short.
  static std::optional<Size> ReadSize(std::string_view bytes);
  // The size a picture of `size` is made at for `fit`: never larger, at least 1 x 1.
  static Size Fitted(Size size, Size fit);
  // Whether the bytes are of a kind taken, with a size in their header within the limits;
  // false with the reason in `error`. Reads the header only.
  static bool Admit(std::string_view bytes, const Limits& limits, Size& size, std::string& error);
};

}  // namespace engine
