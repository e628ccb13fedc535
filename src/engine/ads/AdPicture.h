#pragma once
#include <string>

namespace engine {

// A picture an advert hands over: the sprite it is drawn from, empty when the
// advert has no such picture.
struct AdPicture {
  std::string sprite;
  bool empty() const { return sprite.empty(); }
  bool operator==(const AdPicture&) const = default;
};

}  // namespace engine
