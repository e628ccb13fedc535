#include "platform/desktop/SoftwareBlit.h"

#include <SDL_surface.h>
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// v / 255 rounded, for v = x + 128 below 65536: the same as (v + (v >> 8)) >> 8, in one step.
inline __m128i DivideBy255(__m128i v) {
  return _mm_mulhi_epu16(v, _mm_set1_epi16(257));
}

// (src * alpha + dst * (255 - alpha)) / 255 on 16-bit lanes, rounded: straight alpha, as
// SDL blends. Every sum stays below 65536.
inline __m128i Mix(__m128i src, __m128i dst, __m128i alpha) {
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  __m128i v = _mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(dst, inverse));
  return DivideBy255(_mm_add_epi16(v, _mm_set1_epi16(128)));
}

// The alpha of each pixel spread over its four 16-bit lanes (two pixels).
inline __m128i AlphaLanes(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xff), 0xff);
}

// Four pixels of `src` over four of `dst`.
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
  const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
  return _mm_packus_epi16(Mix(sLo, dLo, AlphaLanes(sLo)), Mix(sHi, dHi, AlphaLanes(sHi)));
}

// One channel's share of a blend: c * a + d * (255 - a) + 128, divided by 255.
inline uint32_t MixChannel(uint32_t sourceTerm, uint32_t d, uint32_t inverse) {
  const uint32_t v = sourceTerm + d * inverse;
  return (v + (v >> 8)) >> 8;
}

// One pixel at a time, for the ends of rows.
inline void BlendPixel(uint32_t s, uint32_t& d) {
  const uint32_t a = s >> 24;
  if (a == 0) return;
  if (a == 255) {
    d = s;
    return;
  }
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= MixChannel(((s >> shift) & 255) * a + 128, (d >> shift) & 255, 255 - a) << shift;
  d = out;
}

__attribute__((target("avx2"))) inline __m256i DivideBy255x16(__m256i v) {
  return _mm256_mulhi_epu16(v, _mm256_set1_epi16(257));
}

// The same as Mix, eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) inline __m256i Mix8(__m256i src, __m256i dst, __m256i alpha) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(src, alpha), _mm256_mullo_epi16(dst, inverse));
  return DivideBy255x16(_mm256_add_epi16(v, _mm256_set1_epi16(128)));
}

// The first `count` (below 8) of eight 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight pixels of `src` over eight of `dst`.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
  __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
  __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xff), 0xff);
  __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xff), 0xff);
  return _mm256_packus_epi16(Mix8(sLo, dLo, aLo), Mix8(sHi, dHi, aHi));
}

// Eight pixels of `dst` under one translucent pixel, given its share of each channel
// (c * a + 128, in 16-bit lanes) and 255 - a.
__attribute__((target("avx2"))) inline __m256i UnderOne8(__m256i d, __m256i share,
                                                         __m256i inverse) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo =
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inverse), share);
  const __m256i hi =
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inverse), share);
  return _mm256_packus_epi16(DivideBy255x16(lo), DivideBy255x16(hi));
}

// The pixel work of drawing, in two sets: SSE2, which every x86-64 processor has, and AVX2 where
// the processor has it. Each set holds `Blend` (`count` pixels of `src` over those of `under`,
// into `dst`: `under` itself when `kInPlace`), `BlendOne` (one translucent pixel over `count`
// pixels of `under`, into `dst`, which may be `under`) and `Copy`.
struct Sse2 {
  template <bool kInPlace>
  static void Blend(const uint32_t* src, const uint32_t* under, uint32_t* dst, int count) {
    if (!kInPlace) std::memcpy(dst, under, static_cast<size_t>(count) * 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      __m128i a = _mm_and_si128(s, alphaMask);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;  // all see-through
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xffff) {     // all opaque
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        continue;
      }
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d));
    }
    for (; i < count; ++i) BlendPixel(src[i], dst[i]);
  }

  static void BlendOne(uint32_t s, const uint32_t* under, uint32_t* dst, int count) {
    for (int i = 0; i < count; ++i) {
      dst[i] = under[i];
      BlendPixel(s, dst[i]);
    }
  }

  static void Copy(const uint32_t* from, uint32_t* to, int count) {
    std::memcpy(to, from, static_cast<size_t>(count) * 4);
  }
};

