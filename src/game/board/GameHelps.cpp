/*
 * Advances the board once per frame and carries out the tips, the undo and the reshuffle of a
 * revive. Step counts down holdTouchTim, and outside the tutorial its end triggers CheckEnd, which
 * looks for two equal neighbours; finding none, it plays a run of pulses and schedules GameFinish
 * to stop play. The tips, undo and Revive work on the same dots grid, column first, then row, and
 * whatever moves a dot there must update its mPos too.
 */
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "game/board/Game.h"
#include "game/pieces/Dot.h"
#include "game/pieces/TouchBase.h"
#include "game/screens/GamePanel.h"

void Game::FrameUpdate() {
  FitToCanvas();
  Step();
}

void Game::Step() {
  const engine::Time& time = engine::Engine::Get().time();
  const float dt = time.deltaTime();
  const float ut = time.unscaledDeltaTime();
  if (holdTouchTim > 0) {
    holdTouchTim -= dt;
    if (holdTouchTim <= 0) {
      // Zeroed so that one lock leads to one CheckEnd. FillDots and Revive set the lock, so the
      // search waits until their moves have had time to play.
      holdTouchTim = 0;
      if (!isGuide) CheckEnd();
    }
  }
  if (touchBase) touchBase->InvokeUpdate(dt);
  if (!onInvokeScaleUpdate.empty()) onInvokeScaleUpdate.Raise(dt);
  if (!onInvokeUnscaleUpdate.empty()) onInvokeUnscaleUpdate.Raise(ut);
  if (!isGuide) return;
  if (!needGuideHand) {
    if (GamePanel* panel = Panel()) panel->UpdateGuideHand(false, {0, 0});
    return;
  }
  GuideHandStep(dt);
}

void Game::GuideHandStep(float dt) {
  const int n = static_cast<int>(guideDot.size());
  guideMvTime = std::min(guideMvTime, kGuideCycle);
  if (n < 2) {  // nothing to trace
    guideMvTime = dt;
    return;
  }
  // Segment i runs from dot i - 1 to dot i. With 4 dots and 0.3 of the cycle gone, 0.3 / 0.25 =
  // 1.2 rounds up to i = 2, and the hand is 0.2 of the way from dot 1 to dot 2. Past 0.75 no dot
  // follows and the trace restarts. At time 0 the lower limit of 1 keeps i - 1 a valid index.
  const float step = kGuideCycle / static_cast<float>(n);
  const int i = std::max(static_cast<int>(std::ceil(guideMvTime / step)), 1);
  if (i >= n) {
    guideMvTime = dt;  // back to the first dot
    return;
  }
  const engine::Vec2 from = guideDot[static_cast<size_t>(i - 1)]->rect().anchoredPosition;
  const engine::Vec2 to = guideDot[static_cast<size_t>(i)]->rect().anchoredPosition;
  const float f = engine::Clamp01(guideMvTime / step - static_cast<float>(i - 1));
  if (GamePanel* panel = Panel()) panel->UpdateGuideHand(true, from + (to - from) * f);
  guideMvTime += dt;
}

// Returns at the first equal pair, so the code after the search runs only when none is left.
void Game::CheckEnd() {
  for (int x = 0; x < cellSizeX; ++x)
    for (int y = 0; y < cellSizeY; ++y) {
      const Dot* dot = DotAt(x, y);
      if (!dot) continue;
      for (int dir = 0; dir < 6; ++dir) {
        int nx = 0, ny = 0;
        if (!Neighbour(static_cast<int>(dot->mPos.x), y, dir, nx, ny)) continue;
        const Dot* other = DotAt(nx, ny);
        if (other && other->numberLevel == dot->numberLevel) return;
      }
    }
  // Stuck: a snake of pulses, row by row, turning at each end, then the end of the game.
  int a = 0;
  for (int y = 0; y < cellSizeY; ++y)
    for (int i = 0; i < cellSizeX; ++i) {
      Dot* dot = DotAt(y % 2 == 0 ? i : cellSizeX - 1 - i, y);
      if (!dot) continue;
      dot->PlayTipScale(a * kPulseStep, false, 1.5f);
      ++a;
    }
  // Three dots pulse at 0, 1 and 2 steps, so the finish comes at 3 steps plus kFinishExtra.
  // Listeners of onStuck hear at once, those of onFinished after that delay.
  Invoke("GameFinish", a * kPulseStep + kFinishExtra, [this] { GameFinish(); });
  onStuck.Raise();
}

void Game::GameFinish() {
  status = PLAYSTATUS::STOP;
  if (GamePanel* panel = Panel()) panel->GameFinish();
  onFinished.Raise();
}

void Game::LightDot(Dot* dot, std::vector<char>& lit, int x, int y) {
  // Same index as in TipLight: with 5 rows, cell (2, 3) is 13. The flag stops a dot with several
  // equal neighbours from restarting its pulse.
  char& flag =
      lit[static_cast<size_t>(x) * static_cast<size_t>(cellSizeY) + static_cast<size_t>(y)];
  if (flag) return;
  flag = 1;
  dot->PlayTipScale(0, true, 1.12f);
}

