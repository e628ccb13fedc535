#include "game/data/InitScript.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"

// The screen manager owns the re-seed; until it is part of the build the engine's
// own fresh seed stands in for it.
#if __has_include("game/screens/UIManager.h")
#include "game/screens/UIManager.h"
#define HEXDOTS_HAS_UIMANAGER 1
#endif

void InitScript::InitAll() {
  if (alreadyInited) return;
  alreadyInited = true;
  if (!engine::Engine::Exists()) {
    engine::Log::Error("InitScript: start-up needs a running engine");
    alreadyInited = false;
    return;
  }
  engine::Engine& engine = engine::Engine::Get();
  engine.input().multiTouchEnabled = false;
  engine.time().setTargetFrameRate(60);
  ReseedRandom();
  // The store key must be in place before the sound switch and the profile are read.
  Storage::Init(build::kSigningText);
  AudioSystem::Init();
  GameUser::ReadFromLocal();
}

void InitScript::ReseedRandom() {
#ifdef HEXDOTS_HAS_UIMANAGER
  UIManager::UpdateRandomState(-1);
#else
  engine::Random& random = engine::Engine::Get().random();
  random.InitState(random.FreshSeed());
#endif
}
