#include "game/data/InitScript.h"

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"
#include "game/screens/UIManager.h"

void InitScript::InitAll() {
  if (alreadyInited) return;
  if (!engine::Engine::Exists()) {
    engine::Log::Error("InitScript: start-up needs a running engine");
    return;
  }
  alreadyInited = true;
  engine::Engine& engine = engine::Engine::Get();
  engine.input().multiTouchEnabled = false;
  engine.time().setTargetFrameRate(60);
  UIManager::UpdateRandomState(-1);
  // The store key must be in place before the sound switch and the profile are read.
  Storage::Init(build::kSigningText);
  AudioSystem::Init();
  GameUser::ReadFromLocal();
}
