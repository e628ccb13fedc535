/*
 * Checks how the player's profile is written, read back and repaired, and how a running game is
 * copied into it. The profile is one shared instance: Save writes it to the store as a signed JSON
 * record, and ReadFromLocal replaces it from there. Tests reset or overwrite the instance between
 * the two, so that what they compare can only have come from the store. For snapshots a fake game
 * is registered as the source, and SaveLastGameData reads it through that interface.
 */
#include <functional>

#include "StoreFixture.h"
#include "game/data/GameUser.h"

namespace {

// The running game as the game screen and the board would report it.
struct FakeGame : GameUser::SnapshotSource {
  bool shown = true;
  bool board = true;
  int64_t score = 0;
  float time = 0;
  int columns = 7;
  int rows = 6;
  // Depends differently on x and y, so swapped coordinates show up: (3, 2) gives 21 % 13 = 8 and
  // (2, 3) gives 19 % 13 = 6.
  std::function<int(int, int)> level = [](int x, int y) { return (x * 5 + y * 3) % 13; };

  bool GameScreenShown() const override { return shown; }
  bool BoardExists() const override { return board; }
  int64_t Score() const override { return score; }
  float PlayTime() const override { return time; }
  int Columns() const override { return columns; }
  int Rows() const override { return rows; }
  int LevelAt(int x, int y) const override { return level(x, y); }
};

class GameUserTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Sets up the signing key, which has to be the same for writing and reading a record.
    Storage::Init(build::kSigningText);
  }
  // Gives the fields values other than their defaults, so one that is lost on the way shows up.
  // version alone stays at its default of 1. bestRecord is too large for 32 bits, and lastGames
  // has the 7 * 6 = 42 levels of a full board.
  static GameUser Sample() {
    GameUser u;
    u.guideStep = 4;
    u.alreadyRate = true;
    u.bestRecord = 5000000000LL;
    u.nowTheme = 3;
    u.forceTheme = true;
    u.forceChristmas = true;
    for (int i = 0; i < 42; ++i) u.lastGames.push_back((i * 7) % 17);
    u.lastTime = 83.3f;
    u.lastRecord = 4096;
    u.dateStr = "Monday, 22 December 2025";
    u.lastTipTimes = 2;
    u.lastTipTimeCount = 1766400000;
    u.isNewGame = false;
    return u;
  }
  // The store puts "key_" in front of a name, so what is written as useInfo is found here.
  std::string StoredRecord() const { return Raw("key_useInfo"); }
  // Stores a record signed as the game would sign it.
  void StoreRecord(const std::string& record) { Storage::WriteConfig("useInfo", record); }
};

TEST_F(GameUserTest, EmptyStoreLeavesTheDefaults) {
  EXPECT_FALSE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.bestRecord, -1);
  EXPECT_EQ(u.guideStep, 0);
  EXPECT_EQ(u.version, 1);
  EXPECT_TRUE(u.lastGames.empty());
  EXPECT_TRUE(u.isNewGame);
  // Reading must not write the defaults back.
  EXPECT_FALSE(prefs->Has("key_useInfo"));
}

TEST_F(GameUserTest, EveryFieldSurvivesSaveAndReload) {
  GameUser::SetInstance(Sample());
  GameUser::Save();
  Reopen();
  // Drops the copy in memory, so that equality afterwards proves the store holds every field.
  GameUser::ResetInstance();
  EXPECT_TRUE(GameUser::ReadFromLocal());
  EXPECT_EQ(GameUser::Instance(), Sample());
  EXPECT_EQ(GameUser::Instance().lastTime, 83.3f);
  EXPECT_EQ(GameUser::Instance().lastGames.size(), 42u);
}

TEST_F(GameUserTest, RecordIsOneLineWithEveryKeyInOrder) {
  GameUser u = Sample();
  u.lastGames = {0, 1, 12};
  GameUser::SetInstance(u);
  GameUser::Save();
  EXPECT_EQ(StoredRecord(),
            "{\"guideStep\":4,\"alreadyRate\":true,\"bestRecord\":5000000000,\"nowTheme\":3,"
            "\"forceTheme\":true,\"forceChristmas\":true,\"version\":1,\"lastGames\":[0,1,12],"
            "\"lastTime\":83.3,\"lastRecord\":4096,\"dateStr\":\"Monday, 22 December 2025\","
            "\"lastTipTimes\":2,\"lastTipTimeCount\":1766400000,\"isNewGame\":false}");
}

