#include "game/data/utils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <concepts>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Storage.h"

namespace {
constexpr int kJpegQuality = 75;

// Until the backend can read its pixels back, a capture comes out empty.
template <class B>
std::vector<uint8_t> ReadPixels(B& backend, int x, int y, int width, int height) {
  if constexpr (requires {
                  {
                    backend.ReadPixels(x, y, width, height)
                    } -> std::convertible_to<std::vector<uint8_t>>;
                }) {
    return backend.ReadPixels(x, y, width, height);
  } else {
    engine::Log::Error("utils: this backend cannot read the drawn canvas");
    return {};
  }
}

// Writes beside the target, then renames over it: a failed write keeps the old file.
bool ReplaceFile(const std::string& filePath,
                 const std::function<bool(const std::string&)>& write) {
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
  if (!nowRand) setRandomSeed(randomSend);
  int v = nowRand->Range(23, 16777215);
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
  return folder.string() + (abPath.empty() ? "/CacheData" : abPath);
}

engine::Vec2 utils::xAxleDTV(float degree) {
  const double theta = degree * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta))};
}

utils::Image utils::CaptureScreenshot(const engine::Rect& area) {
  Image image;
  if (!engine::Engine::Exists()) return image;
  const int x = static_cast<int>(area.min.x), y = static_cast<int>(area.min.y);
  const int width = static_cast<int>(area.size().x), height = static_cast<int>(area.size().y);
  if (width <= 0 || height <= 0) return image;
  std::vector<uint8_t> pixels = ReadPixels(engine::Engine::Get().backend(), x, y, width, height);
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return image;
  image.width = width;
  image.height = height;
  image.rgba = std::move(pixels);
  return image;
}

bool utils::SaveTexture(const std::string& filePath, const Image& image) {
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    engine::Log::Error("utils: no picture to save to " + filePath);
    return false;
  }
  IMG_Init(IMG_INIT_JPG);
  return ReplaceFile(filePath, [&](const std::string& temp) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SaveJPG(surface, temp.c_str(), kJpegQuality) == 0;
    if (!ok) engine::Log::Error("utils: cannot write " + filePath + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
  });
}

bool utils::SaveTxt(const std::string& filePath, const std::string& src) {
  return ReplaceFile(filePath, [&](const std::string& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << src;
    out.close();
    if (!out) engine::Log::Error("utils: cannot write " + filePath);
    return static_cast<bool>(out);
  });
}
