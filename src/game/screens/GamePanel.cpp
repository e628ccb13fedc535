/*
 * Runs the game screen: each frame it advances the clock, moves the displayed score towards the
 * real one and derives the level bar from what is displayed. Showing the panel loads score and
 * time from GameUser, and the board then reports points, used helps and the end of the game
 * through the public methods. The help controls move between idle, choosing and remove pending.
 * `isEnd` blocks pause and the helps while the game is paused or finishing, and Game::main's
 * status decides whether time runs.
 */
#include "game/screens/GamePanel.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/PhoneCues.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/data/Storage.h"
#include "game/screens/GamePanelSnapshot.h"
#include "game/screens/PassPanel.h"
#include "game/screens/PausePanel.h"
#include "game/screens/TextFormat.h"
#include "game/screens/UIManager.h"

namespace {
void SetActive(engine::SceneObject* go, bool active) {
  if (go) go->SetActive(active);
}
void SetActive(engine::Component* c, bool active) {
  if (c) c->object().SetActive(active);
}
void PlayButton() {
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
}

// The board's side of the screen; every call tolerates a missing board.
bool BoardRunning() {
  return Game::main && Game::main->status == PLAYSTATUS::RUN;
}
// A missing board counts as stopped here and as not running above, so the clock stands still and
// going to the background saves nothing.
bool BoardStopped() {
  return !Game::main || Game::main->status == PLAYSTATUS::STOP;
}
void SetBoardRunning(bool run) {
  if (Game::main) Game::main->status = run ? PLAYSTATUS::RUN : PLAYSTATUS::STOP;
}
}  // namespace

GamePanel::GamePanel() : snapshot_(std::make_unique<GamePanelSnapshot>(*this)) {}

// Defined here because the header only declares GamePanelSnapshot, and unique_ptr needs the
// complete type to delete it.
GamePanel::~GamePanel() = default;

namespace {
// The counter counts level-ups and is shown with the level after it: it stays
// between none and one below the largest int.
constexpr int kTopLevel = std::numeric_limits<int>::max() - 1;
int SoundLevel(int stored) {
  return std::clamp(stored, 0, kTopLevel);
}
}  // namespace

int GamePanel::ReadLevel() {
  return SoundLevel(Storage::Prefs().GetInt(kLevelKey, 0));
}

void GamePanel::RepairStoredLevel() {
  const int stored = Storage::Prefs().GetInt(kLevelKey, 0);
  if (SoundLevel(stored) == stored) return;
  engine::Log::Error("GamePanel: stored \"Level\" " + std::to_string(stored) +
                     " is out of range; " + std::to_string(SoundLevel(stored)) + " used");
  WriteLevel(SoundLevel(stored));
}

void GamePanel::WriteLevel(int level) {
  Storage::Prefs().SetInt(kLevelKey, level);
}

void GamePanel::Wake() {
  GameUser::SetSnapshotSource(snapshot_.get());
  RepairStoredLevel();
}

void GamePanel::Destroyed() {
  // GameUser holds a plain pointer to `snapshot_`, which dies with this panel, so it must be
  // withdrawn first.
  GameUser::SetSnapshotSource(nullptr);
}

void GamePanel::Shown() {
  // The base call clears `isEnd`; without it a panel left busy would come back with pause and
  // helps blocked.
  BasePanel::Shown();
  SetActive(gameGo, true);
  UpdateLevel();
  UpdateTipStatus0();
  SubscribeBackKey([this] { OnBackKeyEvent(); });
}

void GamePanel::Hidden() {
  BasePanel::Hidden();
  SetActive(gameGo, false);
  UnsubscribeBackKey();
  // FrameUpdate sets this from the board's status, which may still be running when the panel is
  // hidden.
  PhoneCues::KeepScreenOn(false);
}

