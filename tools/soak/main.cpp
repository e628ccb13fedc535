// Soak run: one game process plays whole games with a greedy bot through
// `--script -`, for a number of minutes. Prints games, moves and the process's
// memory after each game; fails when memory grows by more than the allowed
// amount after the first game.
//
//   hexdots_soak [MINUTES] [MAX_GROWTH_KB]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/playthrough/LiveRun.h"

namespace {

using namespace playthrough;
namespace fs = std::filesystem;

// Resident memory of a process in kB, from /proc.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The level a dot's label stands for (its value is 2^(level + 1)); -1 if none.
int LevelOfLabel(const std::string& label) {
  for (int level = 0; level < 62; ++level) {
    const int64_t n = int64_t{2} << level;
    const std::string text = n < 1000         ? std::to_string(n)
                             : n < 1000000    ? std::to_string(n / 1000) + "K"
                             : n < 1000000000 ? std::to_string(n / 1000000) + "M"
                                              : std::to_string(n / 1000000000) + "B";
    if (text == label) return level;
  }
  return -1;
}

bool Neighbours(const Dot& a, const Dot& b) {
  const float d = std::hypot(a.x - b.x, a.y - b.y);
  return d > 80 && d < 110;
}

// The chain worth most that a greedy walk finds: from every pair of equal
// neighbours, keep stepping to the unvisited neighbour of the highest allowed level.
std::vector<Dot> GreedyChain(const std::vector<Dot>& dots) {
  std::vector<int> levels;
  for (const Dot& d : dots) levels.push_back(LevelOfLabel(d.label));
  std::vector<size_t> best;
  double bestSum = 0;
  for (size_t a = 0; a < dots.size(); ++a)
    for (size_t b = 0; b < dots.size(); ++b) {
      if (a == b || levels[a] < 0 || levels[a] != levels[b] || !Neighbours(dots[a], dots[b]))
        continue;
      std::vector<size_t> chain = {a, b};
      double sum = 2 * std::ldexp(1.0, levels[a] + 1);
      for (;;) {
        const size_t last = chain.back();
        size_t next = dots.size();
        for (size_t c = 0; c < dots.size(); ++c) {
          if (std::find(chain.begin(), chain.end(), c) != chain.end()) continue;
          if (!Neighbours(dots[last], dots[c])) continue;
          if (levels[c] != levels[last] && levels[c] != levels[last] + 1) continue;
          if (next == dots.size() || levels[c] > levels[next]) next = c;
        }
        if (next == dots.size()) break;
        chain.push_back(next);
        sum += std::ldexp(1.0, levels[next] + 1);
      }
      if (sum > bestSum) {
        bestSum = sum;
        best = chain;
      }
    }
  std::vector<Dot> out;
  for (size_t i : best) out.push_back(dots[i]);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 30;
  const long maxGrowthKb = argc > 2 ? std::atol(argv[2]) : 1024;
  const fs::path dir = RunFolder("hexdots_soak");
  fs::create_directories(dir);
  // The game's log lines go to a file, so the figures stand alone on the terminal.
  const fs::path gameLog = dir / "game.log";
  if (!std::freopen(gameLog.c_str(), "w", stderr)) return 2;
  LiveRun run(dir / "data", "nofill");
  if (!run.ok()) {
    std::printf("soak: cannot start the game\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto elapsedMinutes = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
  };
  double t = 0.5;
  run.Send(t, "click MenuPanel/OnStart");
  t += 1;
  for (int step = 0; step < 4; ++step) {  // the tutorial boards
    std::vector<Dot> chain = TutorialChain(BoardDots(run.Dump(t)));
    if (chain.size() < 2) {
      std::printf("soak: no tutorial chain on board %d\n", step);
      return 2;
    }
    t = Drag(run, t + 0.1, chain) + 1.6;
  }
  t += 2;

  int games = 0;
  long moves = 0, totalMoves = 0, firstKb = -1, worstGrowthKb = 0;
  int idle = 0;
  while (elapsedMinutes() < minutes) {
    const json dump = run.Dump(t);
    if (dump.is_discarded()) {
      std::printf("soak: the game stopped answering\n");
      return 2;
    }
    if (Shows(dump, "PassPanel")) {
      ++games;
      const long kb = ResidentKb(run.pid());
      if (firstKb < 0) firstKb = kb;
      worstGrowthKb = std::max(worstGrowthKb, kb - firstKb);
      std::printf("game %d: %ld moves, %ld kB resident (%+ld kB since game 1), %.1f min\n", games,
                  moves, kb, kb - firstKb, elapsedMinutes());
      std::fflush(stdout);
      totalMoves += moves;
      moves = 0;
      t += 3;  // the score counts up
      run.Send(t, "click OnGoOn");
      t += 1.5;
      continue;
    }
    const std::vector<Dot> chain = GreedyChain(BoardDots(dump));
    if (chain.size() < 2) {
      if (++idle > 200) {
        std::printf("soak: the board shows no move and no result\n");
        return 2;
      }
      t += 0.5;  // dots still falling, or the end on its way
      continue;
    }
    idle = 0;
    t = Drag(run, t, chain) + 0.9;
    ++moves;
  }
  run.Quit(t + 0.1);
  const int code = run.Wait();
  fs::remove_all(dir / "data");
  std::printf("soak: %d games, %ld moves in %.1f min; memory grew at most %ld kB after game 1\n",
              games, totalMoves, minutes, worstGrowthKb);
  std::printf("soak: the game's log is %s\n", gameLog.c_str());
  if (code != 0) {
    std::printf("soak: the game exited with %d\n", code);
    return 1;
  }
  if (games < 2) {
    std::printf("soak: fewer than two games finished; nothing to compare\n");
    return 1;
  }
  if (worstGrowthKb > maxGrowthKb) {
    std::printf("soak: memory grew by %ld kB after the first game (limit %ld kB)\n", worstGrowthKb,
                maxGrowthKb);
    return 1;
  }
  return 0;
}
