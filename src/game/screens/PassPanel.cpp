/*
 * Presents the end of a game. When the game panel was the one just left, Shown calls ShowResult,
 * which updates the record, saves, and starts the CountUp routine; the routine raises the number
 * on screen, reveals the title and at last clears isEnd. Until then isEnd makes the close, go-on
 * and sound buttons return at once.
 */
#include "game/screens/PassPanel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/TextFormat.h"
#include "game/screens/UIManager.h"

namespace {
GamePanel* Game() {
  return UIManager::selfInstance ? UIManager::selfInstance->gamePanel : nullptr;
}
}  // namespace

void PassPanel::FirstFrame() {
  ShowSoundFaces();
}

void PassPanel::Shown() {
  BasePanel::Shown();
  // The switch may have been flipped on another panel since these faces were set.
  ShowSoundFaces();
  GamePanel* game = Game();
  const int64_t finalScore = game ? game->targetScore : 0;
  // Coming back from another panel, such as the settings, must not count the score or judge the
  // record again.
  if (game && UIManager::selfInstance->prePanel == game) ShowResult(finalScore);
  SubscribeBackKey([this] { OnBackKeyEvent(); });
}

void PassPanel::ShowResult(int64_t finalScore) {
  GameUser& user = GameUser::Instance();
  // Read before the record is overwritten, or the comparison for isNewBest_ would come out false
  // every time.
  const int64_t best = user.bestRecord;
  if (labTitle) labTitle->text = kTitle;
  if (finalScore > best) user.bestRecord = finalScore;
  // A first game of nothing sets no record worth a word.
  isNewBest_ = finalScore > best && finalScore > 0;
  if (newBest) newBest->SetActive(false);
  if (labBest) {
    labBest->text = kBestPrefix + TextFormat::N0(std::max(finalScore, best));
    labBest->object().SetActive(true);
  }
  isEnd = true;
  if (labTitle) labTitle->object().SetActive(false);
  // Cleared before Save, so what is stored holds the new record and no finished game to resume.
  user.ClearLastGameData();
  GameUser::Save();
  // A count still running would write to the same label as the new one.
  if (countRoutine_) StopRoutine(countRoutine_);
  countRoutine_ = StartRoutine(CountUp());
  GamePanel::WriteLevel(0);
  GamePanel* game = Game();
  game->a = 0;
  game->b = 0;
}

engine::Routine PassPanel::CountUp() {
  AudioSystem::PlayOneShotEffect(Res::SFX_LEVEL_COMPLETE);
  if (labNow) labNow->text = "0";
  GamePanel* game = Game();
  // Taken before the first wait, so a later change of targetScore does not alter the count.
  const int64_t finalScore = game ? game->targetScore : 0;
  co_await engine::WaitSeconds{kCountDelaySeconds};
  AudioSystem::PlayOneShotEffect(Res::SFX_SCORE);
  for (int step = 0; step <= kCountSteps; ++step) {
    // Multiplying before dividing keeps the fraction until the cast: a score of 100 shows 1 at
    // step 1, 50 at step 30 and 100 at step 60.
    const double shown = static_cast<double>(finalScore * step) / kCountSteps;
    if (labNow) labNow->text = TextFormat::N0(static_cast<int64_t>(shown));
    co_await engine::EndOfFrame{};
  }
  if (labNow) labNow->text = TextFormat::N0(finalScore);
  if (labTitle) labTitle->object().SetActive(true);
  if (newBest) newBest->SetActive(isNewBest_);
  co_await engine::WaitSeconds{kTitleDelaySeconds};
  isEnd = false;
}

void PassPanel::Hidden() {
  BasePanel::Hidden();
  UnsubscribeBackKey();
}

void PassPanel::OnClose() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  UIManager* manager = UIManager::selfInstance;
  if (manager && manager->menuPanel) NextPanel(&manager->menuPanel->object());
}

void PassPanel::OnGoOn() {
  if (isEnd) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  GamePanel* game = Game();
  if (!game) return;
  NextPanel(&game->object());
  game->a = 0;
  game->b = 0;
}

void PassPanel::OnSoundSwitch(bool isOpen) {
  if (isEnd) return;
  AudioSystem::SwitchSound(isOpen);
  ShowSoundFaces();
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
}

void PassPanel::ShowSoundFaces() {
  const bool on = AudioSystem::isSound;
  if (soundOn) soundOn->SetActive(on);
  if (soundOff) soundOff->SetActive(!on);
}
