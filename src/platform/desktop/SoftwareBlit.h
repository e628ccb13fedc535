#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// How each row of a prepared picture is drawn, found once when it is made: the runs of pixels
// that are not see-through (those are skipped), each copied where it is opaque, blended where it
// is translucent, and blended as one colour where a translucent pixel repeats (the inside of a
// tinted panel). Short runs go into the blended run beside them: a run costs a call.
struct PixelRuns {
  enum class Kind : uint8_t { Copy, Blend, BlendOne };
  struct Run {
    uint16_t start = 0, length = 0;
    Kind kind = Kind::Blend;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> rowStart;  // row y's runs are [rowStart[y], rowStart[y + 1])

  // The runs of an ARGB8888 picture; none (blend every pixel) for one too wide to hold.
  static PixelRuns Of(const SDL_Surface* picture);
  bool empty() const { return rowStart.empty(); }
  size_t bytes() const { return runs.capacity() * sizeof(Run) + rowStart.capacity() * 4; }
};

// Rows of 32-bit pixels, `pitch` bytes apart: a screen's, or a band of one put together apart.
struct PixelRows {
  uint8_t* pixels;
  int pitch, w, h;
};

// Copies a prepared picture one to one onto a 32-bit screen surface at (x, y), inside `clip`
// (nullptr: the whole screen). `blend` mixes an ARGB8888 picture by its alpha, eight pixels at a
// time, by its `runs` where it has them; otherwise its rows are copied as they are. SDL's own
// blitter does the same a pixel at a time, and this is most of a software frame.
void BlitPicture(const SDL_Surface* picture, SDL_Surface* screen, int x, int y,
                 const SDL_Rect* clip, bool blend, const PixelRuns* runs = nullptr);
void BlitPicture(const SDL_Surface* picture, const PixelRows& target, int x, int y,
                 const SDL_Rect* clip, bool blend, const PixelRuns* runs = nullptr);

// One row of the same: pixels [from, from + count) of the picture's row `row` drawn as
// BlitPicture draws them over the `count` pixels of `under`, into `dst`. With `under` == `dst`
// that is BlitPicture's row; otherwise `dst` needs no copy of `under` first: the picture's
// see-through pixels take `under`'s, its translucent ones are blended over `under`'s.
void BlitRow(const SDL_Surface* picture, const PixelRuns* runs, bool blend, int row, int from,
             int count, const uint32_t* under, uint32_t* dst);

// The pixel work goes eight pixels at a time where the processor has AVX2 (the default), else
// four with SSE2. `false` takes SSE2 on any processor, so tests check the fallback everywhere.
void UseWideKernels(bool wide);

// Copies `count` pixels past the processor's caches, for a frame too big to stay in them that is
// not read again while it is drawn; EndStreaming() once the frame is written.
void StreamRow(const uint32_t* from, uint32_t* to, int count);
void EndStreaming();
// Asks for `bytes` from `from` on to be brought into the core's own cache, not waiting for them.
void FetchRow(const uint8_t* from, int bytes);

}  // namespace engine
