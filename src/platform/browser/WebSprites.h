#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Picture;

// A picture of the asset folder as the page knows it: an id for the canvas
// code, its size in picture pixels and its 9-slice borders (left, bottom,
// right, top; all zero when it is not sliced).
struct WebSprite {
  int id = 0;
  int width = 0, height = 0;
  float border[4] = {0, 0, 0, 0};
  bool sliced() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

// Reads each sprites/<name>.png (.webp for the large ones) size on first use and has the page
// decode it; borders come from sprites/sprites.json. A missing or broken picture is reported once
// and reads as missing from then on.
class WebSprites {
 public:
  explicit WebSprites(std::filesystem::path assetDir);
  // nullptr when the picture is missing or broken.
  const WebSprite* Get(const std::string& name);
  // A picture made at run time, handed to the page on first use and dropped there once
  // no image holds it.
  const WebSprite* Get(const std::shared_ptr<const Picture>& picture);
  // Forgets the pictures gone, let go or made again.
  void EndFrame();

 private:
  std::map<std::string, WebSprite> sprites_;  // id 0: known to be missing
  std::map<std::string, std::array<float, 4>> borders_;
  struct Made {
    std::weak_ptr<const Picture> picture;
    WebSprite sprite;
  };
  std::unordered_map<uint64_t, Made> made_;  // by picture id
  std::filesystem::path folder_;
  bool bordersLoaded_ = false;
  int nextId_ = 1;
};

}  // namespace engine
