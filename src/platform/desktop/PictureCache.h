#pragma once
#include <SDL_pixels.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/FrameAged.h"
#include "platform/desktop/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct Sprite;
class SpriteCache;

// A picture as one drawing of it needs it: its size on screen in pixels, its
// tint, for a 9-sliced picture where the slices meet, and for a turned one
// the turn.
struct PictureKey {
  const Sprite* sprite = nullptr;
  uint64_t serial = 0;         // of the sprite: a later one at the same address is another picture
  int width = 0, height = 0;   // before turning
  uint32_t tint = 0xffffffff;  // r, g, b, a from the high byte down
  int16_t cuts[4] = {0, 0, 0, 0};  // sliced: left, bottom, right, top border in pixels
  float angle = 0;                 // degrees, clockwise on screen
  bool mirrored = false;
  bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
  size_t operator()(const PictureKey& k) const;
};

// Pictures in memory drawn one over another at whole-pixel offsets, as one drawing of a
// group of them has them (a board piece's disc, finish and number).
struct FlatKey {
  static constexpr int kMaxLayers = 8;
  struct Layer {
    const SDL_Surface* pixels = nullptr;
    int16_t x = 0, y = 0;  // from the group's top left
    bool opaque = false;   // copied as it is, not blended
    bool operator==(const Layer&) const = default;
  };
  Layer layers[kMaxLayers];
  int count = 0;
  int width = 0, height = 0;
  bool operator==(const FlatKey&) const = default;
};

struct FlatKeyHash {
  size_t operator()(const FlatKey& k) const;
};

// A picture made once for one key: scaled to its size, tinted, sliced, turned
// and in the screen's pixel format, so drawing it is a plain copy.
struct PreparedPicture {
  SDL_Texture* texture = nullptr;  // drawing on a GPU
  SDL_Surface* pixels = nullptr;   // drawing in software: kept in memory, no texture
  int width = 0, height = 0;       // of the texture: turned pictures take their bounding box
  bool opaque = false;             // drawn without blending
  PixelRuns runs;                  // in memory and blended: how each row is drawn
  size_t bytes = 0;
};

// Prepared pictures by key, bounded in bytes and evicted by use. A key is
// prepared the first time its picture is drawn at all, or once it is asked for
// in two frames running; a size or tint that changes every frame (a pulse, a
// fade) is drawn directly instead of being prepared again and again.
class PictureCache {
 public:
  // `inMemory`: pictures are kept as surfaces for our own blitter (software drawing).
  PictureCache(SDL_Renderer* renderer, SpriteCache& sprites, SDL_PixelFormatEnum opaqueFormat,
               size_t budgetBytes, bool inMemory);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // nullptr: draw this one directly.
  const PreparedPicture* Get(const PictureKey& key);
  // The layers put together into one picture, once they were asked for in two frames running;
  // nullptr: draw the layers one by one. Pictures in memory only.
  const PreparedPicture* Flat(const FlatKey& key);
  bool inMemory() const { return inMemory_; }
  // Drops the least recently used pictures beyond the budget.
  void EndFrame();
  void Clear();
  // Counts every picture made or dropped: a texture address may then mean another picture.
  uint64_t changes() const { return changes_; }
  size_t bytes() const { return bytes_; }
  size_t count() const { return pictures_.size(); }
  size_t flatCount() const { return flats_.size(); }
  size_t flatBytes() const { return flatBytes_; }
  // Budgets follow the screen: a picture drawn on a screen twice as wide takes four times the
  // bytes, so the budget given (all prepared pictures) and its share for pieces put together
  // hold for the 720 x 1280 screen the layout is made for and scale with the screen's pixels,
  // never below a quarter of it.
  void FollowScreen(int width, int height);
  size_t budget() const { return budget_; }
  size_t flatBudget() const { return flatBudget_; }
  static constexpr int kReferencePixels = 720 * 1280;
  // Pieces put together, within the budget: at most this much of it at the reference size.
  static constexpr size_t kFlatBudgetBytes = 2u << 20;  // a board of 42 pieces, half again in other states

 private:
  bool Worth(const PictureKey& key);
  PreparedPicture Prepare(const PictureKey& key);
  SDL_Surface* Upright(const PictureKey& key, SDL_Surface* source) const;
  SDL_Texture* Turn(SDL_Surface* upright, const PictureKey& key, int& width, int& height);
  SDL_Texture* Upload(SDL_Surface* surface, Uint32 format) const;
  PreparedPicture Finish(PreparedPicture made) const;

  static void Free(PreparedPicture& picture);
  void Drop(const PictureKey& key, PreparedPicture& picture);
  void DropFlat(const FlatKey& key, PreparedPicture& picture);
  // Lets go of a flat picture and its hold on its layers.
  static void ReleaseFlat(const FlatKey& key, PreparedPicture& picture);
  bool MakeRoomForFlat(size_t bytes);
  PreparedPicture MakeFlat(const FlatKey& key) const;
  void SweepUnused();
  SDL_Surface* ReadBack(SDL_Texture* texture, int width, int height) const;

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  SDL_PixelFormatEnum opaqueFormat_;
  bool inMemory_;
  size_t referenceBudget_;
  size_t budget_;
  size_t flatBudget_ = kFlatBudgetBytes;
  size_t bytes_ = 0;
  size_t flatBytes_ = 0;
  uint64_t changes_ = 0;
  FrameAged<PictureKey, PreparedPicture, PictureKeyHash> pictures_{256};
  // Each holds a reference to its layers' pixels, so their addresses stay theirs.
  FrameAged<FlatKey, PreparedPicture, FlatKeyHash> flats_{256};
};

}  // namespace engine
