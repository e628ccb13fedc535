#include <algorithm>

#include "engine/Engine.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/pieces/Dot.h"

void Game::FillDots(bool firstFill) {
  const int W = cellSizeX;
  const int H = cellSizeY;
  const std::vector<int>& saved = GameUser::Instance().lastGames;
  engine::Random& random = engine::Engine::Get().random();
  int most = 0;
  for (int x = 0; x < W && x < static_cast<int>(dots.size()); ++x) {
    std::vector<Dot*>& column = dots[static_cast<size_t>(x)];
    int moved = 0;
    int spawned = 1;  // rows above the top for the next new dot
    for (int y = 0; y < H; ++y) {
      if (column[static_cast<size_t>(y)]) continue;
      int k = y + 1;
      while (k < H && !column[static_cast<size_t>(k)]) ++k;
      if (k < H) {
        Dot* falling = column[static_cast<size_t>(k)];
        column[static_cast<size_t>(y)] = falling;
        column[static_cast<size_t>(k)] = nullptr;
        falling->mPos = {static_cast<float>(x), static_cast<float>(y)};
      } else {
        // Drawn in every case so a restored board leaves the generator where a fresh one would.
        int level = random.Range(0, std::min(nowMaxLv, std::max(W + H - 6, kStartMaxLv)));
        const size_t index =
            static_cast<size_t>(y) + static_cast<size_t>(H) * static_cast<size_t>(x);
        if (firstFill && index < saved.size()) {
          level = saved[index];
          nowMaxLv = std::max(nowMaxLv, level);
        }
        column[static_cast<size_t>(y)] = NewDot(level, x, y, CellToPos(x, H + spawned));
        ++spawned;
        if (!column[static_cast<size_t>(y)]) continue;
      }
      column[static_cast<size_t>(y)]->UpdatePos(moved * kFallWaitPerDot, nullptr, false);
      ++moved;
    }
    most = std::max(most, moved);
  }
  holdTouchTim += most * kFallWaitPerDot + kFillExtraLock;
}

void Game::GuideFill() {
  guideMvTime = 0;
  needGuideHand = true;
  const int W = cellSizeX;
  const int H = cellSizeY;
  const int hx = W / 2;
  const int hy = H / 2;
  // Each tutorial dot shows up in its own cell without falling.
  auto place = [this](int level, int x, int y, bool atFront) {
    if (!InGrid(x, y)) return;
    Dot*& cell = dots[static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (cell) {  // never leave a dot outside both the registry and the pool
      Dot* old = cell;
      cell = nullptr;
      old->Clear(false);
    }
    cell = NewDot(level, x, y, CellToPos(x, y));
    if (!cell) return;
    if (atFront)
      guideDot.insert(guideDot.begin(), cell);
    else
      guideDot.push_back(cell);
  };
  switch (GameUser::Instance().guideStep) {
    case 0: {
      const int c = hx + (W % 2) - 1;
      place(0, c, hy + 1, false);
      place(0, c, hy, false);
      break;
    }
    case 1:
      GuideDotClear();
      place(0, hx - 1, hy, false);
      place(0, hx, hy, false);
      place(1, hx + 1, hy, false);
      break;
    case 2: {
      GuideDotClear();
      const int s = W > 5 ? 1 : 0;
      for (int i = 0; i < 4; ++i) place(0, s + i, hy, false);
      break;
    }
    case 3:
      GuideDotClear();
      // Made from the right end, each put in front, so the list runs left to right.
      place(2, W - 1, hy, true);
      place(1, W - 2, hy, true);
      place(0, W - 3, hy, true);
      place(0, W - 4, hy, true);
      place(0, W - 5, hy, true);
      break;
    default:
      break;
  }
}

void Game::GuideDotClear() {
  while (!guideDot.empty()) {
    Dot* dot = guideDot.front();
    guideDot.erase(guideDot.begin());
    const int x = static_cast<int>(dot->mPos.x);
    const int y = static_cast<int>(dot->mPos.y);
    // A merged dot carries its target's cell: only the dot that is really there leaves it.
    if (InGrid(x, y) && dots[static_cast<size_t>(x)][static_cast<size_t>(y)] == dot)
      dots[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
    dot->Clear(false);
  }
}