struct Avx2 {
  template <bool kInPlace>
  __attribute__((target("avx2"))) static void Blend(const uint32_t* src, const uint32_t* under,
                                                    uint32_t* dst, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
      __m256i a = _mm256_and_si256(s, alphaMask);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) {
        if (!kInPlace)
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i)));
        continue;
      }
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        continue;
      }
      __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Over8(s, d));
    }
    // The last few (a piece's rim) four, two and one at a time, by plain loads and stores:
    // masked ones wait longer on what was just written.
    if (i + 4 <= count) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d));
      i += 4;
    }
    if (i + 2 <= count) {
      const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
      const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(under + i));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), Over4(s, d));
      i += 2;
    }
    if (i < count)
      dst[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(
          Over4(_mm_cvtsi32_si128(static_cast<int>(src[i])),
                _mm_cvtsi32_si128(static_cast<int>(under[i])))));
  }

  // Its share of every channel is worked out once.
  __attribute__((target("avx2"))) static void BlendOne(uint32_t s, const uint32_t* under,
                                                       uint32_t* dst, int count) {
    const uint32_t a = s >> 24;
    const __m256i share = _mm256_add_epi16(
        _mm256_mullo_epi16(
            _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(s)), _mm256_setzero_si256()),
            _mm256_set1_epi16(static_cast<short>(a))),
        _mm256_set1_epi16(128));
    const __m256i inverse = _mm256_set1_epi16(static_cast<short>(255 - a));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), UnderOne8(d, share, inverse));
    }
    if (i == count) return;
    const __m256i lanes = FirstLanes(count - i);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(under + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, UnderOne8(d, share, inverse));
  }

  // Short copies (a piece's middle) inline, eight pixels at a time; long ones by the library.
  __attribute__((target("avx2"))) static void Copy(const uint32_t* from, uint32_t* to, int count) {
    if (count >= kLongCopy) {
      std::memcpy(to, from, static_cast<size_t>(count) * 4);
      return;
    }
    int i = 0;
    for (; i + 8 <= count; i += 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
    if (i == count) return;
    if (count >= 8) {  // the last eight again, over some already copied
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + count - 8),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + count - 8)));
      return;
    }
    const __m256i lanes = FirstLanes(count - i);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to + i), lanes,
                           _mm256_maskload_epi32(reinterpret_cast<const int*>(from + i), lanes));
  }
  static constexpr int kLongCopy = 256;
};

const bool kProcessorHasAvx2 = __builtin_cpu_supports("avx2");
// Changed only by UseWideKernels, before drawing.
bool useAvx2 = kProcessorHasAvx2;

// Runs shorter than this go into the blended run beside them.
constexpr int kShortestRun = 8;
// A repeated translucent pixel is blended as one colour from this many on.
constexpr int kShortestOneColour = 16;

enum class PixelClass : uint8_t { Clear, Solid, Translucent };

PixelClass ClassOf(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  return a == 0 ? PixelClass::Clear : a == 255 ? PixelClass::Solid : PixelClass::Translucent;
}

// Where the run of pixels like row[from] ends.
int RunEnd(const uint32_t* row, int from, int width) {
  const PixelClass kind = ClassOf(row[from]);
  int end = from + 1;
  while (end < width && ClassOf(row[end]) == kind) ++end;
  return end;
}

int SameEnd(const uint32_t* row, int from, int end) {
  int same = from + 1;
  while (same < end && row[same] == row[from]) ++same;
  return same;
}

void AddRun(std::vector<PixelRuns::Run>& runs, size_t rowFirst, int start, int end,
            PixelRuns::Kind kind) {
  // Two blended runs side by side are one.
  if (runs.size() > rowFirst && kind == PixelRuns::Kind::Blend &&
      runs.back().kind == PixelRuns::Kind::Blend &&
      runs.back().start + runs.back().length == start) {
    runs.back().length = static_cast<uint16_t>(end - runs.back().start);
    return;
  }
  runs.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(end - start), kind});
}

void AddTranslucent(std::vector<PixelRuns::Run>& runs, size_t rowFirst, const uint32_t* row,
                    int start, int end) {
  int blendFrom = start;
  for (int x = start; x < end;) {
    const int same = SameEnd(row, x, end);
    if (same - x >= kShortestOneColour) {
      if (x > blendFrom) AddRun(runs, rowFirst, blendFrom, x, PixelRuns::Kind::Blend);
      AddRun(runs, rowFirst, x, same, PixelRuns::Kind::BlendOne);
      blendFrom = same;
    }
    x = same;
  }
  if (end > blendFrom) AddRun(runs, rowFirst, blendFrom, end, PixelRuns::Kind::Blend);
}

