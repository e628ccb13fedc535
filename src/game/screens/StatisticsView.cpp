/*
 * Fills the statistics labels from a fresh load each time it is shown. With ownsBackKey set it
 * also subscribes Close to the back key, and Hidden takes that subscription away again.
 */
#include "game/screens/StatisticsView.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/data/Statistics.h"
#include "game/screens/KeyBoardListener.h"
#include "game/screens/TextFormat.h"
#include "game/screens/UIManager.h"

namespace {
void Set(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}
KeyBoardListener* BackKeys() {
  return UIManager::selfInstance ? UIManager::selfInstance->kbl : nullptr;
}
}  // namespace

void StatisticsView::Shown() {
  Fill();
  if (KeyBoardListener* kbl = BackKeys(); kbl && ownsBackKey)
    backSub_ = kbl->onBackKeyEvent.Subscribe([this] { Close(); });
}

void StatisticsView::Hidden() {
  // A handle of 0 means nothing is subscribed. Testing the handle rather than ownsBackKey removes
  // the handler even if the flag changed while the view was open.
  if (KeyBoardListener* kbl = BackKeys(); kbl && backSub_) kbl->onBackKeyEvent.Unsubscribe(backSub_);
  backSub_ = 0;
  OverlayScreen::Hidden();
}

void StatisticsView::Fill() {
  const Statistics s = Statistics::Load();
  Set(labGames, TextFormat::N0(s.gamesPlayed));
  Set(labBest, TextFormat::N0(s.BestScore()));
  Set(labAverage, TextFormat::N0(s.AverageScore()));
  Set(labHighest, s.HighestDot());
  Set(labLongest, TextFormat::N0(s.longestChain));
  Set(labMerges, TextFormat::N0(s.merges));
}
