#include "platform/desktop/FrameComposer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/desktop/SoftwareBlit.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A start of one picture costs as much to copy as to draw.
constexpr size_t kWorthKeeping = 2;
// Frames the start must stay the same before it is kept: a panel sliding in changes every frame.
constexpr size_t kSteadyFrames = 2;
// Past this share of the screen, drawing the frame whole costs no more than drawing a part.
constexpr int kChangedAreaPercent = 75;
// How far the static layer reaches past each edge of the screen, in pixels.
constexpr int kLayerMargin = 16;
// A box of a frame drawn in several of at most this many pixels (256 KB: a core's own cache)
// is drawn in place over a copy of the layer, not in bands.
constexpr int64_t kInPlacePixels = 64 * 1024;

bool Empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

void Grow(SDL_Rect& area, const SDL_Rect& r) {
  if (Empty(r)) return;
  if (Empty(area))
    area = r;
  else
    SDL_UnionRect(&area, &r, &area);
}

// The renderer's clip stays on the screen as it left it: it is put back after the fill.
void FillBlack(SDL_Surface* screen, const SDL_Rect* rects, int count) {
  SDL_Rect rendererClip{};
  SDL_GetClipRect(screen, &rendererClip);
  SDL_SetClipRect(screen, nullptr);
  const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
  for (int i = 0; i < count; ++i)
    if (!Empty(rects[i])) SDL_FillRect(screen, &rects[i], black);
  SDL_SetClipRect(screen, &rendererClip);
}
}  // namespace

FrameComposer::FrameComposer(SDL_Renderer* renderer, SDL_PixelFormatEnum screenFormat,
                             Settings settings, SDL_Window* softwareWindow)
    : renderer_(renderer), format_(screenFormat), settings_(settings), window_(softwareWindow) {
  bounds_.reserve(256);
  sdlDrawn_.reserve(16);
}

FrameComposer::~FrameComposer() {
  DropLayer();
}

void FrameComposer::Reset() {
  DropLayer();
  last_.Clear();
  haveLast_ = false;
  stableFor_ = 0;
  screenKept_ = nullptr;
}

void FrameComposer::DropLayer() {
  if (layer_) SDL_DestroyTexture(layer_);
  if (layerPixels_) SDL_FreeSurface(layerPixels_);
  layer_ = nullptr;
  layerPixels_ = nullptr;
  layerOps_ = 0;
  layerAt_ = shift_ = {};
  layerMoves_ = false;
  layerList_.Clear();
}

bool FrameComposer::LayerStillFits(const DrawList& frame) const {
  SDL_Point shift{};
  return LayerShift(frame, shift);
}

bool FrameComposer::LayerShift(const DrawList& frame, SDL_Point& shift) const {
  if (layerOps_ == 0 || frame.size() < layerOps_) return false;
  shift = {static_cast<int>(frame[0].target.x - layerList_[0].target.x),
           static_cast<int>(frame[0].target.y - layerList_[0].target.y)};
  const bool reaches = shift.x == 0 && shift.y == 0
                           ? true
                           : layerMoves_ && std::abs(shift.x) <= kLayerMargin &&
                                 std::abs(shift.y) <= kLayerMargin;
  if (!reaches) return false;
  for (size_t i = 0; i < layerOps_; ++i)
    if (!frame[i].SameShifted(layerList_[i], shift.x, shift.y)) return false;
  return true;
}

size_t FrameComposer::LayerToBuild(const DrawList& frame, size_t steady) const {
  if (!settings_.staticLayer || LayerStillFits(frame) || stableFor_ < kSteadyFrames) return 0;
  // The layer keeps no triangles: it ends before the first of them.
  size_t ops = 0;
  while (ops < steady && frame[ops].kind != DrawOp::Kind::Geometry) ++ops;
  return ops >= kWorthKeeping ? ops : 0;
}

// A first picture that covers the screen with no see-through pixel leaves nothing to clear.
bool FrameComposer::CoversScreen(const DrawList& frame, int width, int height) const {
  if (frame.size() == 0) return false;
  const DrawOp& first = frame[0];
  const bool covers = first.target.x <= 0 && first.target.y <= 0 &&
                      first.target.x + first.target.w >= width &&
                      first.target.y + first.target.h >= height;
  return covers && first.kind == DrawOp::Kind::Copy && first.blend == SDL_BLENDMODE_NONE &&
         !first.clipped && first.color.a == 255;
}

