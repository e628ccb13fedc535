/*
 * Polls the back key every frame and raises onBackKeyEvent if it has handlers.
 */
#include "game/screens/KeyBoardListener.h"

#include "engine/Engine.h"

void KeyBoardListener::FrameUpdate() {
  if (engine::Engine::Get().input().backKeyDown() && !onBackKeyEvent.empty())
    onBackKeyEvent.Raise();
}
