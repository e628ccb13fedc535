/*
 * Sets up the board for a game and maps between cells and positions. GameInit drives it: it clears
 * the old pieces, computes the grid from the canvas, sizes the registry to match and then fills
 * the board or starts the tutorial. Dots and lines come from the two caches first and from
 * templates when those are empty. The registry `dots` says which dot sits in which cell, and the
 * geometry methods turn a touch into such a cell.
 */
#include "game/board/Game.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioSystem.h"
#include "game/data/GameUser.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "game/pieces/TouchBase.h"
#include "game/screens/GamePanel.h"
#include "game/screens/UIManager.h"

Game::Game() {
  linkLines.reserve(64);
  guideDot.reserve(8);
}

Game::~Game() {
  // A newer board may have taken over `main` already; its pointer must survive this one's end.
  if (main == this) main = nullptr;
}

void Game::Wake() {
  main = this;
  touchBase = object().GetComponent<TouchBase>();
  if (!touchBase) {
    engine::Log::Error("Game: no TouchBase on the board object, touches will not reach the board");
    return;
  }
  touchBase->RegistTouchFunc([this](int index, TouchBase::TouchBaseType type, Vector3 pos) {
    OnTouched(index, type, pos);
  });
}

void Game::FirstFrame() {
  if (GameUser::ReadFromLocal()) return;
  // A fresh profile starts the game screen's level counter from zero.
  GamePanel::WriteLevel(0);
}

void Game::Destroyed() {
  if (main == this) main = nullptr;
}

GamePanel* Game::Panel() const {
  return UIManager::selfInstance ? UIManager::selfInstance->gamePanel : nullptr;
}

// A canvas of 1000 x 1600 leaves 960 x 1240. A canvas lower than the reserve gives a negative
// height, which ComputeGeometry turns into a single row.
engine::Vec2 Game::BoardRoom() const {
  const engine::Vec2 canvas = CanvasSize();
  return {kColumnWidthShare * canvas.x, canvas.y - kReservedHeight};
}

// Prefers the UI manager's canvas, then the canvas the board sits on, then the plain screen size.
engine::Vec2 Game::CanvasSize() const {
  if (UIManager::selfInstance && UIManager::selfInstance->canvas)
    return UIManager::selfInstance->canvas->size();
  if (engine::Canvas* canvas = engine::Canvas::Of(object())) return canvas->size();
  return engine::Engine::Get().screenSize();
}

void Game::GameInit() {
  // Delayed calls of the previous game must not end or re-lay this one.
  CancelInvoke("GameFinish");
  CancelInvoke("GuideFill");
  // Clearing comes before the new geometry, because MakeRegistry may replace `dots` and would drop
  // the pointers to pieces still on the board.
  GameClear(false);
  holdTouchTim = 0;
  touchTime = 0;
  nowMaxLv = kStartMaxLv;
  status = PLAYSTATUS::RUN;
  if (!ComputeGeometry()) {
    // Without a valid layout the game stops here, and OnTouched ignores touches while the status
    // is not RUN.
    status = PLAYSTATUS::STOP;
    return;
  }
  MakeRegistry();
  tipStatus = TIPSTATUS::NONE;
  ClearTipStatus();
  ClearUndo();

  GameUser& user = GameUser::Instance();
  if (user.guideStep < kGuideSteps && (cellSizeX < 5 || cellSizeY < 2)) {
    // The tutorial boards need 5 columns and 2 rows; on a smaller grid go straight to play.
    engine::Log::Info("Game: the grid is too small for the tutorial, skipping it");
    user.guideStep = kGuideSteps;
    GameUser::Save();
  }
  // Read after the small-grid check, which may just have marked the tutorial as done.
  isGuide = user.guideStep < kGuideSteps;
  if (user.guideStep > kGuideSteps - 1) {
    AudioSystem::playEffect(Res::SFX_PAGE_FLIP_MORE);
    FillDots(true);
  } else {
    GuideFill();
  }
  Step();
}

