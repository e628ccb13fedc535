#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/DrawList.h"
#include "platform/desktop/SoftwareBlit.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Make(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888),
            &SDL_FreeSurface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
  return s;
}

const uint32_t& At(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// A screen of varied colours, so a wrong mix shows.
Surface Screen(int w = 97, int h = 61) {
  return Make(w, h, [](int x, int y) {
    return 0xff000000u | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 |
           uint32_t((x + y) * 11 % 256);
  });
}

// One pixel over another as SDL blends them: straight alpha, each channel rounded.
uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v = ((s >> shift) & 255) * a + ((d >> shift) & 255) * (255 - a) + 128;
    out |= ((v + (v >> 8)) >> 8) << shift;
  }
  return out;
}

// The first pixel where two pictures of the same size differ, as "x,y", or "" where none does.
std::string FirstDifference(const SDL_Surface& a, const SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(&At(a, 0, y), &At(b, 0, y), static_cast<size_t>(a.w) * 4) != 0)
      for (int x = 0; x < a.w; ++x)
        if (At(a, x, y) != At(b, x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

// Runs a check with the AVX2 pixel work (where the processor has it) and with the SSE2 one.
void WithEachKernelSet(const std::function<void()>& check) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "AVX2 kernels" : "SSE2 kernels");
    engine::UseWideKernels(wide);
    check();
  }
  engine::UseWideKernels(true);
}

struct Picture {
  const char* what;
  std::function<uint32_t(int, int)> pixel;
};

// A disc with a soft rim (see-through corners, an opaque middle), a tinted panel (one
// translucent colour inside a rim), a label's speckle (runs too short to split), and a picture
// that is all of these by turns.
const Picture kPictures[] = {
    {"disc",
     [](int x, int y) {
       const float d = std::hypot(x - 30.f, y - 20.f);
       const uint32_t a = d < 15 ? 255 : d < 19 ? static_cast<uint32_t>((19 - d) * 63) : 0;
       return a << 24 | 0x3080c0u;
     }},
    {"tinted panel",
     [](int x, int y) {
       const bool rim = x < 3 || y < 3 || x > 56 || y > 36;
       return rim ? uint32_t(40 + x + y) << 24 | 0x102030u : 0x73000000u | 0x0a1420u;
     }},
    {"speckle", [](int x, int y) { return uint32_t((x * 7 + y * 13) % 5 * 60) << 24 | 0xffffffu; }},
    {"stripes",
     [](int x, int y) {
       const int band = (x + y / 3) / 9 % 4;
       return band == 0 ? 0u : band == 1 ? 0xff204060u : band == 2 ? 0x80ff8000u : 0x40000000u | x;
     }},
};

// Blitting, by a picture's runs or pixel by pixel, leaves exactly the pixels of blending each
// pixel as SDL does, wherever the picture stands, however the clip cuts it, and at every width
// a row can end on (the blends go eight pixels at a time, then four, two and one).
TEST(SoftwareBlit, BlittingDrawsThePixelsOfBlendingEachPixel) {
  struct Place {
    int x, y;
    SDL_Rect clip;
  };
  const Place kPlaces[] = {{5, 7, {0, 0, 97, 61}},
                           {-13, -4, {0, 0, 97, 61}},
                           {60, 30, {0, 0, 97, 61}},
                           {3, 2, {11, 9, 23, 17}},
                           {20, 10, {29, 0, 1, 61}}};
  const SDL_Point kSizes[] = {{60, 40}, {15, 6}, {7, 5}, {3, 3}, {1, 2}};
  WithEachKernelSet([&] {
    for (const Picture& p : kPictures) {
      for (const SDL_Point size : kSizes) {
        const Surface picture = Make(size.x, size.y, p.pixel);
        const engine::PixelRuns runs = engine::PixelRuns::Of(picture.get());
        ASSERT_FALSE(runs.empty()) << p.what;
        for (const Place& place : kPlaces) {
          Surface blended = Screen(), plain = Screen(), byRuns = Screen();
          for (int y = 0; y < blended->h; ++y)
            for (int x = 0; x < blended->w; ++x) {
              const SDL_Point at{x, y};
              const SDL_Rect placed{place.x, place.y, size.x, size.y};
              if (SDL_PointInRect(&at, &placed) && SDL_PointInRect(&at, &place.clip))
                const_cast<uint32_t&>(At(*blended, x, y)) =
                    Over(At(*picture, x - place.x, y - place.y), At(*blended, x, y));
            }
          engine::BlitPicture(picture.get(), plain.get(), place.x, place.y, &place.clip, true);
          engine::BlitPicture(picture.get(), byRuns.get(), place.x, place.y, &place.clip, true,
                              &runs);
          const std::string where = std::string(p.what) + " " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y) + " at " + std::to_string(place.x) +
                                    "," + std::to_string(place.y) + ", pixel ";
          EXPECT_EQ(FirstDifference(*plain, *blended), "") << where << "(pixel by pixel)";
          EXPECT_EQ(FirstDifference(*byRuns, *blended), "") << where << "(by runs)";
        }
      }
    }
  });
}