void GamePanel::UpdateLevel() {
  SetActive(guideHand ? &guideHand->object() : nullptr, false);
  SetActive(txtGuide, false);
  SetActive(labNow, true);
  SetActive(costTimeGo, true);
  const GameUser& user = GameUser::Instance();
  // Both scores start equal, so a resumed score appears at once instead of counting up from zero.
  targetScore = nowScore = user.lastRecord;
  ShowScore();
  costTim = user.lastTime;
  if (labCostTim) labCostTim->text = TextFormat::Clock(costTim);
  GetEp = static_cast<int32_t>(nowScore);
  a = GetEp / kPointsPerLevel;
  // A resumed game does not announce the levels it already had.
  if (a != 0) b = a;
  if (Game::main) Game::main->GameInit();
}

// CountScore must come before UpdateLevelBar, which works on the score just displayed. A level
// gained there reaches the two labels on the next frame, since they are written before the bar is
// updated.
void GamePanel::FrameUpdate() {
  UpdateClock();
  CountScore();
  const int level = ReadLevel();
  if (text1) text1->text = std::to_string(level);
  if (text2) text2->text = std::to_string(level + 1);
  UpdateLevelBar();
  PhoneCues::KeepScreenOn(BoardRunning());
}

void GamePanel::UpdateClock() {
  if (!BoardRunning()) return;
  costTim += engine::Engine::Get().time().deltaTime();
  if (labCostTim) labCostTim->text = TextFormat::Clock(costTim);
}

// Closes a fifth of the gap each frame, cut to a whole number: a gap of 100 moves by 20, the
// remaining 80 by 16. From a gap of 9 the step is 1 or 0, so the score jumps to the target;
// without that, a gap of 4 would give step 0 and never close. Negative gaps work alike.
void GamePanel::CountScore() {
  if (nowScore == targetScore) return;
  const auto step =
      static_cast<int64_t>(static_cast<double>(targetScore - nowScore) * kScoreCountRate);
  if (step >= -1 && step <= 1)
    nowScore = targetScore;
  else
    nowScore += step;
  ShowScore();
}

// The fill is measured from the band of the previous frame, then the band is renewed. With `a` at
// 1 and a score of 4100 the fill is first 1.05; `a` becomes 2, differs from `b`, and the bar is
// emptied for the level-up. The next frame shows 100 of 2000, or 0.05.
void GamePanel::UpdateLevelBar() {
  GetEp = static_cast<int32_t>(nowScore);
  c = static_cast<float>(static_cast<double>(nowScore - static_cast<int64_t>(a) * kPointsPerLevel) /
                         kPointsPerLevel);
  if (fillImage) fillImage->fillAmount = c;
  a = GetEp / kPointsPerLevel;
  if (b == a) return;
  c = 0;
  if (fillImage) fillImage->fillAmount = 0;
  b = a;
  engine::Log::Info("Level Up");
  // A counter at the top stays there rather than overflow.
  if (const int level = ReadLevel(); level < kTopLevel) WriteLevel(level + 1);
  SetActive(levelUp, true);
  PhoneCues::LevelUp();
  Invoke("LevelUpFun", kLevelUpBannerSeconds, [this] { LevelUpFun(); });
}

void GamePanel::LevelUpFun() {
  if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
  SetActive(levelUp, false);
}

void GamePanel::ShowScore() {
  if (labNow) labNow->text = TextFormat::N0(nowScore);
}

// Raises only the target; CountScore brings the display, and with it the level bar, after it over
// the next frames.
void GamePanel::AddScore(int64_t addNum) {
  targetScore += addNum;
}

void GamePanel::UpdateGuideHand(bool isShow, engine::Vec2 newPos) {
  SetActive(guideHand ? &guideHand->object() : nullptr, isShow);
  SetActive(txtGuide, isShow);
  SetActive(labNow, !isShow);
  if (guideHand) guideHand->anchoredPosition = newPos;
}

void GamePanel::GameFinish() {
  // Blocks pause and the helps during the short delay before the result is shown.
  isEnd = true;
  PhoneCues::GameEnded();
  StartRoutine(FinishRoutine());
}

engine::Routine GamePanel::FinishRoutine() {
  co_await engine::WaitSeconds{kFinishDelaySeconds};
  ToPassPanel();
}