void AddRow(std::vector<PixelRuns::Run>& runs, const uint32_t* row, int width) {
  const size_t rowFirst = runs.size();
  for (int x = 0; x < width;) {
    const int end = RunEnd(row, x, width);
    const PixelClass kind = ClassOf(row[x]);
    const bool inside = x > 0 && end < width;  // a short gap between drawn runs
    if (kind == PixelClass::Clear && !(inside && end - x < kShortestRun)) {
      // skipped
    } else if (kind == PixelClass::Solid && end - x >= kShortestRun) {
      AddRun(runs, rowFirst, x, end, PixelRuns::Kind::Copy);
    } else if (kind == PixelClass::Translucent) {
      AddTranslucent(runs, rowFirst, row, x, end);
    } else {
      AddRun(runs, rowFirst, x, end, PixelRuns::Kind::Blend);
    }
    x = end;
  }
}

const uint32_t* PictureRow(const SDL_Surface* picture, int row) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                           row * picture->pitch);
}

// Row `row` of a picture with runs, its pixels [from, from + count) over `under`, into `dst`;
// with `kInPlace` `dst` is `under` and see-through pixels are left as they are.
template <class Pixels, bool kInPlace>
inline void BlitRuns(const PixelRuns& runs, const uint32_t* src, const uint32_t* under,
                     uint32_t* dst, int row, int from, int count) {
  int done = from;  // `dst` holds the pixels before this one
  for (uint32_t i = runs.rowStart[row]; i < runs.rowStart[row + 1]; ++i) {
    const PixelRuns::Run& run = runs.runs[i];
    const int start = std::max<int>(run.start, from);
    const int end = std::min<int>(run.start + run.length, from + count);
    if (start >= end) continue;
    if (!kInPlace && start > done)
      Pixels::Copy(under + (done - from), dst + (done - from), start - done);
    uint32_t* out = dst + (start - from);
    const uint32_t* beneath = under + (start - from);
    switch (run.kind) {
      case PixelRuns::Kind::Copy:
        Pixels::Copy(src + start, out, end - start);
        break;
      case PixelRuns::Kind::Blend:
        Pixels::template Blend<kInPlace>(src + start, beneath, out, end - start);
        break;
      case PixelRuns::Kind::BlendOne:
        Pixels::BlendOne(src[start], beneath, out, end - start);
        break;
    }
    done = end;
  }
  if (!kInPlace && from + count > done)
    Pixels::Copy(under + (done - from), dst + (done - from), from + count - done);
}

// Pixels [from, from + count) of the picture's row `row` over `under`, into `dst`, as BlitRow.
template <class Pixels>
inline void DrawRow(const uint32_t* line, const PixelRuns* runs, bool blend, int row, int from,
                    int count, const uint32_t* under, uint32_t* dst) {
  if (!blend) {
    Pixels::Copy(line + from, dst, count);
  } else if (runs) {
    if (under == dst)
      BlitRuns<Pixels, true>(*runs, line, dst, dst, row, from, count);
    else
      BlitRuns<Pixels, false>(*runs, line, under, dst, row, from, count);
  } else if (under == dst) {
    Pixels::template Blend<true>(line + from, dst, dst, count);
  } else {
    Pixels::template Blend<false>(line + from, under, dst, count);
  }
}

// A block of a picture drawn in place: its rows from `fromY`, pixels [fromX, fromX + width) of
// each, onto the rows of `dst` one `pitch` apart. `runs` is nullptr or not empty.
struct Block {
  const SDL_Surface* picture;
  const PixelRuns* runs;
  bool blend;
  int fromX, fromY, width, height;
  uint8_t* dst;
  int pitch;
};

constexpr int kPrefetchRows = 2;

template <class Pixels>
inline void DrawBlock(const Block& b) {
  for (int row = 0; row < b.height; ++row) {
    auto* dst = reinterpret_cast<uint32_t*>(b.dst + row * b.pitch);
    if (row + kPrefetchRows < b.height && b.blend) {
      // The ends of a row ahead, where a piece's rim reads the screen: rows lie far apart.
      const uint8_t* ahead = b.dst + (row + kPrefetchRows) * b.pitch;
      _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(ahead + b.width * 4 - 4), _MM_HINT_T0);
    }
    DrawRow<Pixels>(PictureRow(b.picture, b.fromY + row), b.runs, b.blend, b.fromY + row, b.fromX,
                    b.width, dst, dst);
  }
}

