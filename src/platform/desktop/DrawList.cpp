#include "platform/desktop/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/desktop/SoftwareBlit.h"

namespace engine {
namespace {

// A band of rows holds about this many bytes of the screen: it stays in a core's own cache.
constexpr int kBandBytes = 256 * 1024;
constexpr int kFewestBandRows = 4;
// An op at least 1/kWideShare of the area wide is drawn straight over the picture beneath.
constexpr int kWideShare = 4;
// In a band's list of what lies straight over the picture beneath: pixels the screen holds already.
constexpr size_t kDrawnAlready = SIZE_MAX;
// An area of more bytes than this, the picture beneath it and the pictures over it outgrow the
// cache the processor's cores share (16 to 32 MB): each band is put together apart, in the
// core's own cache, and written out past the shared one, so the screen never pushes the
// pictures out of it (nor is read into it only to be written over).
constexpr int64_t kStreamedAreaBytes = 12 << 20;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

bool DrawOp::Same(const DrawOp& o) const {
  return SameShifted(o, 0, 0);
}

bool DrawOp::SameShifted(const DrawOp& o, int dx, int dy) const {
  const SDL_Rect movedClip{o.clip.x + dx, o.clip.y + dy, o.clip.w, o.clip.h};
  const SDL_FRect moved{o.target.x + static_cast<float>(dx), o.target.y + static_cast<float>(dy),
                        o.target.w, o.target.h};
  return kind == o.kind && blend == o.blend && texture == o.texture && pixels == o.pixels &&
         SameColor(color, o.color) && clipped == o.clipped &&
         (!clipped || SameRect(clip, movedClip)) && SameRect(source, o.source) &&
         SameRect(target, moved) && angle == o.angle && flip == o.flip &&
         vertexCount == o.vertexCount && indexCount == o.indexCount;
}

DrawList::DrawList() {
  ops_.reserve(256);
  vertices_.reserve(256);
  indices_.reserve(512);
  bounds_.reserve(256);
  first_.reserve(256);
  rest_.reserve(256);
}

void DrawList::Clear() {
  ops_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::swap(DrawList& other) noexcept {
  ops_.swap(other.ops_);
  vertices_.swap(other.vertices_);
  indices_.swap(other.indices_);
}

void DrawList::AddGeometry(DrawOp op, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
  op.kind = DrawOp::Kind::Geometry;
  op.firstVertex = static_cast<int>(vertices_.size());
  op.vertexCount = vertexCount;
  op.firstIndex = static_cast<int>(indices_.size());
  op.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  ops_.push_back(op);
}

bool DrawList::SameGeometry(const DrawOp& a, const DrawList& other, const DrawOp& b) const {
  if (a.kind != DrawOp::Kind::Geometry) return true;
  for (int i = 0; i < a.vertexCount; ++i)
    if (!SameVertex(vertices_[a.firstVertex + i], other.vertices_[b.firstVertex + i])) return false;
  return std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                    other.indices_.begin() + b.firstIndex);
}

size_t DrawList::CommonMovedStart(const DrawList& other) const {
  const size_t n = std::min(size(), other.size());
  if (n == 0) return 0;
  const int dx = static_cast<int>(ops_[0].target.x - other.ops_[0].target.x);
  const int dy = static_cast<int>(ops_[0].target.y - other.ops_[0].target.y);
  for (size_t i = 0; i < n; ++i)
    if (!ops_[i].pixels || !ops_[i].SameShifted(other.ops_[i], dx, dy)) return i;
  return n;
}

size_t DrawList::CommonStart(const DrawList& other) const {
  size_t n = std::min(size(), other.size());
  for (size_t i = 0; i < n; ++i)
    if (!SameOp(i, other, i)) return i;
  return n;
}

size_t DrawList::CommonEnd(const DrawList& other, size_t limit) const {
  const size_t n = std::min({size(), other.size(), limit});
  for (size_t k = 0; k < n; ++k)
    if (!SameOp(size() - 1 - k, other, other.size() - 1 - k)) return k;
  return n;
}

SDL_Rect DrawList::Bounds(size_t i) const {
  const DrawOp& op = ops_[i];
  float x0 = op.target.x, y0 = op.target.y, x1 = x0 + op.target.w, y1 = y0 + op.target.h;
  if (op.kind == DrawOp::Kind::CopyTurned) {
    // Turned about its centre: within the circle through its corners.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float r = std::hypot(op.target.w, op.target.h) / 2;
    x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
  } else if (op.kind == DrawOp::Kind::Geometry) {
    x0 = y0 = 1e9f, x1 = y1 = -1e9f;
    for (int v = op.firstVertex; v < op.firstVertex + op.vertexCount; ++v) {
      const SDL_FPoint p = vertices_[v].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
  }
  // What SDL draws may filter a pixel past its edges; our own copies land on whole pixels.
  const int margin = op.pixels ? 0 : 1;
  SDL_Rect r{static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
             0, 0};
  r.w = static_cast<int>(std::ceil(x1)) + margin - r.x;
  r.h = static_cast<int>(std::ceil(y1)) + margin - r.y;
  if (r.w <= 0 || r.h <= 0) return {};
  SDL_Rect clipped{};
  if (op.clipped && !SDL_IntersectRect(&r, &op.clip, &clipped)) return {};
  return op.clipped ? clipped : r;
}

void DrawList::Execute(SDL_Renderer* renderer, size_t from, size_t to, SDL_Surface* screen,
                       const SDL_Rect* area) const {
  bool clipped = false;
  SDL_Rect clip{};
  SDL_RenderSetClipRect(renderer, nullptr);
  bool queued = true;  // the renderer may still hold drawing of the caller's
  for (size_t i = from; i < to && i < ops_.size(); ++i) {
    const DrawOp& op = ops_[i];
    SDL_Rect inside{};
    if (area) {
      const SDL_Rect bounds = Bounds(i);
      if (!SDL_IntersectRect(&bounds, area, &inside)) continue;
    }
    if (op.pixels) {
      if (!screen) continue;
      if (queued) SDL_RenderFlush(renderer);  // what the renderer holds goes beneath
      queued = false;
      const SDL_Rect* limit = area ? &inside : op.clipped ? &op.clip : nullptr;
      BlitPicture(op.pixels, screen, static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                  limit, op.blend != SDL_BLENDMODE_NONE, op.runs);
      continue;
    }
    queued = true;
    if (op.clipped != clipped || (op.clipped && !SameRect(op.clip, clip))) {
      clipped = op.clipped;
      clip = op.clip;
      SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    if (op.texture) {
      SDL_SetTextureBlendMode(op.texture, op.blend);
      SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
      SDL_SetTextureAlphaMod(op.texture, op.color.a);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, op.blend);
      SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
    }
    switch (op.kind) {
      case DrawOp::Kind::Copy:
        SDL_RenderCopyF(renderer, op.texture, &op.source, &op.target);
        break;
      case DrawOp::Kind::CopyTurned:
        SDL_RenderCopyExF(renderer, op.texture, &op.source, &op.target, op.angle, nullptr, op.flip);
        break;
      case DrawOp::Kind::Fill:
        SDL_RenderFillRectF(renderer, &op.target);
        break;
      case DrawOp::Kind::Geometry:
        SDL_RenderGeometry(renderer, op.texture, vertices_.data() + op.firstVertex, op.vertexCount,
                           indices_.data() + op.firstIndex, op.indexCount);
        break;
    }
  }
  if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

size_t DrawList::RunEnd(size_t from, size_t to, bool inMemory) const {
  to = std::min(to, ops_.size());
  while (from < to && (ops_[from].pixels != nullptr) == inMemory) ++from;
  return from;
}

void DrawList::ExecuteInBands(size_t from, size_t to, SDL_Surface* screen, const SDL_Rect& area,
                              const SDL_Surface* below, SDL_Point belowAt,
                              const SDL_Rect* drawn) const {
  to = std::min(to, ops_.size());
  if (!below && from < to && CoversOpaque(ops_[from], area)) {
    below = ops_[from].pixels;
    belowAt = {static_cast<int>(ops_[from].target.x), static_cast<int>(ops_[from].target.y)};
    ++from;
  }
  bounds_.clear();
  for (size_t i = from; i < to; ++i) {
    // Where BlitPicture puts it.
    const DrawOp& op = ops_[i];
    const SDL_Rect placed{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                          op.pixels->w, op.pixels->h};
    SDL_Rect inside{}, clipped{};
    const bool shows = SDL_IntersectRect(&placed, &area, &inside) &&
                       (!op.clipped || SDL_IntersectRect(&inside, &op.clip, &clipped));
    bounds_.push_back(!shows ? SDL_Rect{} : op.clipped ? clipped : inside);
  }
  const int rows = std::max(kFewestBandRows, kBandBytes / std::max(1, area.w * 4));
  // Apart only over a picture beneath, which gives every pixel of the band.
  const bool apart = below && static_cast<int64_t>(area.w) * area.h * 4 > kStreamedAreaBytes;
  if (apart && band_.size() < 2u * rows * area.w) band_.resize(2u * rows * area.w);
  Outflow out;
  for (int top = area.y, index = 0; top < area.y + area.h; top += rows, ++index) {
    const int bottom = std::min(top + rows, area.y + area.h);
    SortBand(from, to, top, bottom, area.w, below != nullptr, below ? drawn : nullptr);
    const BandTarget target = BandOf(screen, area, top, bottom, apart, index);
    DrawBand(screen, target, top, bottom, area, below, belowAt, from, out);
    out.All();
    if (!apart) continue;
    const int aheadTop = bottom + rows;
    out = {target.rows.pixels,
           target.rows.pitch,
           static_cast<uint8_t*>(screen->pixels) + top * screen->pitch + area.x * 4,
           screen->pitch,
           area.w,
           bottom - top,
           static_cast<const uint8_t*>(below->pixels) + (aheadTop - belowAt.y) * below->pitch +
               (area.x - belowAt.x) * 4,
           below->pitch,
           std::max(0, std::min(rows, area.y + area.h - aheadTop))};
  }
  out.All();
  if (apart) EndStreaming();
}

void DrawList::Outflow::Next() {
  if (left > 0) {
    StreamRow(reinterpret_cast<const uint32_t*>(rows), reinterpret_cast<uint32_t*>(screen), width);
    rows += pitch;
    screen += screenPitch;
    --left;
  }
  if (aheadLeft > 0) {
    FetchRow(ahead, width * 4);
    ahead += aheadPitch;
    --aheadLeft;
  }
}

DrawList::BandTarget DrawList::BandOf(SDL_Surface* screen, const SDL_Rect& area, int top,
                                      int bottom, bool apart, int index) const {
  if (!apart)
    return {{static_cast<uint8_t*>(screen->pixels), screen->pitch, screen->w, screen->h}, {0, 0}};
  uint32_t* half = band_.data() + (index % 2) * (band_.size() / 2);
  return {{reinterpret_cast<uint8_t*>(half), area.w * 4, area.w, bottom - top}, {area.x, top}};
}

bool DrawList::CoversOpaque(const DrawOp& op, const SDL_Rect& area) {
  return op.pixels && op.blend == SDL_BLENDMODE_NONE && !op.clipped &&
         Covers(op.pixels, {static_cast<int>(op.target.x), static_cast<int>(op.target.y)}, area);
}

bool Covers(const SDL_Surface* picture, SDL_Point at, const SDL_Rect& area) {
  return at.x <= area.x && at.y <= area.y && at.x + picture->w >= area.x + area.w &&
         at.y + picture->h >= area.y + area.h;
}

// The ops that reach into rows [top, bottom): the wide ones no earlier op overlaps there are drawn
// straight over the picture beneath (`first`, left to right: they do not overlap one another
// either), the others after them in their order.
void DrawList::SortBand(size_t from, size_t to, int top, int bottom, int areaWidth, bool overBelow,
                        const SDL_Rect* drawn) const {
  first_.clear();
  rest_.clear();
  // Ops over what the screen holds already are drawn on it, as over an earlier op.
  if (drawn) {
    const SDL_Rect b = InBand(*drawn, top, bottom);
    if (b.w > 0 && b.h > 0) first_.push_back({kDrawnAlready, b});
  }
  for (size_t i = from; i < to; ++i) {
    const SDL_Rect b = InBand(bounds_[i - from], top, bottom);
    if (b.w <= 0 || b.h <= 0) continue;
    // Only panels a good share of the area wide: splitting rows around small pictures costs
    // more than it saves.
    bool overlapped = !overBelow || b.w * kWideShare < areaWidth;
    for (size_t k = 0; k < first_.size() && !overlapped; ++k)
      overlapped = SDL_HasIntersection(&b, &first_[k].second);
    for (size_t k = 0; k < rest_.size() && !overlapped; ++k) {
      const SDL_Rect earlier = InBand(bounds_[rest_[k] - from], top, bottom);
      overlapped = SDL_HasIntersection(&b, &earlier);
    }
    if (overlapped)
      rest_.push_back(i);
    else
      first_.push_back({i, b});
  }
  std::sort(first_.begin(), first_.end(),
            [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
}

SDL_Rect DrawList::InBand(const SDL_Rect& r, int top, int bottom) {
  const int y0 = std::max(r.y, top), y1 = std::min(r.y + r.h, bottom);
  return {r.x, y0, r.w, y1 - y0};
}

void DrawList::DrawBand(SDL_Surface* screen, const BandTarget& target, int top, int bottom,
                        const SDL_Rect& area, const SDL_Surface* below, SDL_Point belowAt,
                        size_t from, Outflow& out) const {
  // Both indexed by the screen's x.
  const auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(target.rows.pixels +
                                       (y - target.origin.y) * target.rows.pitch) -
           target.origin.x;
  };
  const auto screenRow = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch);
  };
  for (int y = top; below && y < bottom; ++y) {
    uint32_t* line = row(y);
    // Indexed by the screen's x, like `line`.
    const uint32_t* belowLine =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(below->pixels) +
                                          (y - belowAt.y) * below->pitch) -
        belowAt.x;
    int x = area.x;
    for (const auto& [i, b] : first_) {
      if (y < b.y || y >= b.y + b.h) continue;
      std::memcpy(line + x, belowLine + x, static_cast<size_t>(b.x - x) * 4);
      if (i != kDrawnAlready)
        DrawOpRow(ops_[i], y, b.x, b.x + b.w, belowLine, line);
      else if (line != screenRow(y))
        std::memcpy(line + b.x, screenRow(y) + b.x, static_cast<size_t>(b.w) * 4);
      x = b.x + b.w;
    }
    std::memcpy(line + x, belowLine + x, static_cast<size_t>(area.x + area.w - x) * 4);
  }
  // Op by op: what an op reads of the band was written a while before, not just now.
  // The last band's rows go out between the ops, evenly: drawing them reads no memory far off.
  for (size_t k = 0; k < rest_.size(); ++k) {
    const size_t i = rest_[k];
    const SDL_Rect b = InBand(bounds_[i - from], top, bottom);
    const SDL_Rect inTarget{b.x - target.origin.x, b.y - target.origin.y, b.w, b.h};
    const DrawOp& op = ops_[i];
    BlitPicture(op.pixels, target.rows, static_cast<int>(op.target.x) - target.origin.x,
                static_cast<int>(op.target.y) - target.origin.y, &inTarget,
                op.blend != SDL_BLENDMODE_NONE, op.runs);
    out.Share(rest_.size() - k);
  }
}

// Pixels [x0, x1) of row y of the screen: the op over `under` (both indexed by the screen's x).
void DrawList::DrawOpRow(const DrawOp& op, int y, int x0, int x1, const uint32_t* under,
                         uint32_t* line) const {
  const int left = static_cast<int>(op.target.x);
  BlitRow(op.pixels, op.runs, op.blend != SDL_BLENDMODE_NONE, y - static_cast<int>(op.target.y),
          x0 - left, x1 - x0, under + x0, line + x0);
}

}  // namespace engine
