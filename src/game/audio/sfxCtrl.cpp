/*
 * Plays its clip once the first frame comes, counts its age, then takes its object off
 * AudioSystem's list and destroys it.
 */
#include "game/audio/sfxCtrl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/Engine.h"
#include "game/audio/AudioSystem.h"

void sfxCtrl::FirstFrame() {
  if (!sfx) {
    End();
    return;
  }
  AS = &object().AddComponent<engine::AudioSource>();
  AS->clip = sfx;
  // A clip of 1.5 seconds keeps its object for 3.
  totalTime = sfx->length() + sfx->length();
  AS->Play();
  if (isPause) AS->Pause();  // paused before it ever started
}

void sfxCtrl::FrameUpdate() {
  // Paused time does not count towards the effect's age.
  if (isPause || !AS) return;
  curTime += engine::Engine::Get().time().deltaTime();
  if (curTime >= totalTime) End();
}

void sfxCtrl::PauseSfx() {
  if (isPause) return;
  if (AS) AS->Pause();
  isPause = true;
}

void sfxCtrl::ResumeSfx() {
  if (!isPause) return;
  if (AS) AS->Resume();
  isPause = false;
}

void sfxCtrl::End() {
  AudioSystem::RemoveEffect(&object());
  engine::Engine::Get().Destroy(object());
}
