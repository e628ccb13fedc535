/*
 * Draws a frame's list of operations and saves repeated work. Compose compares the list with the
 * last one drawn: an identical frame can be skipped, and a start that stays the same is drawn once
 * into a texture, the layer, and then copied ahead of the remaining operations. Changed textures
 * or a new size drop the layer.
 */
#include "engine/backend/FrameComposer.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A start of one picture costs as much to copy as to draw.
constexpr size_t kWorthKeeping = 2;
// Frames the start must stay the same before it is kept: a panel sliding in changes every frame.
constexpr size_t kSteadyFrames = 2;
}  // namespace

FrameComposer::FrameComposer(SDL_Renderer* renderer, SDL_PixelFormatEnum screenFormat,
                             Settings settings)
    : renderer_(renderer), format_(screenFormat), settings_(settings) {}

FrameComposer::~FrameComposer() {
  DropLayer();
}

void FrameComposer::Reset() {
  DropLayer();
  last_.Clear();
  haveLast_ = false;
  stableFor_ = 0;
}

void FrameComposer::DropLayer() {
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerOps_ = 0;
  layerList_.Clear();
}

// The whole layer must match: if the frame differs within its first layerOps_ operations, the copy
// would show outdated pictures.
bool FrameComposer::LayerStillFits(const DrawList& frame) const {
  return layer_ && frame.CommonStart(layerList_) >= layerOps_;
}

void FrameComposer::BuildLayer(const DrawList& frame, size_t ops, int width, int height) {
  DropLayer();
  layer_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
    Log::Error(std::string("Window: no static layer, drawing every picture: ") + SDL_GetError());
    DropLayer();
    // Turned off for good, so a failure is not retried and logged on every frame.
    settings_.staticLayer = false;
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  frame.Execute(renderer_, 0, ops);
  SDL_SetRenderTarget(renderer_, nullptr);
  // The copy overwrites what is on the target, so Compose need not clear when it starts from the
  // layer.
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  layerOps_ = ops;
  for (size_t i = 0; i < ops; ++i) layerList_.Add(frame[i]);  // no geometry: see below
}

bool FrameComposer::Compose(DrawList& frame, int width, int height, uint64_t textureChanges,
                            bool mustDraw) {
  const bool sameTextures = haveLast_ && textureChanges == changes_ && width == width_ &&
                            height == height_;
  if (!sameTextures) DropLayer();
  const size_t steady = sameTextures ? frame.CommonStart(last_) : 0;
  // Both sizes are checked because a list that only lost or gained operations at its end still
  // shares its whole shorter length.
  if (sameTextures && steady == frame.size() && steady == last_.size() && !mustDraw &&
      settings_.skipUnchanged)
    return false;
  // The first frame leaves this at 0, a matching second makes it 1 and a third 2, when the layer
  // can be built. Skipped frames return above and do not count.
  stableFor_ = steady >= kWorthKeeping ? stableFor_ + 1 : 0;

  size_t from = 0;
  if (settings_.staticLayer) {
    if (!LayerStillFits(frame) && stableFor_ >= kSteadyFrames) {
      // The layer keeps no triangles: it ends before the first of them.
      size_t ops = 0;
      while (ops < steady && frame[ops].kind != DrawOp::Kind::Geometry) ++ops;
      if (ops >= kWorthKeeping) BuildLayer(frame, ops, width, height);
    }
    if (LayerStillFits(frame)) from = layerOps_;
    else DropLayer();
  }
  if (from > 0) {
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  frame.Execute(renderer_, from, frame.size());
  // Keeps this frame for the next comparison; the caller's list now holds the previous one.
  last_.swap(frame);
  haveLast_ = true;
  width_ = width, height_ = height;
  changes_ = textureChanges;
  return true;
}

}  // namespace engine
