#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Picture;

// Turns downloaded bytes into a picture. The size is read from the file's own
// header before anything is decoded, so a huge picture costs no memory or time.
class PictureDecoder {
 public:
  struct Size {
    int width = 0, height = 0;
  };
  // PNG, JPEG, GIF and BMP; std::nullopt for anything else or a header cut short.
  static std::optional<Size> ReadSize(std::string_view bytes);
  // nullptr with the reason in `error`.
  static std::shared_ptr<const Picture> Decode(std::string_view bytes, int maxSide,
                                               std::string& error);
};

}  // namespace engine
