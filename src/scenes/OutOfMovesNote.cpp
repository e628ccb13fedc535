#include "scenes/OutOfMovesNote.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/board/Game.h"

void OutOfMovesNote::Wake() {
  for (engine::Graphic* g : graphics) opacity_.push_back(g->color.a);
  if (game)
    stuckSub_ = game->onStuck.Subscribe([this] {
      age_ = 0;
      Apply();
      object().SetActive(true);
    });
  object().SetActive(false);
}

void OutOfMovesNote::Destroyed() {
  if (game && stuckSub_) game->onStuck.Unsubscribe(stuckSub_);
  stuckSub_ = 0;
}

// It goes with the board, so the next game opens without it.
void OutOfMovesNote::Hidden() {
  object().SetActive(false);
}

void OutOfMovesNote::FrameUpdate() {
  age_ += engine::Engine::Get().time().deltaTime();
  Apply();
  // A board that plays on (a restart under the pulses) is not stuck any more.
  if (game && game->status == Game::PLAYSTATUS::RUN && !game->IsInvoking("GameFinish"))
    object().SetActive(false);
}

void OutOfMovesNote::Apply() {
  const float a = std::clamp(age_ / kFadeInSeconds, 0.f, 1.f);
  for (size_t i = 0; i < graphics.size(); ++i) graphics[i]->color.a = opacity_[i] * a;
}
