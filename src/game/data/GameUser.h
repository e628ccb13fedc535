#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/InitScript.h"

// The player's profile and the unfinished game, stored as one signed JSON record.
class GameUser {
 public:
  // What a snapshot reads from the running game. The game screen side registers
  // one with SetSnapshotSource; without one no snapshot is taken.
  struct SnapshotSource {
    virtual ~SnapshotSource() = default;
    virtual bool GameScreenShown() const = 0;  // the game screen is shown
    virtual bool BoardExists() const = 0;      // a board controller lives
    virtual int64_t Score() const = 0;         // the score the display counts towards
    virtual float PlayTime() const = 0;        // the game screen's clock, seconds
    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    // Level of the dot in cell (x, y); below 0 when the cell holds no dot.
    virtual int LevelAt(int x, int y) const = 0;
  };

  // Sound ranges of the stored numbers. A board full of kMaxLevel dots, merged
  // into a score of kMaxScore, still adds up far below 64 bits; themes number
  // far fewer than kMaxTheme; play time and help counts stay far from overflow.
  static constexpr int kMaxLevel = 50;
  static constexpr int64_t kMaxScore = int64_t{1} << 53;
  static constexpr int kMaxTheme = 1000;
  static constexpr float kMaxPlayTime = 1e9f;
  static constexpr int kMaxTipTimes = 1'000'000;

  int guideStep = 0;
  bool alreadyRate = false;
  int64_t bestRecord = -1;
  int nowTheme = 0;
  bool forceTheme = false;
  bool forceChristmas = false;
  int version = InitScript::version;
  std::vector<int> lastGames;
  float lastTime = 0;
  int64_t lastRecord = 0;
  std::string dateStr;
  int lastTipTimes = 0;
  int64_t lastTipTimeCount = 0;
  bool isNewGame = true;

  static GameUser& Instance();
  static void SetInstance(GameUser profile);
  // Back to a default profile in memory (a fresh process, or a test).
  static void ResetInstance() {
    SetInstance(GameUser());
    reportedLines.clear();
  }

  static bool ReadFromLocal();
  static void Save();
  static void SetSnapshotSource(const SnapshotSource* source) { snapshotSource = source; }

  void CheckCompatible();
  void SaveLastGameData();
  void ClearLastGameData();

  // The stored record: one line of JSON with every field in declaration order.
  std::string ToRecord() const;
  // Parses a record; fields that are missing or malformed keep their defaults and
  // are named in `problems`; numbers outside their sound range are read as the
  // nearest sound value (or the default) and named in `clamped`. Returns false
  // when the text is not a JSON object.
  static bool FromRecord(const std::string& text, GameUser& out, std::string& problems,
                         std::string& clamped);

  bool operator==(const GameUser&) const = default;

 private:
  bool SnapshotBoard(const SnapshotSource& source);
  void ClampToSoundRanges(std::string& clamped);
  // Logs a fault of the stored record once, however often the same record is read.
  static void ReportOnce(const std::string& record, const std::string& line);

  static std::unique_ptr<GameUser> instance;
  static const SnapshotSource* snapshotSource;
  static std::string reportedRecord;
  static std::set<std::string> reportedLines;
};