bool Game::ComputeGeometry() {
  // Written as a negated comparison so that NaN is refused as well as zero and negative heights.
  if (!(cellHeight > 0) || !std::isfinite(cellHeight)) {
    engine::Log::Error("Game: cellHeight must be above 0, the board cannot be laid out");
    return false;
  }
  const engine::Vec2 room = BoardRoom();
  // With cellHeight 100, no offset and room of 960 x 1240, 12 rows fit and are cut to kMaxRows, 6.
  // cellWidth becomes 86.6, so 11 columns fit. The board is then 952.6 x 650, and the even columns
  // start at (-433, -275), the odd ones at (-433, -225).
  const double rows = std::floor((room.y - 2 * offset.y) / cellHeight);
  cellWidth = cellHeight * 0.5f * kSqrt3;
  const double columns = std::floor((room.x - 2 * offset.x) / cellWidth);
  if (rows < 1 || columns < 1) {
    const engine::Vec2 canvas = CanvasSize();
    engine::Log::Error("Game: canvas " + std::to_string(canvas.x) + " x " +
                       std::to_string(canvas.y) +
                       " holds no full cell, the board uses at least one column and one row");
  }
  // Clamped while still double, so a huge quotient is back in range before the cast to int.
  cellSizeY = static_cast<int>(std::clamp(rows, 1.0, static_cast<double>(kMaxRows)));
  cellSizeX = static_cast<int>(std::clamp(columns, 1.0, 1.0e6));

  // The extra half row makes room for the odd columns, which sit half a cell higher.
  const engine::Vec2 board{cellWidth * cellSizeX + 2 * offset.x,
                           cellHeight * (cellSizeY + 0.5f) + 2 * offset.y};
  rect().SetSize(board);
  zeroOddPos = {offset.x + cellWidth / 2 - board.x / 2, offset.y + cellHeight / 2 - board.y / 2};
  zeroEvenPos = {offset.x + cellWidth / 2 - board.x / 2, offset.y + cellHeight - board.y / 2};
  FitToCanvas();
  return true;
}

// The grid is laid out for the canvas of its game's start. A window made narrower or lower
// since then shrinks the board as a whole, so every cell stays on screen and under the finger;
// the next game lays the grid out for the new canvas.
void Game::FitToCanvas() {
  const engine::Vec2 board = rect().size();
  // Before the first layout the board may have no size, and the divisions below need one.
  if (!(board.x > 0) || !(board.y > 0)) return;
  // The raised columns add half a cell to the rows the layout fits in the room.
  const engine::Vec2 room = BoardRoom();
  // The scale stops at 1, so a larger canvas does not enlarge the board. A 650 high board with 100
  // high cells in room of 500 gets at most 550 / 650, about 0.85.
  const float scale = std::min({1.f, room.x / board.x, (room.y + cellHeight / 2) / board.y});
  if (scale > 0 && rect().localScale != engine::Vec2{scale, scale}) rect().SetUniformScale(scale);
}

void Game::MakeRegistry() {
  // Built with the first game's size; a canvas that changed size gets a fresh one
  // (the board was just cleared, so no dot is lost).
  const bool fits = !dots.empty() && static_cast<int>(dots.size()) == cellSizeX &&
                    static_cast<int>(dots.front().size()) == cellSizeY;
  if (!fits) dots.assign(cellSizeX, std::vector<Dot*>(cellSizeY, nullptr));
  // A chain holds at most one line per cell, so with this capacity linkLines does not reallocate
  // while it is drawn.
  const size_t cells = static_cast<size_t>(cellSizeX) * static_cast<size_t>(cellSizeY);
  if (linkLines.capacity() < cells + 1) linkLines.reserve(cells + 1);
}

engine::SceneObject& Game::DotsLayer() {
  return dotsParent ? *dotsParent : object();
}
engine::SceneObject& Game::LinesLayer() {
  return linesParent ? *linesParent : object();
}

// Takes a dot from the cache or the template and returns null if neither gives one. It does not
// enter the dot in `dots`; that is left to the caller.
Dot* Game::NewDot(int numberLevel, int x, int y, engine::Vec2 startPos) {
  Dot* dot = nullptr;
  engine::SceneObject& layer = DotsLayer();
  if (!cacheDots.empty()) {
    dot = cacheDots.front();
    cacheDots.pop_front();
  } else {
    engine::SceneObject* made = engine::Engine::Get().templates().Instantiate(Res::GAME_DOT, layer);
    dot = made ? made->GetComponent<Dot>() : nullptr;
    if (!dot) {
      engine::Log::Error("Game: the template \"" + Res::GAME_DOT + "\" gave no Dot");
      return nullptr;
    }
  }
  dot->UpdateNumLevel(numberLevel);
  if (dot->object().parent() != &layer) dot->object().SetParent(&layer);
  dot->rect().anchoredPosition = {0, 0};
  dot->rect().localScale = {1, 1};
  // mPos is the cell the dot belongs to, startPos just where it appears. Both are set before
  // UpdatePos, which is handed neither.
  dot->mPos = {static_cast<float>(x), static_cast<float>(y)};
  dot->rect().anchoredPosition = startPos;
  dot->UpdatePos(0, nullptr, false);
  dot->object().SetActive(true);
  return dot;
}

// Gives a line whose first end is lDot, which must not be null. The caller adds it to linkLines.
Line* Game::NewLine(Dot* lDot) {
  Line* line = nullptr;
  engine::SceneObject& layer = LinesLayer();
  if (!cacheLines.empty()) {
    line = cacheLines.front();
    cacheLines.pop_front();
  } else {
    engine::SceneObject* made =
        engine::Engine::Get().templates().Instantiate(Res::GAME_LINE, layer);
    line = made ? made->GetComponent<Line>() : nullptr;
    if (!line) {
      engine::Log::Error("Game: the template \"" + Res::GAME_LINE + "\" gave no Line");
      return nullptr;
    }
  }
  line->UpdateNumLevel(lDot->numberLevel);
  if (line->object().parent() != &layer) line->object().SetParent(&layer);
  line->rect().anchoredPosition = {0, 0};
  line->rect().localScale = {1, 1};
  // The first entry names the line's own dot; ChainDot and IsFirstEnd rely on that.
  line->linkDots.push_back(&lDot->rect());
  line->object().SetActive(true);
  return line;
}

