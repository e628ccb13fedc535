/*
 * Publishes the live manager through selfInstance and keeps the engine's random generator freshly
 * seeded.
 */
#include "game/screens/UIManager.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/core/Guid.h"
#include "game/data/InitScript.h"

void UIManager::UpdateRandomState(int32_t seed) {
  if (seed == -1) seed = FreshSeed();
  engine::Engine::Get().random().InitState(seed);
}

int32_t UIManager::FreshSeed() {
  engine::Engine& engine = engine::Engine::Get();
  // The GUID is drawn from the generator being re-seeded, so the clock part adds variation from
  // outside it.
  const int32_t hash = engine::Guid::NewGuid(engine.random()).Hash();
  // Unsigned arithmetic: the magnitude of the lowest hash wraps instead of overflowing.
  const uint32_t magnitude =
      hash < 0 ? 0u - static_cast<uint32_t>(hash) : static_cast<uint32_t>(hash);
  const int64_t ticks = engine.clock().Now().ticks;
  // Ranges from 0 to 9999: a remainder of 123456 ticks gives 1234.
  const uint32_t clockPart = static_cast<uint32_t>((ticks % 1'000'000) / 100);
  return static_cast<int32_t>(magnitude + clockPart);
}

UIManager::~UIManager() {
  // Clears the pointer only if it is still this manager's, so one that woke later stays reachable.
  if (selfInstance == this) selfInstance = nullptr;
}

void UIManager::Wake() {
  // Start-up runs before selfInstance is set, so InitAll cannot reach this manager through it.
  InitScript::InitAll();
  selfInstance = this;
}

void UIManager::FrameUpdate() {
  resetRandomTim += engine::Engine::Get().time().deltaTime();
  if (resetRandomTim >= kReseedSeconds) {
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
}

void UIManager::Destroyed() {
  if (selfInstance == this) selfInstance = nullptr;
}
