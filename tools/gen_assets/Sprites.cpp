#include "Sprites.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "Picture.h"
#include "Webp.h"

namespace gen {

namespace {

std::vector<Picture> AllPictures() {
  // The backgrounds first: they take longest to write, so they start at once.
  std::vector<Picture> all = BackgroundPictures();
  for (auto group : {ShapePictures(), IconPictures(), PromoPictures(), AdPictures()}) {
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

// Writes <stem>.png or <stem>.webp, whichever is smaller, and removes the other one a former
// run may have left: the game takes the WebP when there is one.
bool SaveSmallest(const Picture& picture, const std::string& stem) {
  const Canvas canvas = picture.draw();
  const std::string png = stem + ".png", webp = stem + ".webp";
  if (!canvas.SavePng(png, picture.dither)) return false;
  const std::string packed =
      LosslessWebp(canvas.Rgba(picture.dither), canvas.Width(), canvas.Height());
  std::error_code unknown;
  if (packed.empty() || packed.size() >= std::filesystem::file_size(png, unknown)) {
    std::filesystem::remove(webp, unknown);
    return true;
  }
  std::ofstream file(webp, std::ios::binary | std::ios::trunc);
  file.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  if (!file) {
    std::cerr << "gen_assets: cannot write " << webp << "\n";
    return false;
  }
  return std::filesystem::remove(png, unknown);
}

}  // namespace

bool WriteSprites(const std::string& dir) {
  const std::vector<Picture> pictures = AllPictures();
  // The smallest file of a background takes seconds, so pictures are drawn and written side by
  // side; each is independent of the others.
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto work = [&] {
    for (size_t i; (i = next++) < pictures.size();) {
      const Picture& p = pictures[i];
      if (!SaveSmallest(p, dir + "/" + p.name)) ok = false;
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  return WriteBorders(dir + "/sprites.json", pictures) && ok;
}

bool WriteIcon(const std::string& file) {
  for (const Picture& p : ShapePictures())
    if (p.name == "disc") return p.draw().SavePng(file, p.dither);
  std::cerr << "gen_assets: no picture for the icon\n";
  return false;
}

}  // namespace gen
