/*
 * Gathers static helpers for time, random numbers, paths, screen capture and file saving. The
 * random helpers share one generator and a record of the numbers drawn, both reset by
 * setRandomSeed. CaptureScreenshot yields an Image that SaveTexture can encode, and both save
 * functions write through ReplaceFile, which puts the finished file in place with a rename.
 */
#include "game/data/utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <system_error>

#include "engine/core/Backend.h"
#include "engine/core/PictureFile.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Storage.h"

namespace {
constexpr int kJpegQuality = 75;

// Writes beside the target, then renames over it: a failed write keeps the old file.
bool ReplaceFile(const std::string& filePath,
                 const std::function<bool(const std::string&)>& write) {
  // Staying in the same folder keeps both names on one file system, which a plain rename needs.
  const std::string temp = filePath + ".part";
  std::error_code ec;
  if (!write(temp)) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, filePath, ec);
  if (ec) {
    engine::Log::Error("utils: cannot replace " + filePath + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}
}  // namespace

int utils::CurrentSeconds() {
  if (engine::Engine::Exists()) return CurrentSeconds(engine::Engine::Get().clock().UtcNow());
  using namespace std::chrono;
  const double now = duration<double>(system_clock::now().time_since_epoch()).count();
  return CurrentSeconds(engine::DateTime::FromUnixSeconds(now));
}

int utils::CurrentSeconds(const engine::DateTime& utc) {
  const double seconds = std::trunc(utc.ToUnixSeconds());
  // Clamped before the cast, because converting an out-of-range double to int is undefined:
  // 2147483648.0 gives 2147483647.
  if (seconds >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (seconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(seconds);
}

void utils::setRandomSeed(int send) {
  randomSend = send;
  nowRand.emplace();
  nowRand->InitState(send);
  alreadyUse.clear();
}

int utils::getRandomBySeed() {
  // Drawing before any seed was set starts from randomSend, which is 0 by default.
  if (!nowRand) setRandomSeed(randomSend);
  int v = nowRand->Range(23, 16777215);
  // On a repeat the generator is reseeded from its own next number and drawn again. alreadyUse is
  // kept, so numbers stay unique across these reseeds.
  while (alreadyUse.count(v)) {
    randomSend = nowRand->Range(0, std::numeric_limits<int>::max()) + 1;
    nowRand.emplace();
    nowRand->InitState(randomSend);
    v = nowRand->Range(23, 16777215);
  }
  randomSend = v;
  alreadyUse[v] = true;
  return v;
}

std::string utils::GetWritablePath(const std::string& abPath) {
  // The folder the settings live in, which the program may have moved from the default.
  const engine::Prefs& prefs = Storage::Prefs();
  const std::filesystem::path folder =
      prefs.InMemory() ? engine::Prefs::DefaultFolder() : prefs.FilePath().parent_path();
  // abPath is appended as it is, so it must bring its own leading separator, as in "/a.txt".
  return folder.string() + (abPath.empty() ? "/CacheData" : abPath);
}

engine::Vec2 utils::xAxleDTV(float degree) {
  // The result is a unit vector: 0 degrees gives (1, 0), 90 degrees about (0, 1).
  const double theta = degree * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta))};
}

utils::Image utils::CaptureScreenshot(const engine::Rect& area) {
  Image image;
  if (!engine::Engine::Exists()) return image;
  engine::Engine& engine = engine::Engine::Get();
  engine::Backend* screen = &engine.backend();
  // Draws the current scene once more, keeping the frame before it is shown.
  screen->RequestCapture();
  screen->Draw(engine);
  if (!screen->hasCapture()) {
    engine::Log::Error("utils: nothing is drawn here to capture");
    return image;
  }
  const engine::Vec2 size = screen->screenSize();
  const int screenHeight = static_cast<int>(size.y);
  // Edges are rounded outward and clamped to the screen, so partly covered pixels count: x from
  // 10.2 to 20.5 gives columns 10 to 20, a width of 11.
  const int left = std::max(0, static_cast<int>(std::floor(area.min.x)));
  const int bottom = std::max(0, static_cast<int>(std::floor(area.min.y)));
  const int right = std::min(static_cast<int>(size.x), static_cast<int>(std::ceil(area.max.x)));
  const int top = std::min(screenHeight, static_cast<int>(std::ceil(area.max.y)));
  if (right <= left || top <= bottom) return image;
  image.width = right - left;
  image.height = top - bottom;
  image.rgba.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  // Captured rows count from the top while the area counts from the bottom: on a screen 100 pixels
  // high, bottom 20 and top 50 read rows 50 to 79.
  for (int row = screenHeight - top; row < screenHeight - bottom; ++row)
    for (int x = left; x < right; ++x) {
      const engine::Backend::Rgba c = screen->CapturedRgba(x, row);
      image.rgba.insert(image.rgba.end(), c.begin(), c.end());
    }
  return image;
}

bool utils::SaveTexture(const std::string& filePath, const Image& image) {
  // The buffer must hold exactly 4 bytes per pixel of the stated size. The cast comes first so
  // that the product is computed as size_t, not int.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    engine::Log::Error("utils: no picture to save to " + filePath);
    return false;
  }
  return ReplaceFile(filePath, [&](const std::string& temp) {
    std::string why;
    const bool ok =
        engine::WriteJpeg(temp, image.width, image.height, image.rgba, kJpegQuality, why);
    if (!ok) engine::Log::Error("utils: cannot write " + filePath + ": " + why);
    return ok;
  });
}

bool utils::SaveTxt(const std::string& filePath, const std::string& src) {
  return ReplaceFile(filePath, [&](const std::string& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << src;
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // before ReplaceFile renames.
    out.close();
    if (!out) engine::Log::Error("utils: cannot write " + filePath);
    return static_cast<bool>(out);
  });
}
