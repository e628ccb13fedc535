/*
 * Maps the player's on/off switches to integers in the preference store through one shared Read
 * and Write, keeping no copy here.
 */
#include "game/data/PlayerSettings.h"

#include "engine/prefs/Prefs.h"
#include "game/data/Storage.h"

bool PlayerSettings::Read(const char* key, bool def) {
  const int stored = Storage::Prefs().GetInt(key, def ? 1 : 0);
  // The default also replaces an unexpected number: a stored 2 makes Vibration() true but
  // ColourMarks() false.
  if (stored == 0 || stored == 1) return stored == 1;
  return def;
}

void PlayerSettings::Write(const char* key, bool on) {
  Storage::Prefs().SetInt(key, on ? 1 : 0);
}

bool PlayerSettings::Vibration() {
  return Read(kVibrationKey, true);
}
bool PlayerSettings::ColourMarks() {
  return Read(kColourMarksKey, false);
}
bool PlayerSettings::ReduceMotion() {
  return Read(kReduceMotionKey, false);
}
void PlayerSettings::SetVibration(bool on) {
  Write(kVibrationKey, on);
}
void PlayerSettings::SetColourMarks(bool on) {
  Write(kColourMarksKey, on);
}
void PlayerSettings::SetReduceMotion(bool on) {
  Write(kReduceMotionKey, on);
}
