#pragma once
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>

#include <vector>

#include "platform/desktop/ChangedBoxes.h"
#include "platform/desktop/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Turns a recorded frame into pixels, doing as little as it can: a frame that
// would look like the last one is not drawn at all, and the start of the frame
// that stayed the same for a while (background, panels, fixed labels) is kept
// drawn in one static picture, copied in before the rest. In software, where the
// screen keeps the last frame, only the part of it that can differ is drawn again,
// and a static picture made of pictures in memory still serves when all of it moves
// by a few whole pixels (the screen slides): it is kept a margin wider than the screen.
class FrameComposer {
 public:
  struct Settings {
    bool skipUnchanged = true;
    bool staticLayer = true;
    bool changedAreaOnly = true;
  };
  // `softwareWindow`: drawing in software onto this window's surface, where pictures kept in
  // memory are drawn by our own blitter and the static layer is a copy of the screen's pixels.
  FrameComposer(SDL_Renderer* renderer, SDL_PixelFormatEnum screenFormat, Settings settings,
                SDL_Window* softwareWindow = nullptr);
  ~FrameComposer();
  FrameComposer(const FrameComposer&) = delete;
  FrameComposer& operator=(const FrameComposer&) = delete;

  // Draws `frame` (then kept as the last one) on a `width` x `height` screen.
  // `textureChanges` counts textures made or freed elsewhere: when it moved, a
  // texture address may stand for other pixels. Returns false when nothing was
  // drawn because nothing changed and `mustDraw` was not set.
  bool Compose(DrawList& frame, int width, int height, uint64_t textureChanges, bool mustDraw);
  // Forgets the last frame and the static layer (before their textures go).
  void Reset();
  // The screen no longer holds the last frame (cleared, resized, uncovered): draw it all next.
  void ForgetScreen() { screenKept_ = nullptr; }
  void setSettings(Settings settings) { settings_ = settings; }
  size_t staticOps() const { return layerOps_; }
  // The ops of the last frame drawn.
  const DrawList& lastFrame() const { return last_; }
  // The part of the screen round what the last drawn frame drew; empty when nothing in it had
  // changed.
  SDL_Rect redrawn() const { return redrawn_; }
  // The boxes within it that the last drawn frame drew.
  const ChangedBoxes& redrawnBoxes() const { return boxes_; }

 private:
  bool LayerStillFits(const DrawList& frame) const;
  // How far the start of `frame` stands from the static layer's, in whole pixels; false when
  // it is not the layer's start moved, or moved further than the layer reaches.
  bool LayerShift(const DrawList& frame, SDL_Point& shift) const;
  // The layer put together from pictures in memory, a margin around the screen; false when
  // one of its ops is drawn by SDL.
  bool ComposeLayer(const DrawList& frame, size_t ops, const SDL_Surface* screen);
  // How many ops to keep in a new static layer now; 0: none.
  size_t LayerToBuild(const DrawList& frame, size_t steady) const;
  void BuildLayer(const DrawList& frame, size_t ops, int width, int height);
  bool SnapshotLayer(const DrawList& frame, size_t ops, SDL_Surface* screen);
  void PutLayer();  // drawing on a GPU
  void DropLayer();
  // Where the static layer's top-left corner lies on the screen, shifted as it is reused.
  SDL_Point LayerOnScreen() const { return {layerAt_.x + shift_.x, layerAt_.y + shift_.y}; }
  void ClearScreen(const DrawList& frame, int width, int height, SDL_Surface* screen = nullptr);
  bool CoversScreen(const DrawList& frame, int width, int height) const;
  // Where this frame may differ from the last one on screen (`area`, and the boxes within it
  // that `boxes_` keeps), or false when it is too much of it.
  bool ChangedArea(const DrawList& frame, size_t steady, SDL_Rect& area);
  void OpsReaching(const SDL_Rect& box, size_t& from, size_t& end) const;
  void DrawWhole(const DrawList& frame, size_t build, int width, int height, SDL_Surface* screen);
  void DrawChangedArea(const DrawList& frame, SDL_Surface* screen);
  // Ops [from, end) inside `area` of the screen in software, over the static layer when there
  // is one, band by band where our own blitter draws them all.
  void DrawOnScreen(const DrawList& frame, size_t from, size_t end, SDL_Surface* screen,
                    const SDL_Rect& area);
  // Ops [from, end) inside `area`, drawn one by one over the layer copied there.
  void DrawOverLayerCopy(const DrawList& frame, size_t from, size_t end, SDL_Surface* screen,
                         const SDL_Rect& area);
  // Draws the ops SDL draws from `from` on (before `end`) over the layer, copied beneath them
  // (`drawn`) alone; returns where they end.
  size_t DrawFirstOverLayer(const DrawList& frame, size_t from, size_t end, SDL_Surface* screen,
                            const SDL_Rect& inside, SDL_Rect& drawn);

  SDL_Renderer* renderer_;
  SDL_PixelFormatEnum format_;
  Settings settings_;
  DrawList last_, layerList_;
  bool haveLast_ = false;
  int width_ = 0, height_ = 0;
  uint64_t changes_ = 0;
  size_t stableFor_ = 0;  // frames in a row whose start stayed the same
  SDL_Window* window_;
  SDL_Texture* layer_ = nullptr;        // drawing on a GPU
  SDL_Surface* layerPixels_ = nullptr;  // drawing in software
  size_t layerOps_ = 0;
  SDL_Point layerAt_{};  // where the layer's top-left corner falls on screen, unshifted
  SDL_Point shift_{};    // how far this frame's start is moved from the layer's
  bool layerMoves_ = false;  // the layer holds its margin: it may be put shifted
  SDL_Surface* screenKept_ = nullptr;  // holds the last frame
  SDL_Rect redrawn_{};
  ChangedBoxes boxes_;                // where the frame drawn in part is drawn
  std::vector<SDL_Rect> bounds_;      // of each op of the frame drawn in part
  std::vector<SDL_Rect> sdlDrawn_;    // the bounds of what SDL draws of it
};

}  // namespace engine