// The float nearest 83.3 becomes 83.30000305 when widened to double, but the record must say 83.3,
// the shortest text that reads back as the same float. Whole numbers keep one decimal, as in
// 3600.0.
TEST_F(GameUserTest, PlayTimeIsWrittenInItsShortestForm) {
  const struct {
    float time;
    const char* text;
  } cases[] = {{12.5f, "12.5"}, {83.3f, "83.3"},     {0.1f, "0.1"},
               {0.0f, "0.0"},   {3600.0f, "3600.0"}, {1234.567f, "1234.567"}};
  for (const auto& c : cases) {
    GameUser u;
    u.lastTime = c.time;
    const std::string record = u.ToRecord();
    // The comma is part of the search, so extra digits after the expected text make it fail.
    EXPECT_NE(record.find(std::string("\"lastTime\":") + c.text + ","), std::string::npos)
        << record;
    GameUser back;
    std::string problems, clamped;
    ASSERT_TRUE(GameUser::FromRecord(record, back, problems, clamped));
    EXPECT_EQ(back.lastTime, c.time);
  }
}

TEST_F(GameUserTest, OldVersionIsRestampedAndStoredAtOnce) {
  GameUser old = Sample();
  old.version = 0;
  GameUser::SetInstance(old);
  GameUser::Save();
  GameUser::ResetInstance();
  EXPECT_TRUE(GameUser::ReadFromLocal());
  GameUser expected = Sample();
  EXPECT_EQ(GameUser::Instance(), expected);
  // The test does not call Save after reading, so the new version must have been stored by
  // ReadFromLocal itself.
  EXPECT_NE(StoredRecord().find("\"version\":1,"), std::string::npos) << StoredRecord();
}

TEST_F(GameUserTest, RecordChangedByHandReadsAsMissing) {
  GameUser::SetInstance(Sample());
  GameUser::Save();
  std::string record = StoredRecord();
  // Swaps the 23 characters of the key and its number for others of equal length. The result is
  // valid JSON, so only the signature, made for the old text, can give it away.
  record.replace(record.find("\"bestRecord\":5000000000"), 23, "\"bestRecord\":9000000000");
  prefs->SetString("key_useInfo", record);
  GameUser::ResetInstance();
  EXPECT_FALSE(GameUser::ReadFromLocal());
  EXPECT_EQ(GameUser::Instance(), GameUser());
}

// These records carry a valid signature and fail at parsing. "[1,2,3]" and "42" are proper JSON
// but not objects. The profile in memory has to survive, with a single log line for each record.
TEST_F(GameUserTest, RecordThatIsNotJsonKeepsTheCurrentProfile) {
  for (const char* record : {"not json", "[1,2,3]", "{\"guideStep\":", "42"}) {
    engine::Log::Clear();
    StoreRecord(record);
    GameUser::SetInstance(Sample());
    EXPECT_FALSE(GameUser::ReadFromLocal()) << record;
    EXPECT_EQ(GameUser::Instance(), Sample()) << record;
    EXPECT_EQ(engine::Log::Count("GameUser:"), 1) << record;
  }
}

TEST_F(GameUserTest, MissingOrMalformedKeysTakeTheirDefaults) {
  // A faulty key costs only its own value: guideStep, bestRecord and lastTime are still taken. The
  // -2 discards the whole of lastGames, not just that entry, and the problems share one log line.
  StoreRecord(
      "{\"guideStep\":6,\"bestRecord\":900,\"lastGames\":[1,-2,3],\"dateStr\":null,"
      "\"nowTheme\":\"blue\",\"lastTime\":7.5}");
  EXPECT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.guideStep, 6);
  EXPECT_EQ(u.bestRecord, 900);
  EXPECT_EQ(u.lastTime, 7.5f);
  EXPECT_EQ(u.nowTheme, 0);
  EXPECT_TRUE(u.lastGames.empty());  // a negative level is no usable board
  EXPECT_EQ(u.dateStr, "");
  EXPECT_TRUE(u.isNewGame);
  EXPECT_EQ(u.version, 1);
  EXPECT_EQ(engine::Log::Count("GameUser:"), 1);
  EXPECT_TRUE(engine::Log::Contains("lastGames"));
  EXPECT_TRUE(engine::Log::Contains("nowTheme"));
}

