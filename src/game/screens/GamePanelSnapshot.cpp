#include "game/screens/GamePanelSnapshot.h"

#include "game/screens/GamePanel.h"

#if __has_include("game/board/Game.h")
#include "game/board/Game.h"
#define HEXDOTS_HAS_BOARD 1
#endif

bool GamePanelSnapshot::GameScreenShown() const {
  return panel_.isActive();
}

int64_t GamePanelSnapshot::Score() const {
  return panel_.targetScore;
}

float GamePanelSnapshot::PlayTime() const {
  return panel_.costTim;
}

#ifdef HEXDOTS_HAS_BOARD
bool GamePanelSnapshot::BoardExists() const {
  return Game::main != nullptr;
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
#else
bool GamePanelSnapshot::BoardExists() const {
  return false;
}
int GamePanelSnapshot::Columns() const {
  return 0;
}
int GamePanelSnapshot::Rows() const {
  return 0;
}
int GamePanelSnapshot::LevelAt(int, int) const {
  return -1;
}
#endif
