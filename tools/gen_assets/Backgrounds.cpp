// Phone wallpapers, 720 x 1280, dark and calm enough for a white board and white labels.
#include <algorithm>
#include <array>
#include <cmath>

#include "Picture.h"
#include "Rng.h"
#include "Shape.h"

namespace gen {

namespace {

using namespace shape;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Vertical gradient through evenly spaced stops; linear, since easing would flatten each stop
// into a visible band.
template <size_t N>
Color Gradient(const std::array<Color, N>& stops, float t) {
  const float scaled = std::clamp(t, 0.f, 1.f) * (N - 1);
  const size_t i = std::min(static_cast<size_t>(scaled), N - 2);
  return Mix(stops[i], stops[i + 1], scaled - i);
}

template <size_t N>
Canvas Sky(const std::array<Color, N>& stops) {
  Canvas canvas(kWidth, kHeight);
  canvas.Shade([&](Vec2 p) { return Gradient(stops, p.y / kHeight); });
  return canvas;
}

// Darkens the corners a little, which keeps the eye on the board.
void Vignette(Canvas& canvas, float strength) {
  canvas.Overlay([=](Vec2 p) {
    const float dx = (p.x - kWidth * 0.5f) / (kWidth * 0.5f);
    const float dy = (p.y - kHeight * 0.5f) / (kHeight * 0.5f);
    return kBlack.WithAlpha(strength * Smooth(0.5f, 1.5f, std::sqrt(dx * dx + dy * dy)));
  });
}

void Bokeh(Canvas& canvas, Rng& rng, int count, const std::array<Color, 3>& tints) {
  for (int i = 0; i < count; ++i) {
    const Vec2 at{rng.Range(-40.f, kWidth + 40.f), rng.Range(-40.f, kHeight + 40.f)};
    const float r = rng.Range(18.f, 120.f);
    const Color tint = tints[rng.Next() % tints.size()].WithAlpha(rng.Range(0.03f, 0.08f));
    canvas.Fill(
        BoxAround(at, r * 1.4f), tint, [=](Vec2 p) { return Circle(p, at, r); }, r * 0.35f);
    // Real out-of-focus lights have a slightly brighter rim.
    canvas.Fill(
        BoxAround(at, r * 1.4f), tint.WithAlpha(tint.a * 0.6f),
        [=](Vec2 p) { return Ring(p, at, r * 0.9f, 2.f); }, 3.f);
  }
}

Canvas Bg0() {
  Canvas canvas = Sky(std::array{Hex(0x0a1230), Hex(0x141c4a), Hex(0x2a1d5e)});
  Rng rng(100);
  Bokeh(canvas, rng, 34, {Hex(0x8fb4ff), Hex(0xb9a2ff), Hex(0xffffff)});
  Vignette(canvas, 0.35f);
  return canvas;
}

Canvas Bg1() {
  Canvas canvas = Sky(std::array{Hex(0x0f5d66), Hex(0x0c4a48), Hex(0x08301f)});
  Rng rng(101);
  // Flat-topped honeycomb echoing the board; a few cells are faintly filled.
  const float inner = 42.f;
  const float outer = inner / 0.8660254f;
  for (int col = -1; col * outer * 1.5f < kWidth + outer; ++col) {
    for (int row = -1; row * inner * 2.f < kHeight + inner; ++row) {
      const Vec2 c{col * outer * 1.5f, row * inner * 2.f + (col % 2 != 0 ? inner : 0.f)};
      // Stronger towards the top, where the sky is lighter and the pattern would vanish.
      const float fade = 0.5f + 0.5f * (1.f - c.y / kHeight);
      const Box box = BoxAround(c, outer + 2.f);
      canvas.Fill(box, kWhite.WithAlpha(0.045f * fade),
                  [=](Vec2 p) { return std::fabs(Hexagon(p, c, inner - 5.f)) - 1.3f; });
      if (rng.Unit() < 0.12f) {
        canvas.Fill(box, kWhite.WithAlpha(0.03f * fade),
                    [=](Vec2 p) { return Hexagon(p, c, inner - 5.f); });
      }
    }
  }
  Vignette(canvas, 0.4f);
  return canvas;
}

// Horizon line of rolling hills: a few slow waves about a base height.
float HillTop(float x, float base, float amplitude, float phase) {
  return base - amplitude * (0.6f * std::sin(x * 0.006f + phase) +
                             0.4f * std::sin(x * 0.0143f + phase * 2.3f));
}

void Hill(Canvas& canvas, Color colour, float base, float amplitude, float phase,
          float blur = 1.5f) {
  const Box box{0, static_cast<int>(base - 2.f * amplitude) - 2, kWidth, kHeight};
  canvas.Fill(
      box, colour, [=](Vec2 p) { return HillTop(p.x, base, amplitude, phase) - p.y; }, blur);
}

void Stars(Canvas& canvas, Rng& rng, int count, float maxY) {
  for (int i = 0; i < count; ++i) {
    const Vec2 at{rng.Range(0.f, kWidth), rng.Range(0.f, maxY)};
    const float r = rng.Range(0.6f, 1.6f);
    canvas.Fill(BoxAround(at, 4.f), kWhite.WithAlpha(rng.Range(0.25f, 0.7f)),
                [=](Vec2 p) { return Circle(p, at, r); });
  }
}

Canvas Bg2() {
  Canvas canvas = Sky(std::array{Hex(0x1c1238), Hex(0x3a1c52), Hex(0x6a2a55), Hex(0x9a4a3c)});
  Rng rng(102);
  Stars(canvas, rng, 60, 500.f);
  // The sun has just set: a warm glow low in the sky behind the hills.
  canvas.Fill(
      Hex(0xffa860, 0.22f),
      [](Vec2 p) {
        return Circle(p, {420.f, 1150.f}, 120.f);
      },
      520.f);
  Hill(canvas, Hex(0x4a2146, 0.85f), 1110.f, 40.f, 0.7f);
  Hill(canvas, Hex(0x2c1634), 1185.f, 32.f, 2.1f);
  Vignette(canvas, 0.35f);
  return canvas;
}

void Snowflake(Canvas& canvas, Vec2 at, float r, float angle, float alpha) {
  const float width = std::max(0.9f, r * 0.07f);
  canvas.Fill(BoxAround(at, r + 3.f), kWhite.WithAlpha(alpha), [=](Vec2 p) {
    const Vec2 q = Rotate(p - at, -angle);
    float d = 1e9f;
    for (int i = 0; i < 6; ++i) {
      const Vec2 arm = Rotate(q, Radians(-60.f * i));  // arm along -y
      d = std::min(d, Segment(arm, {0.f, 0.f}, {0.f, -r}));
      const Vec2 fork{0.f, -r * 0.55f};
      const float twig = r * 0.3f;
      d = std::min(d, Segment(arm, fork, fork + Vec2{twig * 0.8f, -twig * 0.8f}));
      d = std::min(d, Segment(arm, fork, fork + Vec2{-twig * 0.8f, -twig * 0.8f}));
    }
    return d - width;
  });
}

void PineTree(Canvas& canvas, Vec2 foot, float height, Color colour) {
  const float w = height * 0.42f;
  canvas.Fill(BoxAround(foot + Vec2{0.f, -height * 0.5f}, height * 0.6f), colour, [=](Vec2 p) {
    float d = RoundRect(p, foot + Vec2{0.f, -height * 0.06f}, {w * 0.09f, height * 0.08f}, 1.f);
    // Three overlapping tiers, each narrower and higher.
    for (int tier = 0; tier < 3; ++tier) {
      const float base = foot.y - height * (0.1f + 0.27f * tier);
      const float half = w * (1.f - 0.22f * tier);
      const float top = base - height * 0.42f;
      const std::array<Vec2, 3> tri = {Vec2{foot.x - half, base}, Vec2{foot.x + half, base},
                                       Vec2{foot.x, top}};
      d = std::min(d, Polygon(p, tri));
    }
    return d;
  });
}

void Lights(Canvas& canvas, Vec2 foot, float height, Rng& rng) {
  const std::array<Color, 4> bulbs = {Hex(0xff5a5a), Hex(0xffd54a), Hex(0x6fe08a), Hex(0x6cc7ff)};
  for (int i = 0; i < 18; ++i) {
    const float t = rng.Range(0.14f, 0.82f);
    const float half = height * 0.42f * (1.f - t) * 0.9f;
    const Vec2 at{foot.x + rng.Range(-half, half), foot.y - height * t};
    const Color c = bulbs[i % bulbs.size()];
    canvas.Fill(
        BoxAround(at, 16.f), c.WithAlpha(0.4f), [=](Vec2 p) { return Circle(p, at, 3.5f); }, 16.f);
    canvas.Fill(BoxAround(at, 6.f), c, [=](Vec2 p) { return Circle(p, at, 3.2f); });
  }
}

void TreeStar(Canvas& canvas, Vec2 at, float r) {
  std::array<Vec2, 10> star;
  for (int i = 0; i < 10; ++i)
    star[i] = Polar(at, i % 2 == 0 ? r : r * 0.45f, Radians(-90.f + 36.f * i));
  canvas.Fill(
      BoxAround(at, r * 4.f), Hex(0xffd54a, 0.35f), [=](Vec2 p) { return Circle(p, at, r); },
      r * 3.f);
  canvas.Fill(BoxAround(at, r + 2.f), Hex(0xffd54a), [=](Vec2 p) { return Polygon(p, star); });
}

// Where the screens keep their controls and type, on the 720 x 1280 layout: the top bar,
// the menu's title and subtitle, its buttons, and the bottom bar.
bool UnderControls(Vec2 p, float reach) {
  const auto band = [&](float x0, float y0, float x1, float y1) {
    return p.x + reach > x0 && p.x - reach < x1 && p.y + reach > y0 && p.y - reach < y1;
  };
  return band(0.f, 0.f, kWidth, 300.f) || band(20.f, 420.f, kWidth - 20.f, 600.f) ||
         band(130.f, 670.f, kWidth - 130.f, 830.f) || band(90.f, 890.f, kWidth - 90.f, 1070.f) ||
         band(0.f, 1040.f, kWidth, kHeight);
}

// A random point of the sky clear of the controls, so snow never sits behind them.
Vec2 OpenSky(Rng& rng, float reach) {
  Vec2 at{};
  for (int tries = 0; tries < 64; ++tries) {
    at = {rng.Range(reach, kWidth - reach), rng.Range(reach, kHeight - reach)};
    if (!UnderControls(at, reach)) break;
  }
  return at;
}

Canvas Bg3() {
  Canvas canvas = Sky(std::array{Hex(0x07122e), Hex(0x0f2250), Hex(0x1f4178)});
  Rng rng(103);
  Stars(canvas, rng, 90, 900.f);
  // Moon with a soft halo at the left edge, below the top area and beside the level bar,
  // so no caption, score or button of any screen is drawn over it.
  const Vec2 moon{46.f, 322.f};
  const float r = 24.f, k = r / 38.f;
  canvas.Fill(
      Hex(0xdfe9ff, 0.18f), [=](Vec2 p) { return Circle(p, moon, r + 2.f); }, 110.f);
  canvas.Fill(BoxAround(moon, r + 6.f), Hex(0xf4f1e4), [=](Vec2 p) { return Circle(p, moon, r); });
  canvas.Fill(
      BoxAround(moon, r + 6.f), Hex(0xd8d3c0, 0.5f),
      [=](Vec2 p) {
        return Circle(p, moon + Vec2{-10.f, 8.f} * k, 9.f * k);
      },
      3.f);
  canvas.Fill(
      BoxAround(moon, r + 6.f), Hex(0xd8d3c0, 0.4f),
      [=](Vec2 p) {
        return Circle(p, moon + Vec2{14.f, -10.f} * k, 6.f * k);
      },
      3.f);

  Hill(canvas, Hex(0xaec3e2), 1090.f, 38.f, 0.4f);
  const Color pine = Hex(0x0b2a33);
  const std::array<std::pair<float, float>, 5> backTrees = {
      {{60.f, 110.f}, {140.f, 80.f}, {520.f, 95.f}, {600.f, 130.f}, {680.f, 85.f}}};
  for (const auto& [x, h] : backTrees) {
    PineTree(canvas, {x, HillTop(x, 1090.f, 38.f, 0.4f) + 14.f}, h, pine);
  }
  Hill(canvas, Hex(0xe9f1fb), 1170.f, 30.f, 2.6f);
  // The front trees stand at the edges, clear of the menu's round buttons, their captions
  // and the button row under them.
  const float bigHeight = 170.f;
  const Vec2 bigTree{652.f, HillTop(652.f, 1170.f, 30.f, 2.6f) + 18.f};
  PineTree(canvas, bigTree, bigHeight, Hex(0x0e3a2f));
  Lights(canvas, bigTree, bigHeight, rng);
  TreeStar(canvas, bigTree + Vec2{0.f, -bigHeight * 0.95f}, 12.f);
  PineTree(canvas, {72.f, HillTop(72.f, 1170.f, 30.f, 2.6f) + 16.f}, 110.f, Hex(0x0e3a2f));

  for (int i = 0; i < 70; ++i) {
    const Vec2 at = OpenSky(rng, 4.f);
    const float r = rng.Range(1.2f, 3.2f);
    canvas.Fill(BoxAround(at, r + 2.f), kWhite.WithAlpha(rng.Range(0.45f, 0.9f)),
                [=](Vec2 p) { return Circle(p, at, r); });
  }
  for (int i = 0; i < 14; ++i) {
    const Vec2 at = OpenSky(rng, 22.f);
    // One draw at a time: the order of a call's arguments is the compiler's choice, and
    // this is the order the shipped picture was made in.
    const float alpha = rng.Range(0.35f, 0.7f);
    const float angle = rng.Range(0.f, 1.f);
    const float r = rng.Range(8.f, 20.f);
    Snowflake(canvas, at, r, angle, alpha);
  }
  Vignette(canvas, 0.3f);
  return canvas;
}

Canvas Bg4() {
  Canvas canvas = Sky(std::array{Hex(0x16181d), Hex(0x20252d), Hex(0x2f3844)});
  // A fan of soft beams from a window above the upper left, widening and fading as they go.
  const Vec2 source{-160.f, -260.f};
  const std::array<std::pair<float, float>, 4> beams = {
      {{52.f, 0.05f}, {60.f, 0.035f}, {67.f, 0.045f}, {76.f, 0.03f}}};
  canvas.Overlay([&](Vec2 p) {
    const Vec2 rel = p - source;
    const float along = Length(rel);
    const float angle = std::atan2(rel.y, rel.x) * 180.f / kPi;
    float light = 0.f;
    for (const auto& [centre, strength] : beams) {
      const float across = std::fabs(angle - centre) * Radians(1.f) * along;
      const float half = 30.f + along * 0.03f;
      light += strength * (1.f - Smooth(half * 0.3f, half * 1.6f, across));
    }
    return kWhite.WithAlpha(light * std::exp(-along / 1500.f) * 2.f);
  });
  Vignette(canvas, 0.45f);
  return canvas;
}

}  // namespace

std::vector<Picture> BackgroundPictures() {
  return {{"bg0", Bg0, 0, true},
          {"bg1", Bg1, 0, true},
          {"bg2", Bg2, 0, true},
          {"bg3", Bg3, 0, true},
          {"bg4", Bg4, 0, true}};
}

}  // namespace gen