// The runs skip what is see-through and copy what is opaque: a disc's corners are no run, its
// middle is one copy, and a tinted panel's inside is blended as one colour.
TEST(SoftwareBlit, RunsKnowWhatIsOpaqueAndWhatIsOneColour) {
  const Surface disc = Make(60, 40, kPictures[0].pixel);
  const engine::PixelRuns discRuns = engine::PixelRuns::Of(disc.get());
  const auto rowRuns = [](const engine::PixelRuns& r, int row) {
    return r.rowStart[row + 1] - r.rowStart[row];
  };
  EXPECT_EQ(rowRuns(discRuns, 0), 0u) << "the top row is all see-through";
  const engine::PixelRuns::Run* middle = &discRuns.runs[discRuns.rowStart[20]];
  ASSERT_EQ(rowRuns(discRuns, 20), 3u) << "rim, middle, rim";
  EXPECT_EQ(middle[1].kind, engine::PixelRuns::Kind::Copy);

  const Surface panel = Make(60, 40, kPictures[1].pixel);
  const engine::PixelRuns panelRuns = engine::PixelRuns::Of(panel.get());
  const engine::PixelRuns::Run* inside = &panelRuns.runs[panelRuns.rowStart[20]];
  ASSERT_EQ(rowRuns(panelRuns, 20), 3u);
  EXPECT_EQ(inside[1].kind, engine::PixelRuns::Kind::BlendOne);
  EXPECT_EQ(inside[1].length, 54);
}

struct Layer {
  Surface pixels;
  engine::PixelRuns runs;
};

Layer MakeLayer(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  Surface s = Make(w, h, pixel);
  engine::PixelRuns runs = engine::PixelRuns::Of(s.get());
  return {std::move(s), std::move(runs)};
}

engine::DrawOp Op(const Layer& layer, int x, int y, bool blend, const SDL_Rect* clip = nullptr) {
  engine::DrawOp op;
  op.blend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  op.pixels = layer.pixels.get();
  op.runs = blend ? &layer.runs : nullptr;
  op.source = {0, 0, layer.pixels->w, layer.pixels->h};
  op.target = {float(x), float(y), float(layer.pixels->w), float(layer.pixels->h)};
  op.clipped = clip != nullptr;
  if (clip) op.clip = *clip;
  return op;
}

