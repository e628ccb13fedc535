// Line icons, 128 x 128, white on clear; one stroke width so they sit together on buttons.
#include <algorithm>
#include <array>

#include "Picture.h"
#include "Shape.h"

namespace gen {

namespace {

using namespace shape;

constexpr int kSize = 128;
constexpr float kHalf = 5.5f;  // half the stroke width
const Vec2 kMid{64.f, 64.f};

// Stroke of width 2 * kHalf along the zero line of a centre-line distance.
float Stroke(float centreDistance) {
  // Expects an unsigned distance: 0 on the line becomes -5.5, and 5.5 away becomes the edge.
  // Closed shapes go through std::fabs first, otherwise their negative inside would be filled
  // solid.
  return centreDistance - kHalf;
}

template <class Sdf>
Canvas Icon(Sdf sdf) {
  Canvas canvas(kSize, kSize);
  // The lambda runs once for each of the 128 x 128 pixels, so anything built inside it is rebuilt
  // that often.
  canvas.Fill(kWhite, sdf);
  return canvas;
}

Canvas Pause() {
  return Icon([](Vec2 p) {
    // The second vector holds half extents: the bars span x 38 to 56 and 72 to 90, mirrored about
    // 64.
    return std::min(RoundRect(p, {47.f, 64.f}, {9.f, 31.f}, 5.f),
                    RoundRect(p, {81.f, 64.f}, {9.f, 31.f}, 5.f));
  });
}

Canvas Play() {
  static const std::array<Vec2, 3> kTriangle = {Vec2{50.f, 38.f}, {50.f, 90.f}, {94.f, 64.f}};
  // Subtracting 6 grows the triangle by 6 pixels and rounds its corners. Its centroid is at x =
  // 64.7, which balances it near the middle although its bounds are not centred.
  return Icon([](Vec2 p) { return Polygon(p, kTriangle) - 6.f; });
}

// Returns a bare centre-line distance for the caller to pass to Stroke. `reach` is measured along
// each axis, so 27 gives arms about 38 long.
float Cross(Vec2 p, Vec2 centre, float reach) {
  return std::min(Segment(p, centre + Vec2{-reach, -reach}, centre + Vec2{reach, reach}),
                  Segment(p, centre + Vec2{reach, -reach}, centre + Vec2{-reach, reach}));
}

Canvas Cancel() {
  // The extra 0.5 widens this stroke from 11 to 12 pixels.
  return Icon([](Vec2 p) { return Stroke(Cross(p, kMid, 27.f)) - 0.5f; });
}

Canvas Close() {
  return Icon([](Vec2 p) {
    // Ring is given the full stroke width itself, so only the cross goes through Stroke.
    return std::min(Ring(p, kMid, 47.f, 2.f * kHalf), Stroke(Cross(p, kMid, 17.f)));
  });
}

Canvas Help() {
  const Vec2 hook{64.f, 45.f};
  return Icon([hook](Vec2 p) {
    // The arc starts at 175 degrees and sweeps 245, ending at 420, which is 60 again. The stem
    // starts at that point, so changing either angle means changing this one.
    const Vec2 end = Polar(hook, 21.f, Radians(60.f));
    const std::array<Vec2, 3> stem = {end, Vec2{64.f, 72.f}, Vec2{64.f, 80.f}};
    const float line =
        std::min(Arc(p, hook, 21.f, Radians(175.f), Radians(245.f)), Polyline(p, stem));
    // The dot joins after Stroke, which keeps it a solid disc of radius 7.5.
    return std::min(Stroke(line), Circle(p, {64.f, 100.f}, 7.5f));
  });
}

Canvas Light() {
  const Vec2 glass{64.f, 50.f};
  return Icon([glass](Vec2 p) {
    const float r = 28.f;
    const Vec2 left = Polar(glass, r, Radians(135.f));
    const Vec2 right = Polar(glass, r, Radians(45.f));
    const std::array<Vec2, 4> neck = {left, Vec2{52.f, 86.f}, Vec2{76.f, 86.f}, right};
    // Starting at 135 and sweeping 270 ends at 405, or 45 degrees, so the bulb meets the neck at
    // `left` and `right`.
    float line = std::min(Arc(p, glass, r, Radians(135.f), Radians(270.f)), Polyline(p, neck));
    line = std::min(line, Segment(p, {56.f, 102.f}, {72.f, 102.f}));
    // A small glint inside the glass says "idea" rather than "lamp".
    line = std::min(line, Arc(p, glass, 14.f, Radians(190.f), Radians(70.f)));
    return Stroke(line);
  });
}

Canvas Remove() {
  // A hammer, drawn upright about the origin and turned so the head sits top right.
  return Icon([](Vec2 p) {
    // Turning the sample point by -45 degrees turns the drawn hammer by +45. The shift comes first
    // so that the turn is about the hammer's own origin.
    const Vec2 q = Rotate(p - Vec2{66.f, 62.f}, Radians(-45.f));
    const float head = RoundRect(q, {0.f, -30.f}, {29.f, 13.f}, 6.f);
    // The handle starts at y = -20, inside the head that reaches down to -17, so no gap shows
    // between them.
    const float handle = Capsule(q, {0.f, -20.f}, {0.f, 44.f}, kHalf + 0.5f);
    return std::min(head, handle);
  });
}

Canvas Undo() {
  return Icon([](Vec2 p) {
    const Vec2 bend{74.f, 70.f};
    const std::array<Vec2, 2> top = {Vec2{34.f, 46.f}, Vec2{74.f, 46.f}};
    const std::array<Vec2, 2> bottom = {Vec2{74.f, 94.f}, Vec2{48.f, 94.f}};
    const std::array<Vec2, 3> head = {Vec2{50.f, 30.f}, Vec2{34.f, 46.f}, Vec2{50.f, 62.f}};
    float line = std::min(Polyline(p, top), Polyline(p, bottom));
    // Radius 24 about y = 70 meets the top line at y = 46 and the bottom line at 94; move these
    // together.
    line = std::min(line, Arc(p, bend, 24.f, Radians(-90.f), Radians(180.f)));
    return Stroke(std::min(line, Polyline(p, head)));
  });
}

Canvas Restart() {
  return Icon([](Vec2 p) {
    const float r = 36.f;
    const float from = Radians(-60.f);
    // From -60, a 300 degree sweep ends at 240, leaving a 60 degree gap at the top.
    const float sweep = Radians(300.f);
    // Arrow head at the upper-left end, pointing on round the circle (clockwise on screen).
    const float end = from + sweep;
    const Vec2 base = Polar(kMid, r, end);
    // Tangent to the circle in the direction of growing angle; it carries the arrow tip 20 pixels
    // on, while `out` spreads the base 15 to each side.
    const Vec2 along{-std::sin(end), std::cos(end)};
    const Vec2 out{std::cos(end), std::sin(end)};
    const std::array<Vec2, 3> head = {base + along * 20.f, base + out * 15.f, base - out * 15.f};
    return std::min(Stroke(Arc(p, kMid, r, from, sweep)), Polygon(p, head) - 2.f);
  });
}

float Speaker(Vec2 p) {
  static const std::array<Vec2, 6> kBody = {Vec2{26.f, 52.f}, {40.f, 52.f}, {60.f, 34.f},
                                            {60.f, 94.f},     {40.f, 76.f}, {26.f, 76.f}};
  // std::fabs turns the filled polygon into a distance from its outline, leaving the body hollow.
  return Stroke(std::fabs(Polygon(p, kBody)));
}

Canvas SoundOn() {
  return Icon([](Vec2 p) {
    const Vec2 c{62.f, 64.f};
    const float waves = std::min(Arc(p, c, 16.f, Radians(-45.f), Radians(90.f)),
                                 Arc(p, c, 33.f, Radians(-50.f), Radians(100.f)));
    return std::min(Speaker(p), Stroke(waves));
  });
}

Canvas SoundOff() {
  // The cross starts at x = 76, so after stroking about 5 pixels remain between it and the
  // speaker; a larger reach would close that gap.
  return Icon([](Vec2 p) { return std::min(Speaker(p), Stroke(Cross(p, {88.f, 64.f}, 12.f))); });
}

Canvas Theme() {
  return Icon([](Vec2 p) {
    // Palette: a round board with a bite out of its rim and four paint wells.
    const float board = std::max(Circle(p, kMid, 44.f), -Circle(p, {96.f, 92.f}, 19.f));
    float wells = Circle(p, {44.f, 58.f}, 7.5f);
    wells = std::min(wells, Circle(p, {60.f, 40.f}, 7.5f));
    wells = std::min(wells, Circle(p, {82.f, 46.f}, 7.5f));
    wells = std::min(wells, Circle(p, {50.f, 82.f}, 7.5f));
    // The max above cuts the bite out of the board, and std::fabs then outlines the bite along
    // with the rim. The wells join afterwards, so they stay solid.
    return std::min(Stroke(std::fabs(board)), wells);
  });
}

Canvas Rate() {
  std::array<Vec2, 10> star;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? 46.f : 20.f;
    // Even points are tips and odd ones notches, 36 degrees apart from the top. The lower tips
    // reach only about 37 below the centre against 46 above, so a centre at y = 68 makes the star
    // look centred.
    star[i] = Polar({64.f, 68.f}, r, Radians(-90.f + 36.f * i));
  }
  // Adding 0.5 thins this stroke from 11 to 10 pixels.
  return Icon([star](Vec2 p) { return Stroke(std::fabs(Polygon(p, star))) + 0.5f; });
}

Canvas Settings() {
  return Icon([](Vec2 p) {
    // Teeth are solid stubs on a stroked rim; outlining them too would leave tiny holes.
    float gear = Ring(p, kMid, 31.f, 2.f * kHalf);
    for (int i = 0; i < 8; ++i) {
      // Turning the point back by 45 * i degrees lets one upright tooth, 32 to 48 from the centre,
      // serve all eight positions.
      const Vec2 q = Rotate(p - kMid, Radians(-45.f * i));
      gear = std::min(gear, RoundRect(q, {0.f, -40.f}, {8.5f, 8.f}, 3.f));
    }
    return std::min(gear, Ring(p, kMid, 11.f, 2.f * kHalf));
  });
}

Canvas Menu() {
  return Icon([](Vec2 p) {
    const std::array<Vec2, 3> roof = {Vec2{22.f, 62.f}, Vec2{64.f, 24.f}, Vec2{106.f, 62.f}};
    // The walls are left open at the top and start at y = 54, close enough under the roof for the
    // two strokes to merge.
    const std::array<Vec2, 4> walls = {Vec2{36.f, 54.f}, Vec2{36.f, 102.f}, Vec2{92.f, 102.f},
                                       Vec2{92.f, 54.f}};
    const std::array<Vec2, 4> door = {Vec2{52.f, 102.f}, Vec2{52.f, 78.f}, Vec2{76.f, 78.f},
                                      Vec2{76.f, 102.f}};
    return Stroke(std::min({Polyline(p, roof), Polyline(p, walls), Polyline(p, door)}));
  });
}

}  // namespace

// Entries hold functions, so nothing is drawn until `draw` is called. Border and dither keep their
// defaults of 0 and false.
std::vector<Picture> IconPictures() {
  return {{"icon_pause", Pause},      {"icon_help", Help},          {"icon_light", Light},
          {"icon_remove", Remove},    {"icon_undo", Undo},          {"icon_cancel", Cancel},
          {"icon_sound_on", SoundOn}, {"icon_sound_off", SoundOff}, {"icon_theme", Theme},
          {"icon_rate", Rate},        {"icon_settings", Settings},  {"icon_close", Close},
          {"icon_play", Play},        {"icon_restart", Restart},    {"icon_menu", Menu}};
}

}  // namespace gen
