#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

// Resource names: piece templates, sound effects, and the level colours.
class Res {
 public:
  static inline const std::string GAME_DOT = "prefabs/dot";
  static inline const std::string GAME_LINE = "prefabs/line";
  static inline const std::string DATA_LOCALIZATION = "binaryData/localization";

  static inline const std::string SFX_BTN = "btn";
  static inline const std::string SFX_DOT_HEAD = "p";
  static inline const std::string SFX_PAGE_FLIP = "pageflip";
  static inline const std::string SFX_NEW_LEVEL = "newlevel";
  static inline const std::string SFX_PAGE_FLIP_MORE = "pageflip_more";
  static inline const std::string SFX_SCORE = "sfx_score";
  static inline const std::string SFX_LEVEL_COMPLETE = "levelcomplete";
  static inline const std::string SFX_CAMERA = "camera";

  static constexpr int kLevelColorCount = 15;
  // Disc colour of level L is entry L mod 15.
  static constexpr std::array<engine::Color, kLevelColorCount> LevelColor = {
      engine::Color::Rgb255(211, 80, 88),   engine::Color::Rgb255(245, 176, 55),
      engine::Color::Rgb255(49, 161, 207),  engine::Color::Rgb255(151, 179, 69),
      engine::Color::Rgb255(176, 119, 100), engine::Color::Rgb255(117, 196, 175),
      engine::Color::Rgb255(120, 100, 172), engine::Color::Rgb255(198, 33, 39),
      engine::Color::Rgb255(246, 142, 47),  engine::Color::Rgb255(20, 100, 169),
      engine::Color::Rgb255(9, 115, 119),   engine::Color::Rgb255(108, 55, 37),
      engine::Color::Rgb255(41, 63, 101),   engine::Color::Rgb255(84, 33, 131),
      engine::Color::Rgb255(0, 0, 0)};

  // The colour of a level; negative levels wrap the same way.
  static engine::Color ColorOfLevel(int level);
  // A deep shade of the level's colour: the outline that keeps light type readable on it.
  static engine::Color ShadeOfLevel(int level);
  // The note a chain of `dots` dots plays after growing or shrinking to that length.
  static std::string ChainNote(int dots);
};
