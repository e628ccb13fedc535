#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Picture.h"

namespace engine {

// The browser's picture: the page decodes it, and it arrives as RGBA rows from the top.
class RgbaPicture : public Picture {
 public:
  static std::shared_ptr<const RgbaPicture> FromRgba(int width, int height,
                                                     std::vector<uint8_t> rgba);
  // Every picture of the browser is one of these.
  static const RgbaPicture& Of(const Picture& picture) {
    return static_cast<const RgbaPicture&>(picture);
  }

  // Empty while let go.
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  bool held() const override { return !rgba_.empty(); }
  void LetGo() const override { rgba_ = {}; }
  bool Restore(const std::vector<uint8_t>& rgba) const override;

 private:
  RgbaPicture(int width, int height, std::vector<uint8_t> rgba);
  mutable std::vector<uint8_t> rgba_;
};

}  // namespace engine
