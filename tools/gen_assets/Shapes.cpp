// Board pieces, panel shapes and the logo. White shapes are tinted by the game.
#include <algorithm>
#include <array>

#include "Picture.h"
#include "Shape.h"

namespace gen {

namespace {

using namespace shape;

Vec2 Centre(const Canvas& c) {
  return {c.Width() * 0.5f, c.Height() * 0.5f};
}

Canvas Disc() {
  Canvas canvas(256, 256);
  canvas.Fill(kWhite, [](Vec2 p) { return Circle(p, {128.f, 128.f}, 127.f); });
  return canvas;
}

Canvas RingSprite() {
  Canvas canvas(256, 256);
  const float thickness = 12.7f;  // a tenth of the radius
  canvas.Fill(kWhite, [=](Vec2 p) {
    return Ring(p, {128.f, 128.f}, 127.f - thickness / 2, thickness);
  });
  return canvas;
}

// The splash's loading spinner: a faint track with a bright three-quarter arc on it.
Canvas Spinner() {
  Canvas canvas(128, 128);
  const Vec2 c{64.f, 64.f};
  const float radius = 50.f, thickness = 14.f;
  canvas.Fill(kWhite.WithAlpha(0.25f), [=](Vec2 p) { return Ring(p, c, radius, thickness); });
  canvas.Fill(kWhite, [=](Vec2 p) {
    return Arc(p, c, radius, Radians(-90.f), Radians(270.f)) - thickness / 2;
  });
  return canvas;
}

// Drawn over the whole cell, the disc inside it: the ring hugs the disc and a red badge with
// a white cross, a third of the cell across, sits on the ring's upper right: the dot goes.
Canvas Warn() {
  Canvas canvas(256, 256);
  const Vec2 c{128.f, 128.f};
  const float badgeR = 42.f;
  const Vec2 badge = Polar(c, 128.f - badgeR - 1.f, Radians(-45.f));
  // The ring breaks around the badge so the badge reads as a mark of its own.
  auto ring = [=](Vec2 p, float thickness) {
    return std::max(Ring(p, c, 106.f, thickness), -Circle(p, badge, badgeR + 5.f));
  };
  canvas.Fill(
      kWhite.WithAlpha(0.45f), [=](Vec2 p) { return ring(p, 14.f); }, 24.f);
  canvas.Fill(kWhite, [=](Vec2 p) { return ring(p, 14.f); });
  canvas.Fill(kWhite, [=](Vec2 p) { return Circle(p, badge, badgeR); });
  canvas.Fill(Hex(0xd3353f), [=](Vec2 p) { return Circle(p, badge, badgeR - 5.f); });
  const float arm = badgeR * 0.45f;
  canvas.Fill(kWhite, [=](Vec2 p) {
    return std::min(Capsule(p, badge + Vec2{-arm, -arm}, badge + Vec2{arm, arm}, 6.5f),
                    Capsule(p, badge + Vec2{-arm, arm}, badge + Vec2{arm, -arm}, 6.5f));
  });
  return canvas;
}

// The colour-blind marks: a shape for each level, in turn, so levels within four of each
// other never share one. White with a dark rim, drawn on the disc under the number.
Canvas Mark(int which) {
  Canvas canvas(64, 64);
  const Vec2 c{32.f, 32.f};
  auto shape = [=](Vec2 p, float grow) -> float {
    switch (which) {
      case 0:
        return Circle(p, c, 21.f + grow);
      case 1: {
        const Vec2 m = c + Vec2{0.f, 4.f};  // a triangle's middle sits low
        const std::array<Vec2, 3> t = {Polar(m, 27.f + grow * 2, Radians(-90.f)),
                                       Polar(m, 27.f + grow * 2, Radians(30.f)),
                                       Polar(m, 27.f + grow * 2, Radians(150.f))};
        return Polygon(p, t);
      }
      case 2:
        return RoundRect(p, c, {18.f + grow, 18.f + grow}, 2.f);
      case 3:
        return std::min(RoundRect(p, c, {24.f + grow, 8.f + grow}, 1.f),
                        RoundRect(p, c, {8.f + grow, 24.f + grow}, 1.f));
      default: {
        std::array<Vec2, 10> star;
        for (int i = 0; i < 10; ++i)
          star[static_cast<size_t>(i)] =
              Polar(c + Vec2{0.f, 2.f}, (i % 2 == 0 ? 27.f : 12.f) + grow,
                    Radians(-90.f + 36.f * static_cast<float>(i)));
        return Polygon(p, star);
      }
    }
  };
  canvas.Fill(Hex(0x0c0e1e, 0.85f), [=](Vec2 p) { return shape(p, 3.f); });
  canvas.Fill(kWhite, [=](Vec2 p) { return shape(p, 0.f); });
  return canvas;
}

// Laid over the tinted disc, untinted, across the whole cell: the soft shadow the disc casts
// round itself, a thin light rim that parts the disc from any backdrop, a soft highlight
// high on the left and a little shade low on the right. One picture, so a dot costs one
// extra draw for all of it.
Canvas DiscFinish() {
  Canvas canvas(256, 256);
  const Vec2 c{128.f, 128.f};
  const float r = 112.5f;  // the disc's radius: 0.88 of the cell across
  const float k = r / 127.f;
  const Vec2 shadowAt = c + Vec2{0.f, 7.f};
  canvas.Overlay([=](Vec2 p) {
    const float t = std::clamp(0.5f - (Length(p - shadowAt) - 104.f) / 30.f, 0.f, 1.f);
    const float shadow = t * t * (3.f - 2.f * t);
    const float outside = std::clamp(Length(p - c) - r + 0.5f, 0.f, 1.f);
    return kBlack.WithAlpha(0.45f * shadow * outside);
  });
  canvas.Fill(
      kBlack.WithAlpha(0.22f),
      [=](Vec2 p) {
        return std::max(Circle(p, c, 122.f * k), -Circle(p, c + Vec2{-14.f, -18.f} * k, 118.f * k));
      },
      18.f * k);
  canvas.Fill(
      kWhite.WithAlpha(0.3f),
      [=](Vec2 p) {
        return Circle(p, c + Vec2{-34.f, -40.f} * k, 40.f * k);
      },
      56.f * k);
  canvas.Fill(kWhite.WithAlpha(0.9f), [=](Vec2 p) { return Ring(p, c, 121.5f * k, 11.f * k); });
  return canvas;
}

// A soft halo ring, tinted by the game: the glow of a lit dot.
Canvas Glow() {
  Canvas canvas(256, 256);
  const Vec2 c{128.f, 128.f};
  canvas.Fill(
      kWhite.WithAlpha(0.55f), [=](Vec2 p) { return Ring(p, c, 100.f, 22.f); }, 34.f);
  canvas.Fill(kWhite, [=](Vec2 p) { return Ring(p, c, 100.f, 8.f); });
  return canvas;
}

// The tutorial hand, drawn upright about the origin: index finger up, the others folded.
float Fist(Vec2 q) {
  float d = RoundRect(q, {6.f, 24.f}, {33.f, 31.f}, 18.f);          // palm
  d = std::min(d, Capsule(q, {-16.f, 0.f}, {-16.f, -66.f}, 11.f));  // index finger
  d = std::min(d, Capsule(q, {3.f, -4.f}, {3.f, 4.f}, 10.5f));      // folded fingers
  d = std::min(d, Capsule(q, {21.f, -1.f}, {21.f, 6.f}, 10.f));
  d = std::min(d, Capsule(q, {36.f, 6.f}, {36.f, 12.f}, 8.5f));
  return d;
}

float Thumb(Vec2 q) {
  return Capsule(q, {-8.f, 38.f}, {-33.f, 16.f}, 10.5f);
}

float HandShape(Vec2 q) {
  return std::min(Fist(q), Thumb(q));
}

// Creases between the folded fingers, so the white hand reads as a hand and not a mitten.
float HandCreases(Vec2 q) {
  float d = Segment(q, {-6.f, -6.f}, {-6.f, 8.f});
  d = std::min(d, Segment(q, {12.f, -4.f}, {12.f, 7.f}));
  d = std::min(d, Segment(q, {29.f, 2.f}, {29.f, 10.f}));
  return d;
}

float Cuff(Vec2 q) {
  return RoundRect(q, {6.f, 64.f}, {32.f, 10.f}, 5.f);
}

Canvas Hand() {
  Canvas canvas(192, 192);
  const Vec2 pivot{108.f, 96.f};
  const float tilt = Radians(28.f);  // turns the upright finger to point up and to the left
  const float scale = 1.12f;
  auto local = [=](Vec2 p) { return Rotate(p - pivot, tilt) * (1.f / scale); };
  auto whole = [=](Vec2 p) { return std::min(HandShape(local(p)), Cuff(local(p))) * scale; };
  const Color outline = Hex(0x1b1f2e);
  canvas.Fill(
      outline.WithAlpha(0.35f),
      [=](Vec2 p) {
        return whole(p - Vec2{3.f, 5.f}) - 7.f;
      },
      12.f);
  canvas.Fill(
      outline.WithAlpha(0.9f), [=](Vec2 p) { return whole(p) - 5.f; }, 2.5f);
  canvas.Fill(Hex(0xc9d3e4), [=](Vec2 p) { return Cuff(local(p)) * scale; });
  canvas.Fill(kWhite, [=](Vec2 p) { return Fist(local(p)) * scale; });
  // The thumb lies in front of the palm, so it gets its own thin contour.
  canvas.Fill(outline.WithAlpha(0.45f), [=](Vec2 p) { return Thumb(local(p)) * scale - 2.f; });
  canvas.Fill(kWhite, [=](Vec2 p) { return Thumb(local(p)) * scale; });
  canvas.Fill(outline.WithAlpha(0.4f),
              [=](Vec2 p) { return HandCreases(local(p)) * scale - 1.6f; });
  return canvas;
}

Canvas White() {
  Canvas canvas(8, 8);
  canvas.Shade([](Vec2) { return kWhite; });
  return canvas;
}

// Rounded bar filling its canvas bar one clear pixel, so its outer edge is antialiased too.
Canvas Rounded(int width, int height, float radius) {
  Canvas canvas(width, height);
  const Vec2 c = Centre(canvas);
  const Vec2 half{width * 0.5f - 1.f, height * 0.5f - 1.f};
  canvas.Fill(kWhite, [=](Vec2 p) { return RoundRect(p, c, half, radius - 1.f); });
  return canvas;
}

Canvas Button() {
  return Rounded(160, 160, 48.f);
}
Canvas Panel() {
  return Rounded(256, 256, 40.f);
}
Canvas Pill() {
  return Rounded(128, 64, 32.f);
}
Canvas Line() {
  return Rounded(128, 48, 24.f);
}

// A soft rounded rectangle: black, a card's shadow; white, a glow the game tints.
Canvas SoftRect(Color color) {
  Canvas canvas(256, 256);
  // Corner and blur both end inside the 64 px border, so the stretched parts stay flat.
  canvas.Fill(
      color,
      [](Vec2 p) {
        return RoundRect(p, {128.f, 128.f}, {96.f, 96.f}, 30.f);
      },
      56.f);
  return canvas;
}

Canvas Logo() {
  Canvas canvas(512, 256);
  const std::array<Color, 4> colours = {Hex(0xD35058), Hex(0xF5B037), Hex(0x31A1CF), Hex(0x97B345)};
  // Seven columns of two on the board's own layout: odd columns sit half a cell higher.
  const float radius = 31.f;
  const float cellY = 72.f;
  const float cellX = cellY * 0.8660254f;
  struct Dot {
    Vec2 at;
    Color colour;
  };
  std::vector<Dot> dots;
  for (int col = 0; col < 7; ++col) {
    for (int row = 0; row < 2; ++row) {
      const float x = 256.f + (col - 3) * cellX;
      const float y =
          128.f + (0.5f - row) * cellY - (col % 2 == 1 ? cellY * 0.5f : 0.f) + cellY * 0.25f;
      dots.push_back({{x, y}, colours[(col + 3 * row) % 4]});
    }
  }
  for (const Dot& d : dots) {
    canvas.Fill(
        BoxAround(d.at + Vec2{0.f, 6.f}, radius + 20.f), kBlack.WithAlpha(0.3f),
        [=](Vec2 p) {
          return Circle(p, d.at + Vec2{0.f, 6.f}, radius + 4.f);
        },
        14.f);
  }
  for (const Dot& d : dots) {
    const Box box = BoxAround(d.at, radius + 6.f);
    canvas.Fill(box, kWhite, [=](Vec2 p) { return Circle(p, d.at, radius + 4.f); });
    canvas.Fill(box, d.colour, [=](Vec2 p) { return Circle(p, d.at, radius - 1.f); });
    // A soft highlight high on the left gives the flat discs a little volume.
    canvas.Fill(
        box, kWhite.WithAlpha(0.28f),
        [=](Vec2 p) {
          return Circle(p, d.at + Vec2{-9.f, -11.f}, radius * 0.45f);
        },
        radius * 0.6f);
  }
  return canvas;
}

}  // namespace

std::vector<Picture> ShapePictures() {
  return {{"disc", Disc},     {"ring", RingSprite},        {"warn", Warn},
          {"hand", Hand},     {"disc_finish", DiscFinish}, {"glow", Glow},
          {"white", White},   {"button", Button, 56},      {"panel", Panel, 48},
          {"pill", Pill, 32}, {"line", Line, 24},          {"shadow", [] { return SoftRect(kBlack.WithAlpha(0.55f)); }, 64},
          {"logo", Logo},     {"spinner", Spinner},
          {"soft_glow", [] { return SoftRect(kWhite); }, 64},
          {"mark0", [] { return Mark(0); }},
          {"mark1", [] { return Mark(1); }},
          {"mark2", [] { return Mark(2); }},
          {"mark3", [] { return Mark(3); }},
          {"mark4", [] { return Mark(4); }}};
}

}  // namespace gen
