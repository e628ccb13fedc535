#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A picture of the asset folder as a texture, with its 9-slice borders in
// picture pixels (left, bottom, right, top; all zero when it is not sliced).
struct Sprite {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  float border[4] = {0, 0, 0, 0};
  bool opaque = false;  // no see-through pixel: drawn without blending when untinted
  bool sliced() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

// Loads sprites/<name>.png on first use and keeps it; borders come from
// sprites/sprites.json. A picture that cannot be loaded is reported once and
// reads as missing from then on.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // nullptr when the picture is missing or broken.
  const Sprite* Get(const std::string& name);
  void Clear();

 private:
  std::unique_ptr<Sprite> Load(const std::string& name);
  void LoadBorders();

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;  // nullptr: known to be missing
  std::map<std::string, std::array<float, 4>> borders_;
  bool bordersLoaded_ = false;
};

}  // namespace engine
