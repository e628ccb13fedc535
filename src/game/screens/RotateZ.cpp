#include "game/screens/RotateZ.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"

void RotateZ::Shown() {
  if (randomDirect) rotateRight = engine::Engine::Get().random().value() > 0.5f ? -1 : 1;
}

void RotateZ::FrameUpdate() {
  // The rectangle's rotation runs counter-clockwise, so a clockwise turn subtracts;
  // kept within one turn so a long spin keeps its precision.
  const float step =
      engine::Engine::Get().time().deltaTime() * speed * static_cast<float>(rotateRight);
  rect().rotation = std::fmod(rect().rotation - step, 360.f);
}
