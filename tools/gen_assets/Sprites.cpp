/*
 * Draws the whole set of pictures to PNG files and then lists the stretchable ones in a JSON file.
 * One collected list feeds both steps, so names and borders stay in agreement. A failure is
 * remembered while the remaining files are still written.
 */
#include "Sprites.h"

#include <fstream>
#include <iostream>

#include "Picture.h"

namespace gen {

namespace {

std::vector<Picture> AllPictures() {
  std::vector<Picture> all = ShapePictures();
  for (auto group : {IconPictures(), BackgroundPictures(), PromoPictures(), AdPictures()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

// {"button": {"border": [l, b, r, t]}, ...} for the sliced sprites only.
bool WriteBorders(const std::string& path, const std::vector<Picture>& pictures) {
  std::ofstream file(path, std::ios::trunc);
  file << "{";
  const char* separator = "\n";
  for (const Picture& p : pictures) {
    // Zero means the picture is not sliced; leaving the separator untouched here keeps commas only
    // between written entries.
    if (p.border <= 0) continue;
    file << separator << "  \"" << p.name << "\": {\"border\": [" << p.border << ", " << p.border
         << ", " << p.border << ", " << p.border << "]}";
    separator = ",\n";
  }
  file << "\n}\n";
  if (!file) std::cerr << "gen_assets: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

}  // namespace

bool WriteSprites(const std::string& dir) {
  const std::vector<Picture> pictures = AllPictures();
  bool ok = true;
  for (const Picture& p : pictures) {
    // The save stands left of && so that an earlier failure cannot skip it.
    ok = p.draw().SavePng(dir + "/" + p.name + ".png", p.dither) && ok;
  }
  return WriteBorders(dir + "/sprites.json", pictures) && ok;
}

}  // namespace gen
