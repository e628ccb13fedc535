#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// One playing effect: starts its clip, ages on game time, and removes its
// object after twice the clip's length.
class sfxCtrl : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> sfx;
  float totalTime = 0;
  float curTime = 0;
  bool isPause = false;
  engine::AudioSource* AS = nullptr;

  void FirstFrame() override;
  void FrameUpdate() override;
  void PauseSfx();
  void ResumeSfx();

 private:
  void End();
};
