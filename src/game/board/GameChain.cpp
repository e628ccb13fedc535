/*
 * Turns touches into a chain of dots and merges the chain on release. OnTouched converts the point
 * to the board frame and hands it to StartTouch, HoldTouch or EndTouch. linkLines is the chain
 * itself, one line per dot in the order they were linked, while nowLinkLv and maxLinkLv hold the
 * levels that may join next. With tipStatus at REMOVE no chain is drawn, and a short tap deletes a
 * dot instead.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/PhoneCues.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UIManager.h"

void Game::OnTouched(int32_t /*index*/, TouchBase::TouchBaseType touchType, Vector3 touchPos) {
  // Touches during the lock are dropped, not queued.
  if (holdTouchTim > 0 || status != PLAYSTATUS::RUN) return;
  const engine::Vec2 pos = ScreenToBoard({touchPos.x, touchPos.y});
  switch (touchType) {
    case TouchBase::TouchBaseType::TouchBegan:
      StartTouch(pos);
      break;
    case TouchBase::TouchBaseType::TouchMove:
      HoldTouch(pos);
      break;
    // Whatever is neither a begin nor a move ends the gesture.
    default:
      EndTouch(pos);
      break;
  }
}

engine::Vec2 Game::ScreenToBoard(engine::Vec2 screenPixels) const {
  const engine::Canvas* canvas = UIManager::selfInstance && UIManager::selfInstance->canvas
                                     ? UIManager::selfInstance->canvas
                                     : engine::Canvas::Of(object());
  // Falls back to 1 without a usable canvas, so the division below cannot be by zero.
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
  return rect().WorldToLocal().Apply(screenPixels / scale);
}

// k must be below linkLines.size(). The result is null when the line has lost its first end, so
// callers check it.
Dot* Game::ChainDot(size_t k) const {
  const Line* line = linkLines[k];
  if (line->linkDots.empty() || !line->linkDots.front()) return nullptr;
  return line->linkDots.front()->object().GetComponent<Dot>();
}

bool Game::IsFirstEnd(const Line* line, const Dot* dot) const {
  return !line->linkDots.empty() && line->linkDots.front() == &dot->rect();
}

void Game::PlayNote(int count) {
  AudioSystem::playEffect(Res::ChainNote(count));
}

void Game::StartTouch(engine::Vec2 pos) {
  // Taken before the REMOVE return, because DeleteTapped measures the tap from it.
  touchTime = static_cast<float>(engine::Engine::Get().time().unscaledTime());
  if (tipStatus == TIPSTATUS::REMOVE) return;
  ClearLine(false, -1);  // a chain left by an interrupted gesture
  int x = 0, y = 0;
  if (!PosToCell(pos, x, y)) return;
  Dot* dot = DotAt(x, y);
  if (!dot) return;
  needGuideHand = false;
  dot->PlayWave(0);
  Line* line = NewLine(dot);
  if (!line) return;
  line->targetPos = pos;
  linkLines.push_back(line);
  // Both limits are equal here, so the second dot must have the same level as the first.
  nowLinkLv = maxLinkLv = dot->numberLevel;
  PlayNote(0);
}

void Game::HoldTouch(engine::Vec2 pos) {
  if (tipStatus == TIPSTATUS::REMOVE || linkLines.empty()) return;
  int x = 0, y = 0;
  // With a cellWidth of 86.6 the finger must come within about 38.7 units of the dot's position.
  Dot* hit = PosToCell(pos, x, y) ? DotAt(x, y) : nullptr;
  // A dot counts only once the finger is well inside it, so a diagonal drag does not catch its
  // neighbours.
  if (hit && (pos - hit->rect().anchoredPosition).SqrMagnitude() >
                 kLinkRadiusShare * cellWidth * cellWidth)
    hit = nullptr;
  // CutBack goes first: a dot already earlier in the chain shortens it rather than being linked a
  // second time.
  if (hit && !CutBack(hit)) Link(hit, x, y);
  linkLines.back()->targetPos = pos;
}

// Going back to an earlier dot drops what was linked after it. In a chain of 5, returning to the
// dot at k = 1 clears 3 lines and leaves 2. The last dot is not searched, as there is nothing
// after it to cut.
bool Game::CutBack(Dot* dot) {
  const int n = static_cast<int>(linkLines.size());
  for (int k = 0; k + 1 < n; ++k) {
    Line* line = linkLines[static_cast<size_t>(k)];
    if (!IsFirstEnd(line, dot)) continue;
    ClearLine(false, n - k - 1);
    // The kept line becomes the loose end again, so it lets go of the dot it led to.
    if (line->linkDots.size() > 1) line->linkDots.resize(1);
    const int remaining = static_cast<int>(linkLines.size());
    nowLinkLv = line->numberLevel;
    // A lone dot again accepts just its own level, as in StartTouch; from two dots on, the next
    // level up may join too.
    maxLinkLv = remaining >= 2 ? nowLinkLv + 1 : nowLinkLv;
    PlayNote(remaining);
    return true;
  }
  return false;
}