void Game::TipLight() {
  tipStatus = TIPSTATUS::LIGHT;
  std::vector<char> lit(static_cast<size_t>(cellSizeX) * static_cast<size_t>(cellSizeY), 0);
  for (int x = 0; x < cellSizeX; ++x)
    for (int y = 0; y < cellSizeY; ++y) {
      Dot* dot = DotAt(x, y);
      // A lit dot can be skipped because an equal neighbour still unlit finds it on its own turn,
      // provided Neighbour works both ways.
      if (!dot ||
          lit[static_cast<size_t>(x) * static_cast<size_t>(cellSizeY) + static_cast<size_t>(y)])
        continue;
      for (int dir = 0; dir < 6; ++dir) {
        int nx = 0, ny = 0;
        if (!Neighbour(x, y, dir, nx, ny)) continue;
        Dot* other = DotAt(nx, ny);
        if (!other || other->numberLevel != dot->numberLevel) continue;
        LightDot(dot, lit, x, y);
        LightDot(other, lit, nx, ny);
      }
    }
}

void Game::TipRemove() {
  tipStatus = TIPSTATUS::REMOVE;
  for (auto& column : dots)
    for (Dot* dot : column)
      if (dot) dot->PlayWarningShake();
}

void Game::ClearTipStatus() {
  tipStatus = TIPSTATUS::NONE;
  for (auto& column : dots)
    for (Dot* dot : column)
      if (dot) dot->StopTip();
}

void Game::ClearUndo() {
  undoDotTarget.reset();
  undoScore = 0;
  undoDotList.reset();
}

void Game::TipUndo() {
  if (undoDotList && !undoDotList->empty()) {
    float wait = 0;
    for (int x = 0; x < static_cast<int>(dots.size()); ++x)
      if (UndoColumn(x, wait)) wait += kUndoColumnStep;
  }
  if (GamePanel* panel = Panel()) panel->AddScore(undoScore);
  // Dropped last, since UndoColumn and the score still read the record; a second undo then finds
  // no dots to restore.
  ClearUndo();
}

// Goes from row 0 up because each returned dot lifts those above it. With 5 rows and dots taken
// from rows 1 and 2, the first return moves rows 1-3 to 2-4, the second moves rows 2-3 to 3-4, and
// both returned dots end in their own cells. The result tells TipUndo whether to delay the next
// column.
bool Game::UndoColumn(int x, float wait) {
  std::vector<Dot*>& column = dots[static_cast<size_t>(x)];
  const int H = static_cast<int>(column.size());
  bool changed = false;
  for (int y = 0; y < H; ++y) {
    Dot* dot = column[static_cast<size_t>(y)];
    if (!dot) continue;
    if (undoDotTarget && dot->mPos == undoDotTarget->mPos) {
      dot->UpdateNumLevel(undoDotTarget->numberLevel);
      changed = true;
      continue;
    }
    const auto taken = std::find_if(undoDotList->begin(), undoDotList->end(),
                                    [&](const SimpleDot& r) { return r.mPos == dot->mPos; });
    if (taken == undoDotList->end()) continue;
    // Push the column up from here; the top dot flies off the board and back to the pool.
    for (int m = H - 1; m >= y; --m) {
      Dot* moving = column[static_cast<size_t>(m)];
      const bool top = m == H - 1;
      if (!top) column[static_cast<size_t>(m + 1)] = moving;
      if (!moving) continue;
      moving->mPos = {static_cast<float>(x), static_cast<float>(top ? H + 1 : m + 1)};
      moving->UpdatePos(wait, nullptr, top);
    }
    const engine::Vec2 start = CellToPos(undoDotTarget ? undoDotTarget->mPos : taken->mPos);
    Dot* back = NewDot(taken->numberLevel, x, y, start);
    column[static_cast<size_t>(y)] = back;
    changed = true;
    if (!back) continue;
    if (undoDotTarget) {
      back->LowSiblingIndex();  // glides out from under the merged dot
      back->UpdatePos(wait, nullptr, false);
    } else {
      back->PlayBornScale(wait);
    }
  }
  return changed;
}

void Game::Revive() {
  ClearUndo();
  std::vector<Dot*> all;
  all.reserve(static_cast<size_t>(cellSizeX) * static_cast<size_t>(cellSizeY));
  for (auto& column : dots)
    for (Dot*& dot : column) {
      if (dot) all.push_back(dot);
      dot = nullptr;
    }
  std::stable_sort(all.begin(), all.end(),
                   [](const Dot* a, const Dot* b) { return a->numberLevel > b->numberLevel; });
  // A snake: highest levels along row 0 left to right, the next row right to left, and so on.
  const int W = cellSizeX;
  for (int y = 0; y < cellSizeY; ++y)
    for (int x = 0; x < W; ++x) {
      // With W = 5, row 1 takes indexes 5 to 9 from right to left: x = 4 gets 5, x = 0 gets 9.
      // When dots run out, the remaining cells stay empty.
      const size_t index = static_cast<size_t>(W * y + (y % 2 == 0 ? x : W - 1 - x));
      if (index >= all.size() || !InGrid(x, y)) continue;
      Dot* dot = all[index];
      dots[static_cast<size_t>(x)][static_cast<size_t>(y)] = dot;
      dot->mPos = {static_cast<float>(x), static_cast<float>(y)};
      dot->UpdatePos(0, nullptr, false);
    }
  holdTouchTim = kReviveLock;
  status = PLAYSTATUS::RUN;
}
