/*
 * Passes the game's vibration cues and its screen-on request to the installed platform services.
 */
#include "game/audio/PhoneCues.h"

#include "engine/core/PlatformServices.h"
#include "game/data/PlayerSettings.h"

void PhoneCues::Vibrate(int milliseconds) {
  engine::PlatformServices* platform = engine::InstalledPlatform();
  // Without a platform, or with either vibration condition off, the cue is simply dropped.
  if (platform && PlayerSettings::canVibrate && PlayerSettings::Vibration())
    platform->Vibrate(milliseconds);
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
