#include "scenes/ChainPreview.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"

void ChainPreview::FrameUpdate() {
  Game* game = Game::main;
  const size_t length = game ? game->linkLines.size() : 0;
  // The text changes only when a dot links (a cut-back keeps it), and so does its colour:
  // the dot before the new end holds the level the chain would now merge into.
  if (length > chainLength_ && length >= 2)
    if (auto* dot = game->linkLines[length - 2]->linkDots.front()->object().GetComponent<Dot>())
      level_ = dot->numberLevel1;
  chainLength_ = length;
  const bool showing = length > 0 && label && label->text != " " && !label->text.empty();
  if (!showing) {
    Hide();
    return;
  }
  rect().localScale = {1, 1};
  if (disc) disc->color = Res::ColorOfLevel(level_);
  label->outlineColor = Res::ShadeOfLevel(level_);
  FollowFinger();
}

void ChainPreview::Hide() {
  rect().localScale = {0, 0};
}

// Over the finger's column, kept inside the board's width so it never leaves the screen.
void ChainPreview::FollowFinger() {
  const Game& game = *Game::main;
  const engine::Vec2 finger = game.linkLines.back()->targetPos;
  const engine::Vec2 half = game.rect().size() * 0.5f;
  const float margin = rect().size().x * 0.5f;
  rect().anchoredPosition = {std::clamp(finger.x, -half.x + margin, half.x - margin),
                             half.y + kAboveBoard};
}
