// Pictures made at run time in the browser: RGBA rows the page decoded.
#include <atomic>

#include "engine/ui/Picture.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}  // namespace

std::shared_ptr<const Picture> Picture::FromRgba(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  return std::shared_ptr<const Picture>(new Picture(width, height, std::move(rgba)));
}

Picture::Picture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(nextId++) {}

Picture::~Picture() = default;

int Picture::width() const {
  return width_;
}
int Picture::height() const {
  return height_;
}

}  // namespace engine
