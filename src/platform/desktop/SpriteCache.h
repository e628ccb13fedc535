#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_PixelFormat;

namespace engine {

class Picture;

// A picture of the asset folder (or made at run time), decoded once into
// ARGB8888 (what prepared pictures are made from), with its 9-slice borders in
// picture pixels (left, bottom, right, top; all zero when it is not sliced).
// Its texture is made only when it is drawn as it is, scaled and tinted by the
// renderer. The serial tells it from a later sprite at the same address.
struct Sprite {
  SDL_Surface* pixels = nullptr;
  SDL_Texture* texture = nullptr;
  uint64_t serial = 0;
  std::string file;  // where a large picture's pixels are read again after being let go
  mutable bool prepared = false;  // some drawing of it was prepared already
  int width = 0, height = 0;
  float border[4] = {0, 0, 0, 0};
  bool opaque = false;  // no see-through pixel: drawn without blending when untinted
  bool sliced() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

// Loads sprites/<name>.webp (or .png where that packs it smaller) on first use and keeps it;
// borders come from sprites/sprites.json. A picture that cannot be loaded is reported once
// and reads as missing from then on. Pictures about to be drawn can be decoded
// ahead, several at once on worker threads.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // nullptr when the picture is missing or broken. Waits for a picture being decoded ahead.
  const Sprite* Get(const std::string& name);
  // Starts decoding those of these pictures not loaded yet, largest file first.
  void Prefetch(const std::vector<std::string>& names);
  // The texture of a picture made at run time; it goes once the picture is no longer used.
  const Sprite* Get(const std::shared_ptr<const Picture>& picture);
  // The decoded pixels, read again from the file when they were let go; nullptr when missing.
  SDL_Surface* PixelsOf(const Sprite& sprite);
  // Lets a large picture's pixels go once what is drawn of it is prepared.
  void DropPixels(const Sprite& sprite);
  // The picture as a texture, made on first use; nullptr when it cannot be.
  SDL_Texture* TextureOf(const Sprite& sprite);
  void Clear();
  // Lets the sprites of pictures gone, let go or made again go.
  void EndFrame() { DropUnusedPictures(); }
  uint64_t texturesMade() const { return texturesMade_; }

 private:
  struct Made {
    std::weak_ptr<const Picture> picture;
    std::unique_ptr<Sprite> sprite;  // nullptr: it could not be made
  };
  // A picture file as decoding it on any thread leaves it: ARGB8888 pixels, or why not.
  struct Decoded {
    SDL_Surface* pixels = nullptr;
    bool opaque = false;
    std::string error;
  };
  static Decoded Decode(const std::filesystem::path& file);
  // Only the pictures ReadPng takes, on any thread: no pixels and no error for the others.
  static Decoded DecodeOurs(const std::filesystem::path& file);
  static Decoded DecodeWithSdlImage(const std::filesystem::path& file);
  std::filesystem::path FileOf(const std::string& name) const;
  std::unique_ptr<Sprite> Load(const std::string& name, Decoded decoded);
  std::unique_ptr<Sprite> MakeSprite(SDL_Surface* argb, bool opaque);
  void WaitForWorkers();
  static void Free(Sprite& sprite);
  void DropUnusedPictures();
  void LoadBorders();

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  // The drawing format's description, made here before any worker starts. SDL shares one
  // description per format among all surfaces; made first by a worker, it would reach the
  // main thread through SDL's own lock, which the thread sanitizer cannot see.
  SDL_PixelFormat* drawingFormat_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;  // nullptr: known to be missing
  std::map<std::string, std::array<float, 4>> borders_;
  std::map<uint64_t, Made> made_;
  std::map<std::string, std::future<Decoded>> ahead_;  // being decoded on a worker
  std::vector<std::future<void>> workers_;
  bool bordersLoaded_ = false;
  uint64_t texturesMade_ = 0;
  uint64_t serials_ = 0;
};

}  // namespace engine