void FrameComposer::ClearScreen(const DrawList& frame, int width, int height,
                                SDL_Surface* screen) {
  if (CoversScreen(frame, width, height)) return;
  const DrawOp* first = frame.size() > 0 ? &frame[0] : nullptr;
  if (screen && first && first->pixels && first->blend == SDL_BLENDMODE_NONE && !first->clipped) {
    // An opaque picture a few pixels off the screen's edge: only the strips it leaves go black.
    SDL_RenderFlush(renderer_);
    const int x0 = static_cast<int>(first->target.x), y0 = static_cast<int>(first->target.y);
    const int x1 = x0 + first->pixels->w, y1 = y0 + first->pixels->h;
    const SDL_Rect strips[4] = {{0, 0, width, y0},
                                {0, y1, width, height - y1},
                                {0, y0, x0, y1 - y0},
                                {x1, y0, width - x1, y1 - y0}};
    FillBlack(screen, strips, 4);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

// Outside the ops that differ from the last frame's, at either end the same ops cover the same
// pixels in the same order: only where the differing ops reach can the screen change. That is
// kept as boxes round them (`boxes_`), or the one box round all, `area`, when that costs less.
bool FrameComposer::ChangedArea(const DrawList& frame, size_t steady, SDL_Rect& area) {
  const size_t tail = frame.CommonEnd(last_, std::min(frame.size(), last_.size()) - steady);
  bounds_.clear();
  sdlDrawn_.clear();
  for (size_t i = 0; i < frame.size(); ++i) {
    bounds_.push_back(frame.Bounds(i));
    if (!frame[i].pixels && !Empty(bounds_.back())) sdlDrawn_.push_back(bounds_.back());
  }
  area = {};
  boxes_.Clear();
  const auto changed = [&](const SDL_Rect& r) {
    Grow(area, r);
    boxes_.Add(r);
  };
  // Where both frames hold as many ops between, an op drawn the same as the last frame's in
  // its place covers the same pixels in the same order among the others: only where the others
  // were and are can the screen change. The old and the new place of a piece go side by side:
  // they mostly share a box.
  const size_t frameEnd = frame.size() - tail, lastEnd = last_.size() - tail;
  const bool aligned = frameEnd == lastEnd;
  for (size_t i = steady; i < std::max(frameEnd, lastEnd); ++i) {
    if (aligned && frame[i].kind != DrawOp::Kind::Geometry && frame[i].Same(last_[i])) continue;
    if (i < frameEnd) changed(bounds_[i]);
    if (i < lastEnd) changed(last_.Bounds(i));
  }
  // What SDL draws goes in whole or not at all: cut at a box's edge, a scaled picture would
  // sample its pixels a little apart from the copy beside it drawn before.
  GrowToHoldWhole(area, sdlDrawn_);
  boxes_.HoldWhole(sdlDrawn_);
  const SDL_Rect screen{0, 0, width_, height_};
  if (!SDL_IntersectRect(&area, &screen, &area)) area = {};
  boxes_.ClipTo(screen);
  if (boxes_.tooMany() || boxes_.cost() >= ChangedBoxes::Cost(area)) boxes_.Use(area);
  return static_cast<int64_t>(area.w) * area.h * 100 <=
         static_cast<int64_t>(width_) * height_ * kChangedAreaPercent;
}

void FrameComposer::DrawChangedArea(const DrawList& frame, SDL_Surface* screen) {
  SDL_RenderFlush(renderer_);
  const bool cleared = layerOps_ == 0 && !CoversScreen(frame, screen->w, screen->h);
  for (size_t b = 0; b < boxes_.size(); ++b) {
    const SDL_Rect& box = boxes_[b];
    if (cleared) FillBlack(screen, &box, 1);
    size_t from = layerOps_, end = frame.size();
    if (boxes_.size() > 1) OpsReaching(box, from, end);
    // One of several boxes is mostly a piece or a column of them: the layer copied in, then
    // its few ops drawn in place cost less than rows split round the pieces (5 %).
    if (boxes_.size() > 1 && layerOps_ > 0 &&
        static_cast<int64_t>(box.w) * box.h <= kInPlacePixels)
      DrawOverLayerCopy(frame, from, end, screen, box);
    else
      DrawOnScreen(frame, from, end, screen, box);
  }
}

void FrameComposer::DrawOverLayerCopy(const DrawList& frame, size_t from, size_t end,
                                      SDL_Surface* screen, const SDL_Rect& area) {
  const SDL_Point at = LayerOnScreen();
  BlitPicture(layerPixels_, screen, at.x, at.y, &area, false);
  frame.Execute(renderer_, from, end, screen, &area);
}

// Narrows [from, end) to the ops whose bounds reach into `box`.
void FrameComposer::OpsReaching(const SDL_Rect& box, size_t& from, size_t& end) const {
  while (from < end && !SDL_HasIntersection(&bounds_[from], &box)) ++from;
  while (end > from && !SDL_HasIntersection(&bounds_[end - 1], &box)) --end;
}

void FrameComposer::DrawOnScreen(const DrawList& frame, size_t from, size_t end,
                                 SDL_Surface* screen, const SDL_Rect& area) {
  const SDL_Surface* below = layerOps_ > 0 ? layerPixels_ : nullptr;
  const SDL_Point belowAt = LayerOnScreen();
  const SDL_Rect whole{0, 0, screen->w, screen->h};
  SDL_Rect inside{};
  if (!SDL_IntersectRect(&area, &whole, &inside)) return;
  if (below && !Covers(below, belowAt, inside)) {
    DrawOverLayerCopy(frame, from, end, screen, area);
    return;
  }
  size_t start = from;
  SDL_Rect drawn{};
  if (below) start = DrawFirstOverLayer(frame, from, end, screen, inside, drawn);
  // Each run of pictures in memory is drawn band by band (the first over the layer), and what
  // SDL draws goes between the runs in the frame's order.
  do {
    const size_t memoryEnd = frame.RunEnd(start, end, true);
    if (memoryEnd > start || below)
      frame.ExecuteInBands(start, memoryEnd, screen, inside, below, belowAt,
                           Empty(drawn) ? nullptr : &drawn);
    below = nullptr;
    const size_t sdlEnd = frame.RunEnd(memoryEnd, end, false);
    if (sdlEnd > memoryEnd) {
      frame.Execute(renderer_, memoryEnd, sdlEnd, screen, &inside);
      SDL_RenderFlush(renderer_);  // on the screen before the next run is drawn over it
    }
    start = sdlEnd;
  } while (start < end);
}

// What SDL draws straight over the layer (a link line under the pieces) goes over the layer
// copied beneath it alone, `drawn`; the rest of the layer is copied with the ops after it.
size_t FrameComposer::DrawFirstOverLayer(const DrawList& frame, size_t from, size_t end,
                                         SDL_Surface* screen, const SDL_Rect& inside,
                                         SDL_Rect& drawn) {
  const size_t sdlEnd = frame.RunEnd(from, end, false);
  drawn = {};
  for (size_t i = from; i < sdlEnd; ++i) Grow(drawn, frame.Bounds(i));
  if (Empty(drawn) || !SDL_IntersectRect(&drawn, &inside, &drawn)) {
    drawn = {};
    return sdlEnd;  // none of it reaches the area
  }
  const SDL_Point at = LayerOnScreen();
  BlitPicture(layerPixels_, screen, at.x, at.y, &drawn, false);
  frame.Execute(renderer_, from, sdlEnd, screen, &inside);
  SDL_RenderFlush(renderer_);
  return sdlEnd;
}

void FrameComposer::BuildLayer(const DrawList& frame, size_t ops, int width, int height) {
  layer_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
    Log::Error(std::string("Window: no static layer, drawing every picture: ") + SDL_GetError());
    DropLayer();
    settings_.staticLayer = false;
    return;
  }
  ClearScreen(frame, width, height);
  frame.Execute(renderer_, 0, ops);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  layerOps_ = ops;
}

// In software the start is put together from its pictures a margin around the screen, or, where
// SDL draws some of it, drawn on the screen as usual, then its pixels are kept. True when the
// screen holds the start drawn.
bool FrameComposer::SnapshotLayer(const DrawList& frame, size_t ops, SDL_Surface* screen) {
  if (ComposeLayer(frame, ops, screen)) return false;
  ClearScreen(frame, screen->w, screen->h, screen);
  frame.Execute(renderer_, 0, ops, screen);
  SDL_RenderFlush(renderer_);
  layerPixels_ =
      SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, screen->format->format);
  if (!layerPixels_) {
    Log::Error(std::string("Window: no static layer, drawing every picture: ") + SDL_GetError());
    settings_.staticLayer = false;
    return true;
  }
  SDL_BlitSurface(screen, nullptr, layerPixels_, nullptr);  // same format: a plain copy
  layerOps_ = ops;
  return true;
}

