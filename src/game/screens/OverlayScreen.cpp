/*
 * Keeps the open state in the object's own active flag, so IsOpen cannot disagree with it; Hidden
 * clears it without the click sound.
 */
#include "game/screens/OverlayScreen.h"

#include "engine/core/SceneObject.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"

void OverlayScreen::Open() {
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  object().SetActive(true);
}

void OverlayScreen::Close() {
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  object().SetActive(false);
}

bool OverlayScreen::IsOpen() const {
  return object().activeSelf();
}

void OverlayScreen::Hidden() {
  object().SetActive(false);
}
