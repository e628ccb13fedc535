#pragma once
#include <SDL_render.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/desktop/SoftwareBlit.h"

namespace engine {

// One drawing call of a frame, as plain data: the frame is recorded first, so
// it can be compared with the last one (an unchanged frame is not drawn) and
// its unchanging start kept in a static layer.
struct DrawOp {
  enum class Kind : uint8_t { Copy, CopyTurned, Fill, Geometry };
  Kind kind = Kind::Copy;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Texture* texture = nullptr;  // nullptr: the colour alone
  SDL_Color color{255, 255, 255, 255};
  bool clipped = false;
  SDL_Rect clip{};
  SDL_Rect source{};
  SDL_FRect target{};
  double angle = 0;  // CopyTurned: degrees, clockwise on screen
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
  // A prepared picture kept in memory (software drawing): copied one to one by our own blitter.
  SDL_Surface* pixels = nullptr;
  const struct PixelRuns* runs = nullptr;  // how its rows are blended, where that is known

  bool Same(const DrawOp& o) const;
  // Draws as `o` would moved by (dx, dy) whole pixels.
  bool SameShifted(const DrawOp& o, int dx, int dy) const;
};

// Whether `picture`, its top-left corner at `at`, covers all of `area`.
bool Covers(const SDL_Surface* picture, SDL_Point at, const SDL_Rect& area);

class DrawList {
 public:
  DrawList();
  void Clear();
  void Add(const DrawOp& op) { ops_.push_back(op); }
  // Forgets the ops from `count` on; they must hold no triangles.
  void Truncate(size_t count) { ops_.erase(ops_.begin() + static_cast<long>(count), ops_.end()); }
  // A Geometry op over the given triangles.
  void AddGeometry(DrawOp op, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount);

  size_t size() const { return ops_.size(); }
  const DrawOp& operator[](size_t i) const { return ops_[i]; }
  // How many ops from the start draw exactly the same in both lists.
  size_t CommonStart(const DrawList& other) const;
  // How many ops from the start are pictures in memory drawn as the other list's would be,
  // moved by the whole pixels its first one moved.
  size_t CommonMovedStart(const DrawList& other) const;
  // How many ops at the end draw exactly the same in both lists, at most `limit`.
  size_t CommonEnd(const DrawList& other, size_t limit) const;
  // The pixels op `i` may touch, inside its clip; empty when it touches none.
  SDL_Rect Bounds(size_t i) const;
  bool Same(const DrawList& other) const {
    return size() == other.size() && CommonStart(other) == size();
  }
  // Draws ops [from, to) on the renderer's current target; `screen` is that target's surface
  // when drawing in software (pictures in memory are drawn straight into it). With `area`,
  // only ops that reach into it are drawn, and pictures in memory only inside it.
  void Execute(SDL_Renderer* renderer, size_t from, size_t to, SDL_Surface* screen = nullptr,
               const SDL_Rect* area = nullptr) const;
  // Where the run of ops from `from` (before `to`) that are pictures in memory, which our own
  // blitter draws (`inMemory`), or that SDL draws (not `inMemory`) ends.
  size_t RunEnd(size_t from, size_t to, bool inMemory) const;
  // Draws ops [from, to), all pictures in memory, inside `area` of the 32-bit `screen` a row at
  // a time, so each row stays in the processor's cache while every op is drawn on it. `below`
  // (or else a first op that covers the area with an opaque picture) is the picture beneath
  // all of them, placed at `belowAt`: it is copied only where no op covers it, and an op's
  // first pass over a pixel is drawn over it straight into the row, so the frame's pixels are
  // read and written about once however many pictures cover them. The pixels are the same as
  // those of copying `below` and Execute. `area` must lie on the screen, and `below` cover it.
  // `drawn`, inside the area, is where the screen already holds what lies beneath the ops (what
  // SDL drew over `below` there): it is not copied from `below`, and ops over it are drawn on it.
  void ExecuteInBands(size_t from, size_t to, SDL_Surface* screen, const SDL_Rect& area,
                      const SDL_Surface* below = nullptr, SDL_Point belowAt = {},
                      const SDL_Rect* drawn = nullptr) const;
  void swap(DrawList& other) noexcept;

 private:
  bool SameGeometry(const DrawOp& a, const DrawList& other, const DrawOp& b) const;
  static bool CoversOpaque(const DrawOp& op, const SDL_Rect& area);
  static SDL_Rect InBand(const SDL_Rect& r, int top, int bottom);
  void SortBand(size_t from, size_t to, int top, int bottom, int areaWidth, bool overBelow,
                const SDL_Rect* drawn) const;
  // Where a band is drawn: `rows` hold the screen's pixel (x, y) at (x - origin.x, y - origin.y).
  struct BandTarget {
    PixelRows rows;
    SDL_Point origin;
  };
  // The rows of a band put together apart, on their way to the screen a row at a time while
  // the next band is drawn, so that writing them out and drawing overlap.
  // Meanwhile the rows of the picture beneath that the band after next reads are fetched into
  // the core's cache, as the pictures drawn in between read little from far off.
  struct Outflow {
    const uint8_t* rows = nullptr;
    int pitch = 0;
    uint8_t* screen = nullptr;  // where the next row goes
    int screenPitch = 0, width = 0, left = 0;
    const uint8_t* ahead = nullptr;  // the next row of the picture beneath to fetch
    int aheadPitch = 0, aheadLeft = 0;
    void Next();  // a row of each
    // Its share of what is left when `ops` ops are left to draw.
    void Share(size_t ops) {
      for (int n = std::max(left, aheadLeft) / static_cast<int>(ops); n > 0; --n) Next();
    }
    void All() {
      while (left > 0) Next();
    }
  };
  // Apart, bands take turns in two halves of `band_`.
  BandTarget BandOf(SDL_Surface* screen, const SDL_Rect& area, int top, int bottom, bool apart,
                    int index) const;
  void DrawBand(SDL_Surface* screen, const BandTarget& target, int top, int bottom,
                const SDL_Rect& area, const SDL_Surface* below, SDL_Point belowAt, size_t from,
                Outflow& out) const;
  void DrawOpRow(const DrawOp& op, int y, int x0, int x1, const uint32_t* under,
                 uint32_t* line) const;
  bool SameOp(size_t i, const DrawList& other, size_t j) const {
    return ops_[i].Same(other.ops_[j]) && SameGeometry(ops_[i], other, other.ops_[j]);
  }

  std::vector<DrawOp> ops_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // ExecuteInBands' scratch: each op's bounds in the area; in a band, the ops drawn straight
  // over the picture beneath (with their bounds there) and the others.
  mutable std::vector<SDL_Rect> bounds_;
  mutable std::vector<std::pair<size_t, SDL_Rect>> first_;
  mutable std::vector<size_t> rest_;
  // A frame too big for the processor's cache is put together here a band at a time.
  mutable std::vector<uint32_t> band_;
};

}  // namespace engine