bool FrameComposer::ComposeLayer(const DrawList& frame, size_t ops, const SDL_Surface* screen) {
  for (size_t i = 0; i < ops; ++i)
    if (!frame[i].pixels) return false;
  layerPixels_ = SDL_CreateRGBSurfaceWithFormat(0, screen->w + 2 * kLayerMargin,
                                                screen->h + 2 * kLayerMargin, 32,
                                                screen->format->format);
  if (!layerPixels_) return false;  // the screen-sized layer is tried instead
  // Black where nothing is drawn, as on a cleared screen.
  SDL_FillRect(layerPixels_, nullptr, SDL_MapRGB(layerPixels_->format, 0, 0, 0));
  layerAt_ = {-kLayerMargin, -kLayerMargin};
  for (size_t i = 0; i < ops; ++i) {
    const DrawOp& op = frame[i];
    SDL_Rect clip{op.clip.x - layerAt_.x, op.clip.y - layerAt_.y, op.clip.w, op.clip.h};
    BlitPicture(op.pixels, layerPixels_, static_cast<int>(op.target.x) - layerAt_.x,
                static_cast<int>(op.target.y) - layerAt_.y, op.clipped ? &clip : nullptr,
                op.blend != SDL_BLENDMODE_NONE, op.runs);
  }
  layerOps_ = ops;
  layerMoves_ = true;
  return true;
}