// Drawing a frame band by band, each op's first pass over the picture beneath drawn straight
// from it, leaves exactly the pixels of copying that picture and drawing op after op: with
// pictures overlapping side by side and on top of one another, opaque and clipped ones, a
// picture beneath given apart or as the frame's first op, over all of the screen or a part,
// with a part the screen holds already (what SDL drew there), and on a screen too big for the
// processor's cache, whose bands are put together apart and written out.
TEST(SoftwareBlit, BandsDrawTheSamePixelsAsDrawingOpByOp) {
  const Layer panel = MakeLayer(60, 40, kPictures[1].pixel);
  const Layer disc = MakeLayer(60, 40, kPictures[0].pixel);
  const Layer stripes = MakeLayer(60, 40, kPictures[3].pixel);
  const Layer opaque = MakeLayer(20, 9, [](int x, int y) { return 0xff800000u | x << 8 | y; });
  const SDL_Rect clip{30, 5, 40, 30};
  const SDL_Rect drawnAlready{20, 25, 50, 40};
  constexpr SDL_Point kSmall{97, 61}, kBig{2100, 1600};  // 13.4 MB of screen
  struct Case {
    SDL_Point screen;
    SDL_Rect area;
    bool belowApart, drawn;
  };
  const Case kCases[] = {
      {kSmall, {0, 0, 97, 61}, false, false},  {kSmall, {0, 0, 97, 61}, true, false},
      {kSmall, {7, 11, 53, 29}, false, false}, {kSmall, {7, 11, 53, 29}, true, false},
      {kSmall, {0, 40, 97, 1}, false, false},  {kSmall, {0, 40, 97, 1}, true, false},
      {kSmall, {0, 0, 97, 61}, true, true},    {kBig, {0, 0, 2100, 1600}, false, false},
      {kBig, {0, 0, 2100, 1600}, true, false}, {kBig, {0, 0, 2100, 1600}, true, true},
  };
  WithEachKernelSet([&] {
    for (const Case& c : kCases) {
      const Layer background = MakeLayer(c.screen.x, c.screen.y, [](int x, int y) {
        return 0xff000000u | uint32_t(x * 5 % 256) << 16 | uint32_t(y * 3 % 256) << 8 | 0x40u;
      });
      engine::DrawList frame;
      frame.Add(Op(background, 0, 0, false));
      frame.Add(Op(panel, 2, 3, true));    // alone over the background
      frame.Add(Op(disc, 40, -10, true));  // overlaps the panel
      frame.Add(Op(stripes, 50, 30, true, &clip));
      frame.Add(Op(disc, 0, 44, true));      // below the panel, its corners see-through
      frame.Add(Op(opaque, 70, 50, false));  // copied as it is
      frame.Add(Op(stripes, 10, 20, true));  // over most of the others
      frame.Add(Op(panel, c.screen.x - 30, c.screen.y - 20, true));  // cut by the screen's corner
      Surface byOps = Screen(c.screen.x, c.screen.y), inBands = Screen(c.screen.x, c.screen.y);
      const Uint32 sdlDrew = 0xff3060a0u;
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(byOps.get());
      ASSERT_NE(renderer, nullptr) << SDL_GetError();
      if (c.drawn) {
        frame.Execute(renderer, 0, 1, byOps.get(), &c.area);
        SDL_FillRect(byOps.get(), &drawnAlready, sdlDrew);
        SDL_FillRect(inBands.get(), &drawnAlready, sdlDrew);
      }
      frame.Execute(renderer, c.drawn ? 1 : 0, frame.size(), byOps.get(), &c.area);
      SDL_DestroyRenderer(renderer);
      if (c.belowApart)
        frame.ExecuteInBands(1, frame.size(), inBands.get(), c.area, background.pixels.get(),
                             {0, 0}, c.drawn ? &drawnAlready : nullptr);
      else
        frame.ExecuteInBands(0, frame.size(), inBands.get(), c.area);
      EXPECT_EQ(FirstDifference(*inBands, *byOps), "")
          << c.screen.x << "x" << c.screen.y << " screen, area " << c.area.x << "," << c.area.y
          << " " << c.area.w << "x" << c.area.h << (c.belowApart ? ", beneath given apart" : "")
          << (c.drawn ? ", a part drawn already" : "");
    }
  });
}

}  // namespace
