// The simulated advert network's test pictures: an app icon, an ad-choices mark and a main
// picture, all in a look of their own so nobody takes them for part of the game.
#include <algorithm>
#include <array>
#include <cmath>

#include "Picture.h"
#include "Shape.h"

namespace gen {

namespace {

using namespace shape;

const Color kLeaf = Hex(0x2f9e6e);
const Color kMoss = Hex(0x1d6b57);
const Color kSun = Hex(0xf4c542);
const Color kSkyTop = Hex(0x7cc8f2);
const Color kSkyLow = Hex(0xd9f1ff);
const Color kHazard = Hex(0x212534);

// A hexagon "flower": one hexagon ringed by six.
float HexFlower(Vec2 p, Vec2 centre, float inner) {
  float d = Hexagon(p, centre, inner);
  for (int i = 0; i < 6; ++i)
    d = std::min(d, Hexagon(p, Polar(centre, inner * 2.1f, Radians(30.f + 60.f * i)), inner));
  return d;
}

Canvas AppIcon() {
  Canvas canvas(128, 128);
  const Vec2 mid{64.f, 64.f};
  canvas.Fill(kMoss, [&](Vec2 p) { return RoundRect(p, mid, {63.f, 63.f}, 26.f); });
  canvas.Fill(kLeaf, [&](Vec2 p) {
    return std::max(RoundRect(p, mid, {63.f, 63.f}, 26.f), -Circle(p, {128.f, 128.f}, 88.f));
  });
  canvas.Fill(kWhite, [&](Vec2 p) { return HexFlower(p, mid, 13.f); });
  canvas.Fill(kSun, [&](Vec2 p) { return Hexagon(p, mid, 9.f); });
  return canvas;
}

// A small round "i": the network's mark that the tile is an advert.
Canvas AdChoices() {
  Canvas canvas(48, 48);
  const Vec2 mid{24.f, 24.f};
  canvas.Fill(Hex(0x1e88c8), [&](Vec2 p) { return Circle(p, mid, 23.f); });
  canvas.Fill(kWhite, [&](Vec2 p) {
    return std::min(Capsule(p, {24.f, 21.f}, {24.f, 35.f}, 3.5f), Circle(p, {24.f, 13.f}, 4.f));
  });
  return canvas;
}

// A sky over hexagon hills, with a striped band across one corner that says "sample".
Canvas MainImage() {
  Canvas canvas(382, 200);
  canvas.Shade([](Vec2 p) { return Mix(kSkyTop, kSkyLow, p.y / 200.f); });
  canvas.Fill(kSun, [](Vec2 p) { return Circle(p, {300.f, 58.f}, 30.f); });
  canvas.Fill(
      kSun.WithAlpha(0.35f),
      [](Vec2 p) {
        return Circle(p, {300.f, 58.f}, 44.f);
      },
      12.f);
  for (int row = 0; row < 3; ++row)
    for (int col = -1; col < 14; ++col) {
      const Vec2 c{col * 31.f + (row % 2) * 15.5f, 128.f + row * 27.f};
      const Color tint = Mix(kLeaf, kMoss, row / 2.f);
      canvas.Fill(BoxAround(c, 18.f), tint, [&](Vec2 p) { return Hexagon(p, c, 14.f); });
    }
  canvas.Fill(kWhite, [](Vec2 p) { return HexFlower(p, {120.f, 84.f}, 8.f); });
  canvas.Fill(kSun, [](Vec2 p) { return Hexagon(p, {120.f, 84.f}, 5.f); });
  // Yellow and black stripes in the top-left corner.
  canvas.Fill(kSun, [](Vec2 p) { return std::fabs(p.x + p.y - 52.f) - 16.f; });
  canvas.Fill(kHazard, [](Vec2 p) {
    const float band = std::fabs(p.x + p.y - 52.f) - 16.f;
    const float stripe = std::fabs(std::fmod(p.x - p.y + 400.f, 20.f) - 10.f) - 5.f;
    return std::max(band, stripe);
  });
  return canvas;
}

}  // namespace

std::vector<Picture> AdPictures() {
  return {{"ad_icon", AppIcon}, {"ad_choices", AdChoices}, {"ad_image", MainImage}};
}

}  // namespace gen