void Game::Link(Dot* dot, int x, int y) {
  Line* last = linkLines.back();
  // The finger is still on the chain's last dot.
  if (IsFirstEnd(last, dot)) return;
  if (dot->numberLevel != nowLinkLv && dot->numberLevel != maxLinkLv) return;
  Dot* end = ChainDot(linkLines.size() - 1);
  if (!end) return;
  const int ex = static_cast<int>(end->mPos.x);
  const int ey = static_cast<int>(end->mPos.y);
  // Adjacency is tested by trying the six neighbours of the last dot; if none is (x, y), nothing
  // is linked.
  for (int dir = 0; dir < 6; ++dir) {
    int nx = 0, ny = 0;
    if (!Neighbour(ex, ey, dir, nx, ny) || nx != x || ny != y) continue;
    dot->PlayWave(0);
    last->linkDots.push_back(&dot->rect());
    Line* line = NewLine(dot);
    if (!line) {
      // Takes back the second end, so the chain is as it was before.
      last->linkDots.pop_back();
      return;
    }
    linkLines.push_back(line);
    nowLinkLv = line->numberLevel;
    maxLinkLv = nowLinkLv + 1;
    // The new line is already in linkLines, so the sum includes the dot just linked.
    end->UpdateNumLevel1(MergeLevel(ChainSum()));
    PlayNote(static_cast<int>(linkLines.size()));
    return;
  }
}

int64_t Game::ChainSum() const {
  int64_t sum = 0;
  for (size_t k = 0; k < linkLines.size(); ++k)
    if (const Dot* dot = ChainDot(k)) sum += dot->number;
  return sum;
}

void Game::EndTouch(engine::Vec2 pos) {
  if (text) text->text.assign(1, ' ');  // a blank, not empty: the label keeps its height
  if (tipStatus == TIPSTATUS::REMOVE)
    DeleteTapped(pos);
  else if (linkLines.size() >= 2)
    Merge();
  else
    needGuideHand = true;
  // Comes after Merge, which still reads the chain from linkLines.
  ClearLine(false, -1);
}

// Merges the chain into its last dot. The others give up their cells and move to the target, whose
// new level comes from the sum: numbers 2, 2 and 4 make 8, which is level 2.
void Game::Merge() {
  holdTouchTim += kMergeLock;
  const size_t n = linkLines.size();
  Dot* target = ChainDot(n - 1);
  if (!target) return;
  if (!isGuide) {
    // Recorded before the target's level changes below; tutorial merges leave no undo record.
    undoDotTarget.emplace(target->numberLevel, target->mPos);
    undoDotList.emplace();
  }
  int64_t sum = target->number;
  AudioSystem::playEffect(Res::SFX_PAGE_FLIP);
  PhoneCues::Merged();
  for (size_t k = 0; k + 1 < n; ++k) {
    Dot* dot = ChainDot(k);
    if (!dot) continue;
    if (!isGuide) undoDotList->emplace_back(dot->numberLevel, dot->mPos);
    // The old cell is read before mPos is overwritten with the target's.
    const int x = static_cast<int>(dot->mPos.x);
    const int y = static_cast<int>(dot->mPos.y);
    if (DotAt(x, y) == dot) dots[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
    dot->mPos = target->mPos;
    dot->UpdatePos(0, &target->rect(), false);
    sum += dot->number;
  }
  target->UpdateNumLevel(MergeLevel(sum));
  const bool newHighest = target->numberLevel > nowMaxLv;
  if (newHighest) {
    nowMaxLv = target->numberLevel;
    target->PlayTipScale(0, false, 1.5f);
    AudioSystem::playEffect(Res::SFX_NEW_LEVEL);
  }
  if (isGuide) {
    GameUser& user = GameUser::Instance();
    user.guideStep += 1;
    if (user.guideStep >= kGuideSteps) {
      needGuideHand = false;
      isGuide = false;
      if (GamePanel* panel = Panel()) panel->UpdateGuideHand(false, {0, 0});
      GameUser::Save();
      AudioSystem::playEffect(Res::SFX_PAGE_FLIP_MORE);
    } else {
      Invoke("GuideFill", kGuideFillDelay, [this] { GuideFill(); });
    }
    // Earlier tutorial merges end here without score or refill. The one that completes the
    // tutorial has cleared isGuide and goes on like a normal merge.
    if (isGuide) return;
  }
  if (GamePanel* panel = Panel()) panel->AddScore(sum);
  undoScore = -sum;
  FillDots(false);
  if (tipStatus == TIPSTATUS::LIGHT) ClearTipStatus();
  // Raised last, after the score and the refill have been asked for.
  onMerged.Raise({target, static_cast<int>(n), sum, target->numberLevel, newHighest});
}

void Game::DeleteTapped(engine::Vec2 pos) {
  const double now = engine::Engine::Get().time().unscaledTime();
  // A press at 10.0 seconds released at 10.15 deletes; released at 10.3 it does nothing, and the
  // remove mode stays on.
  if (now - touchTime > kTapSeconds) return;  // only a tap deletes
  int x = 0, y = 0;
  Dot* dot = PosToCell(pos, x, y) ? DotAt(x, y) : nullptr;
  if (!dot) return;
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
  // A deletion has no merge target and no points, so the undo record is the one removed dot and a
  // score change of 0.
  undoDotTarget.reset();
  undoDotList.emplace(1, SimpleDot(dot->numberLevel, dot->mPos));
  undoScore = 0;
  holdTouchTim = kRemoveLock;
  ClearTipStatus();
  dot->PlayGoneScale(0);
  // The cell must be empty before FillDots runs, or the removed dot would still count as occupying
  // it.
  dots[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
  FillDots(false);
  if (GamePanel* panel = Panel()) {
    panel->UpdateTipCounts();
    panel->UpdateTipStatus0();
  }
}
