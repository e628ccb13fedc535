#pragma once
#include <cstdint>
#include <memory>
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
  static void ResetInstance() { SetInstance(GameUser()); }

  static bool ReadFromLocal();
  static void Save();
  static void SetSnapshotSource(const SnapshotSource* source) { snapshotSource = source; }

  void CheckCompatible();
  void SaveLastGameData();
  void ClearLastGameData();

  // The stored record: one line of JSON with every field in declaration order.
  std::string ToRecord() const;
  // Parses a record; fields that are missing or malformed keep their defaults and
  // are named in `problems`. Returns false when the text is not a JSON object.
  static bool FromRecord(const std::string& text, GameUser& out, std::string& problems);

  bool operator==(const GameUser&) const = default;

 private:
  bool SnapshotBoard(const SnapshotSource& source);

  static std::unique_ptr<GameUser> instance;
  static const SnapshotSource* snapshotSource;
};
