/*
 * Keeps running totals of games and merges as decimal text in the preference store. Each recording
 * loads the current figures, works out the new ones and writes back only those it changes, so a
 * damaged count restarts from its default.
 */
#include "game/data/Statistics.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"
#include "game/pieces/Dot.h"

int64_t Statistics::Read(const char* key, int64_t missing) {
  const engine::Prefs& prefs = Storage::Prefs();
  if (!prefs.Has(key)) return missing;
  const std::string text = prefs.GetString(key);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12x" fails. `missing` doubles as the lowest valid value:
  // -1 passes for the highest level but not for the counts.
  if (error == std::errc() && end == text.data() + text.size() && value >= missing) return value;
  engine::Log::Error(std::string("Statistics: stored \"") + key + "\" is damaged; read as none");
  return missing;
}

std::string Statistics::Text(int64_t value) {
  return std::to_string(value);
}

Statistics Statistics::Load() {
  Statistics s;
  s.gamesPlayed = Read(kGamesKey, 0);
  s.totalScore = Read(kTotalScoreKey, 0);
  s.highestLevel = Read(kHighestLevelKey, -1);
  s.longestChain = Read(kLongestChainKey, 0);
  s.merges = Read(kMergesKey, 0);
  return s;
}

void Statistics::RecordMerge(int chainLength, int level) {
  const Statistics s = Load();
  // One transaction: the three figures of a merge are stored together or not at all.
  Storage::Prefs().SetStrings({
      {kMergesKey, Text(s.merges + 1)},
      {kLongestChainKey, Text(std::max<int64_t>(s.longestChain, chainLength))},
      {kHighestLevelKey, Text(std::max<int64_t>(s.highestLevel, level))},
  });
}

void Statistics::RecordGame(int64_t score) {
  const Statistics s = Load();
  // A negative score still counts as a game but adds 0, so the total never drops below what Read
  // accepts.
  Storage::Prefs().SetStrings({
      {kGamesKey, Text(s.gamesPlayed + 1)},
      {kTotalScoreKey, Text(s.totalScore + std::max<int64_t>(score, 0))},
  });
}

int64_t Statistics::BestScore() const {
  return std::max<int64_t>(GameUser::Instance().bestRecord, 0);
}

int64_t Statistics::AverageScore() const {
  // Whole-number division drops the fraction: 10 points over 3 games give 3.
  return gamesPlayed > 0 ? totalScore / gamesPlayed : 0;
}

std::string Statistics::HighestDot() const {
  // Level 0 is a real dot, so only a negative level means none.
  return highestLevel < 0 ? std::string("-") : Dot::ShortLabel(Dot::ValueOfLevel(static_cast<int>(highestLevel)));
}
