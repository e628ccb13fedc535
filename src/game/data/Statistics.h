#pragma once
#include <cstdint>
#include <string>

// What the player has done over every game, kept in the preference store under keys of our
// own. A missing or damaged entry reads as zero, with one log line for a damaged one.
class Statistics {
 public:
  static inline const char* const kGamesKey = "StatsGamesPlayed";
  static inline const char* const kTotalScoreKey = "StatsTotalScore";
  static inline const char* const kHighestLevelKey = "StatsHighestLevel";
  static inline const char* const kLongestChainKey = "StatsLongestChain";
  static inline const char* const kMergesKey = "StatsMerges";

  int64_t gamesPlayed = 0;
  int64_t totalScore = 0;
  int64_t highestLevel = -1;  // the level of the highest dot ever made; -1 before any merge
  int64_t longestChain = 0;
  int64_t merges = 0;

  static Statistics Load();
  // A scoring merge of `chainLength` dots into a dot of `level`.
  static void RecordMerge(int chainLength, int level);
  // A game played to its end with this final score.
  static void RecordGame(int64_t score);

  int64_t BestScore() const;  // the profile's best; 0 before any game
  int64_t AverageScore() const;
  // The value written on the highest dot ever made ("-" before any merge).
  std::string HighestDot() const;

 private:
  static int64_t Read(const char* key, int64_t missing);
  static std::string Text(int64_t value);
};
