#include "game/audio/PhoneCues.h"

#include "engine/core/PlatformServices.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Storage.h"

bool PhoneCues::canVibrate() {
  const engine::PlatformServices* platform = engine::InstalledPlatform();
  return platform && platform->canVibrate();
}

bool PhoneCues::vibrationOn() {
  return Storage::Prefs().GetInt(kVibrationKey, 1) != 0;
}

void PhoneCues::Vibrate(int milliseconds) {
  if (!canVibrate() || !vibrationOn()) return;
  engine::InstalledPlatform()->Vibrate(milliseconds);
}

void PhoneCues::Merged() {
  Vibrate(kMergeMs);
}

void PhoneCues::LevelUp() {
  Vibrate(kLevelUpMs);
}

void PhoneCues::GameEnded() {
  Vibrate(kGameEndMs);
}

void PhoneCues::KeepScreenOn(bool on) {
  if (on == screenOn_) return;
  screenOn_ = on;
  if (engine::PlatformServices* platform = engine::InstalledPlatform()) platform->KeepScreenOn(on);
}