void FrameComposer::PutLayer() {
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

void FrameComposer::DrawWhole(const DrawList& frame, size_t build, int width, int height,
                              SDL_Surface* screen) {
  size_t from = 0;
  bool startDrawn = false;  // the screen holds ops [0, from) already
  if (build > 0 && screen) {
    startDrawn = SnapshotLayer(frame, build, screen);
    from = build;
  } else if (build > 0) {
    BuildLayer(frame, build, width, height);
  }
  if (layerOps_ > 0) from = layerOps_;
  if (layerOps_ > 0 && layerList_.size() != layerOps_)
    for (size_t i = layerList_.size(); i < layerOps_; ++i) layerList_.Add(frame[i]);
  if (screen) {
    if (!startDrawn && layerOps_ == 0) ClearScreen(frame, width, height, screen);
    SDL_RenderFlush(renderer_);  // what the renderer holds goes beneath
    if (startDrawn) {
      frame.Execute(renderer_, from, frame.size(), screen);
    } else {
      DrawOnScreen(frame, from, frame.size(), screen, {0, 0, width, height});
    }
    return;
  }
  if (layerOps_ > 0)
    PutLayer();
  else
    ClearScreen(frame, width, height);
  frame.Execute(renderer_, from, frame.size());
}

bool FrameComposer::Compose(DrawList& frame, int width, int height, uint64_t textureChanges,
                            bool mustDraw) {
  const bool sameTextures =
      haveLast_ && textureChanges == changes_ && width == width_ && height == height_;
  if (!sameTextures) DropLayer();
  const size_t steady = sameTextures ? frame.CommonStart(last_) : 0;
  if (sameTextures && steady == frame.size() && steady == last_.size() && !mustDraw &&
      settings_.skipUnchanged)
    return false;
  // In software a start of pictures in memory that only moved makes a layer as well: one put
  // together a margin around the screen serves wherever it moves by a few pixels.
  const size_t moved = window_ && sameTextures ? frame.CommonMovedStart(last_) : 0;
  const size_t kept = std::max(steady, moved);
  stableFor_ = kept >= kWorthKeeping ? stableFor_ + 1 : 0;

  SDL_Surface* screen = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (window_ && !screen) return false;
  const size_t build = LayerToBuild(frame, kept);
  SDL_Point shift{};
  if (build > 0 || !LayerShift(frame, shift)) DropLayer();
  shift_ = shift;
  SDL_Rect area{};
  if (screen && screen == screenKept_ && settings_.changedAreaOnly && sameTextures && build == 0 &&
      ChangedArea(frame, steady, area)) {
    if (!Empty(area)) DrawChangedArea(frame, screen);
    redrawn_ = area;
  } else {
    DrawWhole(frame, build, width, height, screen);
    redrawn_ = {0, 0, width, height};
    boxes_.Use(redrawn_);
  }
  screenKept_ = screen;
  last_.swap(frame);
  haveLast_ = true;
  width_ = width, height_ = height;
  changes_ = textureChanges;
  return true;
}

}  // namespace engine
