/*
 * Stretches a bar between two points: InvokeUpdate places the piece at its first end and gives the
 * bar the length and angle needed to reach targetPos. Shown and Hidden start and stop these
 * updates through the board.
 */
#include "game/pieces/Line.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/board/Game.h"
#include "game/data/Res.h"

using engine::Vec2;

Line::Line() {
  linkDots.reserve(2);
}

void Line::UpdateNumLevel(int newNumLevel) {
  numberLevel = newNumLevel;
  if (baseLineImg) baseLineImg->color = Res::ColorOfLevel(newNumLevel);
}

void Line::InvokeUpdate(float /*tim*/) {
  if (linkDots.empty() || !baseLineTran) return;
  // With a single end, targetPos is left as it was last set.
  if (linkDots.size() == 2) targetPos = linkDots[1]->anchoredPosition;
  const Vec2 start = linkDots[0]->anchoredPosition;
  rect().anchoredPosition = start;
  const Vec2 v = targetPos - start;
  baseLineTran->SetSize({v.Magnitude(), baseLineTran->size().y});
  // An offset of (3, 4) gives a length of 5 and an angle of about 53.13 degrees.
  baseLineTran->rotation = std::atan2(v.y, v.x) * kDegreesPerRadian;
}

void Line::Clear(bool isRemove) {
  linkDots.clear();
  object().SetActive(false);
  if (isRemove)
    engine::Engine::Get().Destroy(object());
  else if (Game::main)
    Game::main->RecycleLine(this);
}

void Line::Shown() {
  SubscribeToBoard();
}

void Line::Hidden() {
  UnsubscribeFromBoard();
}
