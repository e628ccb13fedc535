// Build-time generator of the sample promotion feed: 60 records of made-up
// applications and an icon for each, served by hexdots_service for trying the
// promotion screen. Every byte is computed here, the same on every build.
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "Canvas.h"
#include "Shape.h"

namespace {

using namespace gen;
using namespace gen::shape;

// Ten first words times six second words: record 60 would be "Copper Tiles" again, with the
// package name and link of record 0.
constexpr int kRecords = 60;
constexpr int kIconSize = 256;
// The service puts its own address here when it serves the feed.
constexpr const char* kService = "{base}";

const std::array<const char*, 10> kFirst = {"Copper",  "Marble", "Tidal",  "Lantern", "Pebble",
                                            "Orchard", "Comet",  "Velvet", "Harbor",  "Maple"};
const std::array<const char*, 6> kSecond = {"Tiles", "Drift", "Stack", "Rush", "Links", "Garden"};

// HSV to RGB with the hue in turns, not negative; whole turns drop out. The strongest channel ends
// at `value` and the weakest at m, with x setting the one between. Hue 0.5, saturation 0.5 and
// value 0.8 give h = 3, c = x = m = 0.4 and so (0.4, 0.8, 0.8), a cyan.
Color FromHue(float hue, float saturation, float value) {
  const float h = std::fmod(hue, 1.f) * 6.f;
  const float c = value * saturation;
  const float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
  const float m = value - c;
  const std::array<std::array<float, 3>, 6> sectors = {
      {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
  const auto& s = sectors[static_cast<int>(h) % 6];
  return {s[0] + m, s[1] + m, s[2] + m, 1.f};
}

// One of six marks, in white, centred on the icon.
float Mark(int kind, Vec2 p) {
  const Vec2 c{128.f, 128.f};
  switch (kind) {
    case 0:
      return Hexagon(p, c, 62.f);
    case 1:
      return Ring(p, c, 58.f, 24.f);
    case 2: {
      static const std::array<Vec2, 3> kTriangle = {
          Vec2{128.f, 58.f}, {196.f, 182.f}, {60.f, 182.f}};
      // Taking 8 off the distance moves the outline 8 pixels outwards and rounds the corners.
      return Polygon(p, kTriangle) - 8.f;
    }
    case 3:
      // The smallest of several distances is the distance to their union, so four dots act as one
      // shape.
      return std::min({Circle(p, {92.f, 92.f}, 30.f), Circle(p, {164.f, 92.f}, 30.f),
                       Circle(p, {92.f, 164.f}, 30.f), Circle(p, {164.f, 164.f}, 30.f)});
    case 4: {
      static const std::array<Vec2, 4> kDiamond = {
          Vec2{128.f, 50.f}, {206.f, 128.f}, {128.f, 206.f}, {50.f, 128.f}};
      return Polygon(p, kDiamond) - 4.f;
    }
    default:
      return std::min(Capsule(p, {70.f, 90.f}, {186.f, 90.f}, 16.f),
                      std::min(Capsule(p, {70.f, 128.f}, {150.f, 128.f}, 16.f),
                               Capsule(p, {70.f, 166.f}, {186.f, 166.f}, 16.f)));
  }
}

Canvas Icon(int index) {
  Canvas canvas(kIconSize, kIconSize);
  // Neighbouring records lie about 58 degrees apart on the colour wheel; index 59 reaches 9.55
  // turns, which FromHue wraps to 0.55.
  const float hue = index * 0.161803f;
  const Color top = FromHue(hue, 0.55f, 0.98f);
  const Color bottom = FromHue(hue + 0.06f, 0.8f, 0.72f);
  const Vec2 c{128.f, 128.f};
  auto square = [=](Vec2 p) { return RoundRect(p, c, {126.f, 126.f}, 56.f); };
  // The white square comes first because its alpha is the mask: the gradient below reads it back,
  // pixel by pixel, to keep the rounded corners.
  canvas.Fill(kWhite, square);
  canvas.Shade([&](Vec2 p) {
    const Color cover = canvas.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return Mix(top, bottom, p.y / kIconSize).WithAlpha(cover.a);
  });
  const int kind = index % 6;
  // The shadow goes under the white mark, so it is drawn before it. Moving the sample point up by
  // 6 moves the shape down by 6.
  canvas.Fill(
      kBlack.WithAlpha(0.25f),
      [=](Vec2 p) {
        return Mark(kind, p - Vec2{0.f, 6.f});
      },
      10.f);
  canvas.Fill(kWhite, [=](Vec2 p) { return Mark(kind, p); });
  return canvas;
}

// "Copper Tiles" becomes "copper-tiles". Names must stay ASCII, as tolower is not defined for
// negative char values.
std::string Slug(const std::string& name) {
  std::string slug;
  for (char ch : name) slug += ch == ' ' ? '-' : static_cast<char>(std::tolower(ch));
  return slug;
}

nlohmann::ordered_json Record(int index) {
  // Both words change from one record to the next; every pair comes once in 60.
  const size_t first = index % kFirst.size(), group = index / kFirst.size();
  // Each group of ten shifts the second word by 5, which shares no factor with 6, so a first word
  // meets all six: "Copper" gets Tiles at 0, Garden at 10 and Links at 20.
  const std::string name =
      std::string(kFirst[first]) + " " + kSecond[(first + 5 * group) % kSecond.size()];
  char icon[16];
  // The same pattern as in main, which saves the icon under this name; change both together or the
  // links miss their files.
  std::snprintf(icon, sizeof icon, "%02d.png", index);
  const std::string service = kService;
  nlohmann::ordered_json r;
  r["app_id"] = std::to_string(2001 + index);
  r["application_name"] = name;
  r["application_link"] = service + "/apps/" + Slug(name);
  r["banner"] = "";
  r["package_name"] = "com.hexdots.sample." + Slug(name);
  r["privacy_link"] = service + "/privacy";
  r["is_approve"] = "1";
  r["account_id"] = "7";
  r["icon_link"] = service + "/pictures/" + icon;
  r["desc"] = "A sample game of the promotion feed.";
  r["interstitial"] = "0";
  r["native"] = "0";
  r["account_name"] = "HexDots Samples";
  r["account_link"] = service + "/apps";
  r["status"] = "1";
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_feed <output folder>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  // Makes the output folder too, which feed.json needs later.
  std::filesystem::create_directories(out / "icons", error);
  if (error) {
    std::cerr << "gen_feed: cannot make " << (out / "icons").string() << ": " << error.message()
              << "\n";
    return 1;
  }
  nlohmann::ordered_json feed;
  feed["data"] = nlohmann::ordered_json::array();
  bool ok = true;
  for (int i = 0; i < kRecords; ++i) {
    feed["data"].push_back(Record(i));
    char file[16];
    std::snprintf(file, sizeof file, "%02d.png", i);
    // The save stands before `&& ok`, so one failed icon does not skip the rest; the feed is still
    // written and the exit code tells of the failure.
    ok = Icon(i).SavePng((out / "icons" / file).string()) && ok;
  }
  std::ofstream json(out / "feed.json", std::ios::trunc);
  json << feed.dump(2) << "\n";
  if (!json) {
    std::cerr << "gen_feed: cannot write " << (out / "feed.json").string() << "\n";
    return 1;
  }
  return ok ? 0 : 1;
}