TEST_F(GameUserTest, SnapshotStoresScoreTimeAndBoardColumnByColumn) {
  FakeGame game;
  game.score = 12345;
  game.time = 61.7f;
  GameUser::SetSnapshotSource(&game);
  // 4 is the step after the tutorial; on a lower one the snapshot would be refused.
  GameUser::Instance().guideStep = 4;
  GameUser::Instance().SaveLastGameData();

  GameUser::ResetInstance();
  // Succeeds without a call to Save, so SaveLastGameData writes the store itself.
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.lastRecord, 12345);
  EXPECT_EQ(u.lastTime, 61.7f);
  ASSERT_EQ(u.lastGames.size(), 42u);
  // A cell is stored at x * rows + y, so (3, 2) is entry 3 * 6 + 2 = 20.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 6; ++y)
      EXPECT_EQ(u.lastGames[x * 6 + y], game.level(x, y)) << x << "," << y;
  EXPECT_EQ(u.lastGames[20], game.level(3, 2));
}

TEST_F(GameUserTest, SnapshotIsRefusedUnlessAllThreeConditionsHold) {
  struct Case {
    const char* what;
    int guideStep;
    bool shown;
    bool board;
    bool registered;
  };
  // Each row breaks one requirement and meets the others, so a refusal can be put down to that
  // one.
  const Case cases[] = {
      {"tutorial running", 3, true, true, true},
      {"game screen hidden", 4, false, true, true},
      {"no board", 4, true, false, true},
      {"nothing registered", 4, true, true, false},
  };
  for (const auto& c : cases) {
    FakeGame game;
    game.score = 999;
    game.shown = c.shown;
    game.board = c.board;
    GameUser::SetSnapshotSource(c.registered ? &game : nullptr);
    GameUser::ResetInstance();
    GameUser::Instance().guideStep = c.guideStep;
    GameUser::Instance().SaveLastGameData();
    // Only the guide step set above differs from a fresh profile; a score of 999 here would mean
    // the snapshot was taken.
    GameUser expected;
    expected.guideStep = c.guideStep;
    EXPECT_EQ(GameUser::Instance(), expected) << c.what;
    EXPECT_FALSE(prefs->Has("key_useInfo")) << c.what;
  }
}

TEST_F(GameUserTest, SnapshotOfABoardWithAHoleKeepsThePreviousSave) {
  GameUser::SetInstance(Sample());
  GameUser::Save();
  const std::string before = StoredRecord();
  FakeGame game;
  // A level of -1 marks an empty cell. One hole refuses the whole snapshot, and neither the
  // instance nor the store may be left half updated.
  game.level = [](int x, int y) { return x == 2 && y == 5 ? -1 : 1; };
  GameUser::SetSnapshotSource(&game);
  GameUser::Instance().SaveLastGameData();
  EXPECT_EQ(GameUser::Instance(), Sample());
  EXPECT_EQ(StoredRecord(), before);
  EXPECT_TRUE(engine::Log::Contains("cell (2, 5)"));
}

TEST_F(GameUserTest, ClearingTheSavedGameKeepsProgressAndThemes) {
  GameUser::SetInstance(Sample());
  GameUser::Instance().ClearLastGameData();
  GameUser::Save();
  GameUser::ResetInstance();
  ASSERT_TRUE(GameUser::ReadFromLocal());
  // Only what belongs to the interrupted game goes back to its defaults, including the tip
  // counters. Best record, guide step, themes and date stay.
  GameUser expected = Sample();
  expected.lastGames.clear();
  expected.lastTipTimes = 0;
  expected.lastTipTimeCount = 0;
  expected.lastTime = 0;
  expected.isNewGame = true;
  expected.lastRecord = 0;
  EXPECT_EQ(GameUser::Instance(), expected);
  EXPECT_NE(StoredRecord().find("\"lastGames\":[]"), std::string::npos);
}

}  // namespace
