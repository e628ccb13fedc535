#pragma once
#include "game/data/GameUser.h"

class GamePanel;

// What the saved game reads from the running game: the game screen and its board.
class GamePanelSnapshot : public GameUser::SnapshotSource {
 public:
  explicit GamePanelSnapshot(const GamePanel& panel) : panel_(panel) {}

  bool GameScreenShown() const override;
  bool BoardExists() const override;
  int64_t Score() const override;
  float PlayTime() const override;
  int Columns() const override;
  int Rows() const override;
  int LevelAt(int x, int y) const override;

 private:
  const GamePanel& panel_;
};
