/*
 * Picks colours by level and note names by chain length, wrapping both into fixed ranges.
 */
#include "game/data/Res.h"

engine::Color Res::ShadeOfLevel(int level) {
  constexpr float kShade = 0.32f;
  const engine::Color c = ColorOfLevel(level);
  return {c.r * kShade, c.g * kShade, c.b * kShade, 1};
}

engine::Color Res::ColorOfLevel(int level) {
  // The C++ remainder keeps the sign: level -1 gives -1, and adding 15 makes it entry 14.
  const int entry = ((level % kLevelColorCount) + kLevelColorCount) % kLevelColorCount;
  return LevelColor[static_cast<size_t>(entry)];
}

std::string Res::ChainNote(int dots) {
  // 13 dots give p14, and 14 wrap round to p1.
  const int number = ((dots % 14) + 14) % 14 + 1;
  return SFX_DOT_HEAD + std::to_string(number);
}
