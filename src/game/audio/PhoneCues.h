#pragma once

// The game's cues beside its sounds, where the platform has them: a short vibration on a merge, a
// longer one on a level-up and at the game's end (while the settings' vibration switch is on, as
// it is by default), and the screen kept on while a game runs.
class PhoneCues {
 public:
  static constexpr int kMergeMs = 20;
  static constexpr int kLevelUpMs = 80;
  static constexpr int kGameEndMs = 160;

  static void Merged();
  static void LevelUp();
  static void GameEnded();
  // Asked every frame of the game screen: the platform hears only the changes.
  static void KeepScreenOn(bool on);

 private:
  static void Vibrate(int milliseconds);
  static inline bool screenOn_ = false;
};
