// The promotion screen's pictures: the wide banner, the four small-tile
// backgrounds and the placeholder shown until an icon arrives.
#include <algorithm>
#include <array>

#include "Picture.h"
#include "Shape.h"

namespace gen {

namespace {

using namespace shape;

// A rounded card with a diagonal two-colour gradient, a soft light at the top
// left and a faint honeycomb in the far corner, drawn at the size it shows.
Canvas Tile(int width, int height, Color from, Color to) {
  Canvas canvas(width, height);
  const Vec2 c{width * 0.5f, height * 0.5f};
  const Vec2 half{width * 0.5f - 1.f, height * 0.5f - 1.f};
  auto card = [=](Vec2 p) { return RoundRect(p, c, half, 34.f); };
  const Vec2 light{width * 0.1f, 0.f};
  canvas.Fill(kWhite, card);
  // Gradient and light only where the card is: each pixel keeps the card's coverage.
  canvas.Shade([&](Vec2 p) {
    const float cover = canvas.At(static_cast<int>(p.x), static_cast<int>(p.y)).a;
    const float t = std::clamp((p.x / width + p.y / height) * 0.5f, 0.f, 1.f);
    const float glow = 0.16f * std::clamp(1.f - Length(p - light) / (height * 1.2f), 0.f, 1.f);
    return Mix(Mix(from, to, t), kWhite, glow).WithAlpha(cover);
  });
  const float inner = 22.f;
  const float outer = inner / 0.8660254f;
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < 5; ++row) {
      const Vec2 at{width - col * outer * 1.5f,
                    height - row * inner * 2.f - (col % 2 != 0 ? inner : 0.f)};
      canvas.Fill(BoxAround(at, outer + 2.f), kWhite.WithAlpha(0.07f), [=](Vec2 p) {
        return std::max(std::fabs(Hexagon(p, at, inner - 4.f)) - 1.2f, card(p));
      });
    }
  }
  return canvas;
}

Canvas Wide() {
  return Tile(680, 200, Hex(0x1f4e9a), Hex(0x7a5bc4));
}

Canvas Small(Color from, Color to) {
  return Tile(330, 300, from, to);
}

// A soft square with a picture sign, so an empty card still reads as "icon here";
// white for the coloured tiles, pale ink for the white exit card.
Canvas Placeholder(Color fill, Color mark) {
  Canvas canvas(256, 256);
  const Vec2 c{128.f, 128.f};
  auto square = [=](Vec2 p) { return RoundRect(p, c, {126.f, 126.f}, 52.f); };
  canvas.Fill(fill, square);
  canvas.Fill(mark, [=](Vec2 p) { return std::fabs(square(p) + 5.f) - 3.f; });
  static const std::array<Vec2, 5> kHills = {
      Vec2{62.f, 184.f}, {108.f, 118.f}, {140.f, 158.f}, {164.f, 136.f}, {196.f, 184.f}};
  canvas.Fill(mark, [](Vec2 p) { return Polygon(p, kHills) - 2.f; });
  canvas.Fill(mark, [](Vec2 p) { return Circle(p, {172.f, 84.f}, 17.f); });
  return canvas;
}

// Four rounded squares: the button that opens the grid of other games.
Canvas MoreIcon() {
  Canvas canvas(128, 128);
  canvas.Fill(kWhite, [](Vec2 p) {
    float d = 1e9f;
    for (Vec2 at : {Vec2{43.f, 43.f}, {85.f, 43.f}, {43.f, 85.f}, {85.f, 85.f}})
      d = std::min(d, RoundRect(p, at, {16.f, 16.f}, 6.f));
    return d;
  });
  return canvas;
}

}  // namespace

std::vector<Picture> PromoPictures() {
  return {
      {"promo_wide", Wide},
      {"promo_tile0", [] { return Small(Hex(0xd35058), Hex(0xf08a4b)); }},
      {"promo_tile1", [] { return Small(Hex(0xf39c2f), Hex(0xf5c542)); }},
      {"promo_tile2", [] { return Small(Hex(0x1b7fb8), Hex(0x40c0d8)); }},
      {"promo_tile3", [] { return Small(Hex(0x0b7a6e), Hex(0x7dba4c)); }},
      {"promo_placeholder",
       [] { return Placeholder(kWhite.WithAlpha(0.28f), kWhite.WithAlpha(0.8f)); }},
      {"promo_placeholder_card", [] { return Placeholder(Hex(0xe3e9f3), Hex(0x9aa9c2)); }},
      {"icon_more", MoreIcon},
  };
}

}  // namespace gen
