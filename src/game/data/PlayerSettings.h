#pragma once
#include <string>

// The player's own switches beyond the sound, each an integer in the preference store
// (1 on, 0 off). Anything else stored there reads as the default.
class PlayerSettings {
 public:
  static inline const char* const kVibrationKey = "Vibration";         // default on
  static inline const char* const kColourMarksKey = "ColourMarks";  // default off
  static inline const char* const kReduceMotionKey = "ReduceMotion";   // default off

  // Whether this platform can vibrate: the settings show the vibration row only then.
  // False on the desktop; the browser platform sets it when the page can vibrate.
  static inline bool canVibrate = false;

  static bool Vibration();
  static bool ColourMarks();
  static bool ReduceMotion();
  static void SetVibration(bool on);
  static void SetColourMarks(bool on);
  static void SetReduceMotion(bool on);

 private:
  static bool Read(const char* key, bool def);
  static void Write(const char* key, bool on);
};
