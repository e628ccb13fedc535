/*
 * Reads the panel and the board at the moment of each call and stores no values, so a save gets
 * the current state. Without a board the sizes are 0 and a cell's level is -1.
 */
#include "game/screens/GamePanelSnapshot.h"

#include "game/board/Game.h"
#include "game/screens/GamePanel.h"

bool GamePanelSnapshot::GameScreenShown() const {
  return panel_.isActive();
}

bool GamePanelSnapshot::BoardExists() const {
  return Game::main != nullptr;
}

int64_t GamePanelSnapshot::Score() const {
  // The target, not the shown score, so points still being counted up are included.
  return panel_.targetScore;
}

float GamePanelSnapshot::PlayTime() const {
  return panel_.costTim;
}

int GamePanelSnapshot::Columns() const {
  return Game::main ? Game::main->cellSizeX : 0;
}

int GamePanelSnapshot::Rows() const {
  return Game::main ? Game::main->cellSizeY : 0;
}

int GamePanelSnapshot::LevelAt(int x, int y) const {
  return Game::main ? Game::main->LevelAt(x, y) : -1;
}
