/*
 * Copies the global sound flag onto two faces each frame, one directly and one inverted; either
 * pointer may be null.
 */
#include "scenes/SoundFaces.h"

#include "engine/core/SceneObject.h"
#include "game/audio/AudioSystem.h"

void SoundFaces::FrameUpdate() {
  if (soundOn) soundOn->SetActive(AudioSystem::isSound);
  if (soundOff) soundOff->SetActive(!AudioSystem::isSound);
}
