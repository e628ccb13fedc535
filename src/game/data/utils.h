#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"

// Small utilities. Only CurrentSeconds is used by the game.
class utils {
 public:
  // 32-bit RGBA pixels, top row first.
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
  };

  static inline int randomSend = 0;
  static inline std::optional<engine::Random> nowRand;
  static inline std::map<int, bool> alreadyUse;

  // Whole seconds since 1970-01-01 00:00:00 UTC, cut toward zero.
  static int CurrentSeconds();
  static int CurrentSeconds(const engine::DateTime& utc);

  static void setRandomSeed(int send);
  // A number in [23, 16777215) not drawn before since the last setRandomSeed.
  static int getRandomBySeed();

  // The settings folder followed by `abPath` ("/CacheData" when empty).
  static std::string GetWritablePath(const std::string& abPath);
  static engine::Vec2 xAxleDTV(float degree);

  // The drawn screen inside `area` (pixels, origin at the bottom-left); empty
  // where nothing is drawn (the null backend).
  static Image CaptureScreenshot(const engine::Rect& area);
  // Replace the file at `filePath` with the image as JPEG / with the text.
  static bool SaveTexture(const std::string& filePath, const Image& image);
  static bool SaveTxt(const std::string& filePath, const std::string& src);
};
