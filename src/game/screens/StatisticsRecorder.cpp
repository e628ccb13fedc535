/*
 * Passes the board's events on to Statistics. Wake subscribes and keeps the handles, and Destroyed
 * uses them to remove just these two handlers.
 */
#include "game/screens/StatisticsRecorder.h"

#include "game/data/Statistics.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UIManager.h"

void StatisticsRecorder::Wake() {
  if (!game) return;
  mergedSub_ = game->onMerged.Subscribe([](const Game::MergeReport& report) {
    Statistics::RecordMerge(report.chainLength, report.level);
  });
  finishedSub_ = game->onFinished.Subscribe([] {
    const UIManager* ui = UIManager::selfInstance;
    // The final score is read from the game panel when the event fires; without a manager or game
    // panel the game is not recorded.
    if (ui && ui->gamePanel) Statistics::RecordGame(ui->gamePanel->targetScore);
  });
}

void StatisticsRecorder::Destroyed() {
  if (!game) return;
  game->onMerged.Unsubscribe(mergedSub_);
  game->onFinished.Unsubscribe(finishedSub_);
}