void Game::RecycleDot(Dot* dot) {
  // A dot cached twice would later be handed out for two cells at once.
  if (dot && std::find(cacheDots.begin(), cacheDots.end(), dot) == cacheDots.end())
    cacheDots.push_back(dot);
}

void Game::RecycleLine(Line* line) {
  if (line && std::find(cacheLines.begin(), cacheLines.end(), line) == cacheLines.end())
    cacheLines.push_back(line);
}

void Game::GameClear(bool isRemove) {
  guideDot.clear();
  for (auto& column : dots)
    for (Dot*& dot : column) {
      if (!dot) continue;
      Dot* gone = dot;
      // The cell is emptied before Clear runs, so the registry no longer names a dot that is being
      // cleared.
      dot = nullptr;
      gone->Clear(isRemove);
    }
  ClearLine(isRemove, -1);
}

// Removes up to maxNum lines from the end of the chain. A negative maxNum never counts down to 0,
// so -1 clears the whole chain; 0 removes nothing.
void Game::ClearLine(bool isRemove, int maxNum) {
  while (!linkLines.empty() && maxNum != 0) {
    Line* line = linkLines.back();
    linkLines.pop_back();
    line->Clear(isRemove);
    --maxNum;
  }
}

// --- Geometry ---------------------------------------------------------------

engine::Vec2 Game::ColumnOrigin(int x) const {
  return (x % 2 == 0) ? zeroOddPos : zeroEvenPos;
}

// With the 86.6 x 100 cells above, cell (1, 2) lies at (-433 + 86.6, -225 + 200) = (-346.4, -25).
engine::Vec2 Game::CellToPos(engine::Vec2 cell) const {
  return ColumnOrigin(static_cast<int>(cell.x)) +
         engine::Vec2{cell.x * cellWidth, cell.y * cellHeight};
}

engine::Vec2 Game::CellToPos(int x, int y) const {
  return CellToPos(engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

bool Game::InGrid(int x, int y) const {
  return x >= 0 && x < cellSizeX && y >= 0 && y < cellSizeY;
}

bool Game::PosToCell(engine::Vec2 pos, int& x, int& y) const {
  // Before the first layout cellWidth is 0, so no point names a cell.
  if (!(cellWidth > 0) || !(cellHeight > 0)) return false;
  // nearbyint rounds halfway values to the even neighbour.
  const float fx = std::nearbyint((pos.x - zeroOddPos.x) / cellWidth);
  if (!(fx >= 0 && fx < static_cast<float>(cellSizeX))) return false;
  x = static_cast<int>(fx);
  // The column has to be known first, since its parity decides the vertical origin. When the row
  // then fails, x has already been written, so callers must go by the result.
  const float fy = std::nearbyint((pos.y - ColumnOrigin(x).y) / cellHeight);
  if (!(fy >= 0 && fy < static_cast<float>(cellSizeY))) return false;
  y = static_cast<int>(fy);
  return true;
}

// `dir` is not checked and must be 0 to 5. Direction 2 leads from (1, 2) to (2, 2), but from (2,
// 2) to (3, 1). nx and ny are written even when the result is false.
bool Game::Neighbour(int x, int y, int dir, int& nx, int& ny) const {
  const auto& arrow = CheckArrow[static_cast<size_t>(dir)];
  nx = x + arrow[0];
  ny = y + arrow[1];
  if (x % 2 != 0 && arrow[0] != 0) ++ny;  // odd columns sit half a cell higher
  return InGrid(nx, ny);
}

Dot* Game::DotAt(int x, int y) const {
  // Checks against the registry's own size, not cellSizeX, so it also works while `dots` is still
  // empty.
  if (x < 0 || y < 0 || x >= static_cast<int>(dots.size())) return nullptr;
  const auto& column = dots[static_cast<size_t>(x)];
  return y < static_cast<int>(column.size()) ? column[static_cast<size_t>(y)] : nullptr;
}

int Game::LevelAt(int x, int y) const {
  const Dot* dot = DotAt(x, y);
  return dot ? dot->numberLevel : -1;
}

int Game::MergeLevel(int64_t sum) {
  // Same result as doubling p from 1 while p <= sum, without overflowing near the top.
  if (sum < 1) return -2;
  // 12 takes four bits, so it gives level 2; 16 takes five and gives 3; 1 gives -1.
  return static_cast<int>(std::bit_width(static_cast<uint64_t>(sum))) - 2;
}
