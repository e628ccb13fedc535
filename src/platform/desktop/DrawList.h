#pragma once
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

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
  void swap(DrawList& other) noexcept;

 private:
  bool SameGeometry(const DrawOp& a, const DrawList& other, const DrawOp& b) const;
  bool SameOp(size_t i, const DrawList& other, size_t j) const {
    return ops_[i].Same(other.ops_[j]) && SameGeometry(ops_[i], other, other.ops_[j]);
  }

  std::vector<DrawOp> ops_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