void GamePanel::ToPassPanel() {
  // NextPanel ignores a busy panel, so the flag set by GameFinish has to be cleared first.
  isEnd = false;
  UIManager* manager = UIManager::selfInstance;
  if (!manager || !manager->passPanel) return;
  // A game that ends while paused would leave the pause panel over the result, then the menu.
  if (manager->pausePanel) manager->pausePanel->object().SetActive(false);
  NextPanel(&manager->passPanel->object());
}

// A remove is counted when the board reports it done, or in OnCancel, and not when OnRemove merely
// arms it.
void GamePanel::FinishRemove() {
  UpdateTipCounts();
  UpdateTipStatus0();
}

void GamePanel::UpdateTipCounts() {
  GameUser& user = GameUser::Instance();
  const std::string today = engine::Engine::Get().clock().UtcNow().LongDate();
  if (user.dateStr != today) user.dateStr = today;
  ++user.lastTipTimes;
  user.SaveLastGameData();
}

void GamePanel::UpdateTipStatus0() {
  SetActive(tipImg, true);
  SetActive(lightGo, false);
  SetActive(removeGo, false);
  SetActive(undoGo, false);
  SetActive(cancelGo, false);
}

void GamePanel::UpdateTipStatus1() {
  SetActive(tipImg, false);
  SetActive(lightGo, true);
  SetActive(removeGo, true);
  SetActive(undoGo, true);
  SetActive(cancelGo, false);
}

void GamePanel::UpdateTipStatus2() {
  SetActive(tipImg, false);
  SetActive(lightGo, false);
  SetActive(removeGo, false);
  SetActive(undoGo, false);
  SetActive(cancelGo, true);
}

void GamePanel::OnResume() {
  isEnd = false;
  SetBoardRunning(true);
}

void GamePanel::OnClose() {
  isEnd = true;
  object().SetActive(false);
}

void GamePanel::OnRestart() {
  isEnd = false;
  // UpdateLevel reads the last score and time from GameUser, so they must be cleared before it
  // runs or the old game would resume.
  GameUser::Instance().ClearLastGameData();
  GameUser::Save();
  // The help controls stay as they were; a remove they still offer holds on the fresh board,
  // which starts out of remove mode, so the watched video is not lost.
  const bool removePending = cancelGo && cancelGo->activeSelf();
  UpdateLevel();
  if (removePending && Game::main) Game::main->TipRemove();
}

void GamePanel::OnTips() {
  PlayButton();
  UpdateTipStatus1();
}

void GamePanel::ShowAd() {
  if (AdmobManager* ads = AdmobManager::Instance()) ads->ShowRewardAdd();
}

void GamePanel::OnLight() {
  if (isEnd) return;
  PlayButton();
  if (Game::main) Game::main->TipLight();
  UpdateTipCounts();
  UpdateTipStatus0();
}

void GamePanel::OnRemove() {
  if (isEnd) return;
  PlayButton();
  if (Game::main) Game::main->TipRemove();
  UpdateTipStatus2();
}

void GamePanel::OnUndo() {
  if (isEnd) return;
  // Checked before anything else happens: with nothing to undo, the help is neither counted nor
  // taken off the screen.
  if (!Game::main || !Game::main->undoDotList) return;
  PlayButton();
  Game::main->TipUndo();
  UpdateTipCounts();
  UpdateTipStatus0();
}

void GamePanel::OnCancel() {
  if (isEnd) return;
  PlayButton();
  if (Game::main) Game::main->ClearTipStatus();
  UpdateTipCounts();
  UpdateTipStatus0();
}

void GamePanel::OnPause() {
  if (isEnd) return;
  // Set before the pause panel opens, so a second back key or tap does nothing until OnResume or
  // OnRestart clears it.
  isEnd = true;
  PlayButton();
  GameUser::Instance().SaveLastGameData();
  UIManager* manager = UIManager::selfInstance;
  if (manager && manager->pausePanel) manager->pausePanel->object().SetActive(true);
  SetBoardRunning(false);
}

void GamePanel::OnBackKeyEvent() {
  OnPause();
}

void GamePanel::ApplicationPaused(bool paused) {
  // Saves only on the way into the background and only for a visible, unstopped game. One halted
  // by OnPause was already saved there.
  if (!paused || !isActive() || BoardStopped()) return;
  GameUser::Instance().SaveLastGameData();
}
