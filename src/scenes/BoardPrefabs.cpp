#include "scenes/BoardPrefabs.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "game/board/Game.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "game/pieces/TouchBase.h"

void RegisterBoardPrefabs(engine::Templates& /*templates*/) {}

Game& BuildBoardObjects(engine::SceneObject& parent, engine::Text* /*preview*/) {
  auto board = engine::SceneObject::Create("board");
  board->AddComponent<TouchBase>();
  Game& game = board->AddComponent<Game>();
  parent.AddChild(board);
  return game;
}
