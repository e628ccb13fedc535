#include "platform/desktop/SoftwareBlit.h"

#include <SDL_surface.h>
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// (src * alpha + dst * (255 - alpha)) / 255 on 16-bit lanes, rounded: straight alpha, as
// SDL blends. Every sum stays below 65536.
inline __m128i Mix(__m128i src, __m128i dst, __m128i alpha) {
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  __m128i v = _mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(dst, inverse));
  v = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// The alpha of each pixel spread over its four 16-bit lanes (two pixels).
inline __m128i AlphaLanes(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xff), 0xff);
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
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
    uint32_t v = sc * a + dc * (255 - a) + 128;
    out |= ((v + (v >> 8)) >> 8) << shift;
  }
  d = out;
}

// The same as Mix, eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) inline __m256i Mix8(__m256i src, __m256i dst, __m256i alpha) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(src, alpha), _mm256_mullo_epi16(dst, inverse));
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

__attribute__((target("avx2"))) void BlendRowAvx2(const uint32_t* src, uint32_t* dst, int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i a = _mm256_and_si256(s, alphaMask);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
    __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xff), 0xff);
    __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xff), 0xff);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_packus_epi16(Mix8(sLo, dLo, aLo), Mix8(sHi, dHi, aHi)));
  }
  for (; i < count; ++i) BlendPixel(src[i], dst[i]);
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");

void BlendRow(const uint32_t* src, uint32_t* dst, int count) {
  if (kHasAvx2) {
    BlendRowAvx2(src, dst, count);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;  // all see-through
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xffff) {   // all opaque
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    __m128i lo = Mix(sLo, dLo, AlphaLanes(sLo)), hi = Mix(sHi, dHi, AlphaLanes(sHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < count; ++i) BlendPixel(src[i], dst[i]);
}

}  // namespace

void BlitPicture(const SDL_Surface* picture, SDL_Surface* screen, int x, int y,
                 const SDL_Rect* clip, bool blend) {
  SDL_Rect area{0, 0, screen->w, screen->h};
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
  SDL_Rect placed{x, y, picture->w, picture->h}, drawn{};
  if (!SDL_IntersectRect(&placed, &area, &drawn)) return;
  const int fromX = drawn.x - x, fromY = drawn.y - y;
  const size_t rowBytes = static_cast<size_t>(drawn.w) * 4;
  if (!blend && rowBytes == static_cast<size_t>(picture->pitch) && picture->pitch == screen->pitch) {
    // Whole rows, one after the other: one copy of the block.
    std::memcpy(static_cast<uint8_t*>(screen->pixels) + drawn.y * screen->pitch,
                static_cast<const uint8_t*>(picture->pixels) + fromY * picture->pitch,
                rowBytes * drawn.h);
    return;
  }
  for (int row = 0; row < drawn.h; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(
                          static_cast<const uint8_t*>(picture->pixels) +
                          (fromY + row) * picture->pitch) +
                      fromX;
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                            (drawn.y + row) * screen->pitch) +
                drawn.x;
    if (blend)
      BlendRow(src, dst, drawn.w);
    else
      std::memcpy(dst, src, static_cast<size_t>(drawn.w) * 4);
  }
}

}  // namespace engine
