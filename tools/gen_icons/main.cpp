// Build-time generator of the browser build's app icons: the seven dots of a hex cell and its
// neighbours on the splash's night blue, as a rounded icon (192 and 512 px), a maskable one
// (512 px, the dots inside the circle every launcher's mask keeps) and the home-screen icon of
// phones that round it themselves (180 px, square and opaque). Every byte is computed here.
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string>

#include "Canvas.h"
#include "Shape.h"

namespace {

using namespace gen;
using namespace gen::shape;

const Color kSkyTop = Hex(0x141B42);
const Color kSkyBottom = Hex(0x2B2060);
const std::array<Color, 4> kDotColours = {Hex(0xD35058), Hex(0xF5B037), Hex(0x31A1CF),
                                          Hex(0x97B345)};

enum class Shape { Rounded, Square };

// `reach`: the cluster's width as a share of the icon's side.
Canvas Icon(int size, Shape shape, float reach) {
  Canvas canvas(size, size);
  const float s = static_cast<float>(size);
  const Vec2 centre{s / 2, s / 2};
  const auto sky = [&](Vec2 p) { return Mix(kSkyTop, kSkyBottom, p.y / s); };
  if (shape == Shape::Square) {
    canvas.Shade(sky);
  } else {
    const float corner = s * 0.22f;
    canvas.Shade([&](Vec2 p) {
      const float d = RoundRect(p, centre, {s / 2, s / 2}, corner);
      return sky(p).WithAlpha(std::clamp(0.5f - d, 0.f, 1.f));
    });
  }
  // A dot and its six neighbours; the cluster spans three dots across.
  const float radius = s * reach / 6.f;
  const float ring = radius * 0.1f;
  const float apart = 2.f * radius * 0.98f;
  std::array<Vec2, 7> at{centre};
  for (int k = 0; k < 6; ++k) {
    const float angle = (30.f + 60.f * k) * 3.14159265f / 180.f;
    at[k + 1] = centre + Vec2{std::cos(angle) * apart, std::sin(angle) * apart};
  }
  for (int k = 0; k < 7; ++k) {
    const Vec2 c = at[k];
    canvas.Fill(
        BoxAround(c + Vec2{0, radius * 0.1f}, radius * 1.5f), kBlack.WithAlpha(0.3f),
        [=](Vec2 p) {
          return Circle(p, c + Vec2{0, radius * 0.1f}, radius);
        },
        radius * 0.4f);
    const Box box = BoxAround(c, radius + 2.f);
    canvas.Fill(box, kWhite, [=](Vec2 p) { return Circle(p, c, radius); });
    canvas.Fill(box, kDotColours[(k + 1) % 4], [=](Vec2 p) { return Circle(p, c, radius - ring); });
    canvas.Fill(
        box, kWhite.WithAlpha(0.28f),
        [=](Vec2 p) {
          return Circle(p, c + Vec2{-radius * 0.3f, -radius * 0.35f}, radius * 0.4f);
        },
        radius * 0.55f);
  }
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_icons OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string out = argv[1];
  struct Made {
    const char* name;
    int size;
    Shape shape;
    float reach;
  };
  // Maskable: the dots inside the central circle of 80 % of the side that masks keep.
  const Made icons[] = {{"icon-192.png", 192, Shape::Rounded, 0.78f},
                        {"icon-512.png", 512, Shape::Rounded, 0.78f},
                        {"icon-maskable-512.png", 512, Shape::Square, 0.66f},
                        {"apple-touch-icon.png", 180, Shape::Square, 0.74f}};
  for (const Made& m : icons) {
    if (!Icon(m.size, m.shape, m.reach).SavePng(out + "/" + m.name)) {
      std::cerr << "gen_icons: cannot write " << out << "/" << m.name << "\n";
      return 1;
    }
  }
  return 0;
}