// The two sets' entry points: everything they call is compiled in with them.
void DrawBlockSse2(const Block& b) {
  DrawBlock<Sse2>(b);
}
__attribute__((target("avx2"), flatten)) void DrawBlockAvx2(const Block& b) {
  DrawBlock<Avx2>(b);
}
void DrawRowSse2(const uint32_t* line, const PixelRuns* runs, bool blend, int row, int from,
                 int count, const uint32_t* under, uint32_t* dst) {
  DrawRow<Sse2>(line, runs, blend, row, from, count, under, dst);
}
__attribute__((target("avx2"), flatten)) void DrawRowAvx2(const uint32_t* line,
                                                          const PixelRuns* runs, bool blend,
                                                          int row, int from, int count,
                                                          const uint32_t* under, uint32_t* dst) {
  DrawRow<Avx2>(line, runs, blend, row, from, count, under, dst);
}

}  // namespace

PixelRuns PixelRuns::Of(const SDL_Surface* picture) {
  PixelRuns made;
  if (picture->w > UINT16_MAX) return made;
  made.rowStart.reserve(static_cast<size_t>(picture->h) + 1);
  for (int y = 0; y < picture->h; ++y) {
    made.rowStart.push_back(static_cast<uint32_t>(made.runs.size()));
    AddRow(made.runs,
           reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                             y * picture->pitch),
           picture->w);
  }
  made.rowStart.push_back(static_cast<uint32_t>(made.runs.size()));
  made.runs.shrink_to_fit();
  return made;
}

void BlitPicture(const SDL_Surface* picture, SDL_Surface* screen, int x, int y,
                 const SDL_Rect* clip, bool blend, const PixelRuns* runs) {
  BlitPicture(picture, PixelRows{static_cast<uint8_t*>(screen->pixels), screen->pitch, screen->w,
                                 screen->h},
              x, y, clip, blend, runs);
}

void BlitPicture(const SDL_Surface* picture, const PixelRows& target, int x, int y,
                 const SDL_Rect* clip, bool blend, const PixelRuns* runs) {
  SDL_Rect area{0, 0, target.w, target.h};
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
  SDL_Rect placed{x, y, picture->w, picture->h}, drawn{};
  if (!SDL_IntersectRect(&placed, &area, &drawn)) return;
  const int fromX = drawn.x - x, fromY = drawn.y - y;
  const size_t rowBytes = static_cast<size_t>(drawn.w) * 4;
  if (!blend && rowBytes == static_cast<size_t>(picture->pitch) &&
      picture->pitch == target.pitch) {
    // Whole rows, one after the other: one copy of the block.
    std::memcpy(target.pixels + drawn.y * target.pitch,
                static_cast<const uint8_t*>(picture->pixels) + fromY * picture->pitch,
                rowBytes * drawn.h);
    return;
  }
  const Block block{picture,
                    runs && !runs->empty() ? runs : nullptr,
                    blend,
                    fromX,
                    fromY,
                    drawn.w,
                    drawn.h,
                    target.pixels + drawn.y * target.pitch + drawn.x * 4,
                    target.pitch};
  if (useAvx2)
    DrawBlockAvx2(block);
  else
    DrawBlockSse2(block);
}

void UseWideKernels(bool wide) {
  useAvx2 = wide && kProcessorHasAvx2;
}

void StreamRow(const uint32_t* from, uint32_t* to, int count) {
  int i = 0;
  for (; i < count && reinterpret_cast<uintptr_t>(to + i) % 16 != 0; ++i) to[i] = from[i];
  for (; i + 4 <= count; i += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
  for (; i < count; ++i) to[i] = from[i];
}

void EndStreaming() {
  _mm_sfence();
}

void FetchRow(const uint8_t* from, int bytes) {
  for (int at = 0; at < bytes; at += 64)
    _mm_prefetch(reinterpret_cast<const char*>(from + at), _MM_HINT_T1);
}

void BlitRow(const SDL_Surface* picture, const PixelRuns* runs, bool blend, int row, int from,
             int count, const uint32_t* under, uint32_t* dst) {
  const uint32_t* line = PictureRow(picture, row);
  if (runs && runs->empty()) runs = nullptr;
  if (useAvx2)
    DrawRowAvx2(line, runs, blend, row, from, count, under, dst);
  else
    DrawRowSse2(line, runs, blend, row, from, count, under, dst);
}

}  // namespace engine
