// Correctly signed profiles with hostile numbers: anyone holding the program can sign one.
#include <climits>

#include "BuildSettings.h"
#include "game/screens/ScreenFixture.h"

namespace {

// Each case spoils a good profile, signs and stores it, then starts the game on it. A case pairs
// `spoil`, run before signing, with `check`, run on the profile the game has loaded, so a bad
// number has to be caught by range checks and not by the signature. The profile test then plays a
// move and saves, to show that the repaired values also hold up in use. A second suite does the
// same for the level counter, which is kept apart from the profile, and a last test covers a
// signature that does not match.
struct HostileCase {
  const char* what;
  std::function<void(GameUser&)> spoil;
  std::function<void(const GameUser&)> check;  // the profile as the game read it
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) {
  return out << c.what;
}

class HostileRecord : public ScreenFixture {
 protected:
  // Stores `profile` signed with the build's own key, as start-up will read it.
  void StoreSigned(const GameUser& profile) {
    Storage::Init(build::kSigningText);
    // The order matters: the signing text is set before the write that uses it, and the instance
    // is reset last, so the next use of the profile reads this record and not values left in
    // memory.
    Storage::WriteConfig(Storage::TypeInfos, profile.ToRecord());
    GameUser::ResetInstance();
  }
};

// A sound profile past the tutorial: the test below compares the saved board only from `guideStep`
// 4 up. Each case then changes just the fields it is about.
GameUser Playing() {
  GameUser u;
  u.guideStep = 4;
  u.bestRecord = 5000;
  return u;
}

class HostileProfile : public HostileRecord, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileProfile, TheGameStartsPlaysAMoveAndSavesAgain) {
  const HostileCase& c = GetParam();
  GameUser hostile = Playing();
  c.spoil(hostile);
  StoreSigned(hostile);
  // Cleared after the profile is stored, so the count below covers only what opening the game
  // logs.
  engine::Log::Clear();
  Open();
  c.check(User());
  EXPECT_EQ(engine::Log::Count("GameUser: stored profile"), 1) << "one line, though read twice";

  Press("MenuPanel/OnStart");
  Step();
  ASSERT_TRUE(PlayAMove()) << "no move on the board";
  Press("TopPanel/OnTheme");
  Press("GamePanel/OnPause");  // saves the running game
  GameUser saved;
  std::string problems, clamped;
  ASSERT_TRUE(GameUser::FromRecord(StoredProfile(), saved, problems, clamped));
  // Both strings stay empty only if the reader had nothing to reject or pull back into range, so
  // the save wrote sound values and not the hostile ones again.
  EXPECT_EQ(problems + clamped, "") << "the game saved a sound record";
  // The case with step -1 restarts at step 0 and may still be in the tutorial here, so the board
  // and score are compared only once it is over.
  if (saved.guideStep >= 4) {
    EXPECT_EQ(saved.lastGames, BoardLevels()) << "the board was saved";
    EXPECT_EQ(saved.lastRecord, GameScreen().targetScore);
  }
  EXPECT_FALSE(engine::Log::Contains("holds no dot"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileProfile,
    ::testing::Values(
        HostileCase{"tutorial step -1", [](GameUser& u) { u.guideStep = -1; },
                    [](const GameUser& u) { EXPECT_EQ(u.guideStep, 0); }},
        HostileCase{"saved levels of 61 and above",
                    [](GameUser& u) {
                      // Gives 61, 62, 63, 61 and so on, 42 entries in all; each one that is read
                      // back has to equal the cap.
                      for (int i = 0; i < 42; ++i) u.lastGames.push_back(61 + i % 3);
                    },
                    [](const GameUser& u) {
                      for (int level : u.lastGames) EXPECT_EQ(level, GameUser::kMaxLevel);
                    }},
        HostileCase{"score near the 64-bit maximum",
                    [](GameUser& u) {
                      // Only 5 below the limit: left as it is, a move worth 6 points or more would
                      // overflow the signed sum.
                      u.lastRecord = INT64_MAX - 5;
                      u.bestRecord = INT64_MAX;
                    },
                    [](const GameUser& u) {
                      EXPECT_EQ(u.lastRecord, GameUser::kMaxScore);
                      EXPECT_EQ(u.bestRecord, GameUser::kMaxScore);
                    }},
        HostileCase{"theme near the 32-bit maximum",
                    [](GameUser& u) {
                      // One more step of the theme button would overflow this. It must read as 0,
                      // not as the nearest theme.
                      u.nowTheme = INT_MAX;
                      u.forceTheme = true;
                    },
                    [](const GameUser& u) { EXPECT_EQ(u.nowTheme, 0); }},
        HostileCase{"play time of 3e38 s", [](GameUser& u) { u.lastTime = 3e38f; },
                    [](const GameUser& u) { EXPECT_EQ(u.lastTime, GameUser::kMaxPlayTime); }},
        HostileCase{"help count at the 32-bit maximum",
                    [](GameUser& u) { u.lastTipTimes = INT_MAX; },
                    [](const GameUser& u) { EXPECT_EQ(u.lastTipTimes, GameUser::kMaxTipTimes); }}));

// `atStart` is the level after loading, `afterLevelUp` the level once one more level's worth of
// points is scored. A stored -5 loads as 0 and then counts to 1, while INT_MAX loads as INT_MAX -
// 1 and stays there.
struct LevelCase {
  int stored, atStart, afterLevelUp, logLines;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
  return out << c.stored;
}

class StoredLevelCounter : public HostileRecord, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(StoredLevelCounter, OutOfRangeReadsAsTheNearestSoundCountAndCountsUpWithoutOverflow) {
  const LevelCase& c = GetParam();
  StoreSigned(Playing());
  // The counter is a plain preference outside the signed record, so the profile stored above can
  // be sound and only this number is hostile.
  prefs->SetInt(GamePanel::kLevelKey, c.stored);
  engine::Log::Clear();
  StartGame();
  EXPECT_EQ(Level(), c.atStart);
  EXPECT_EQ(engine::Log::Count("\"Level\""), c.logLines);
  GameScreen().AddScore(GamePanel::kPointsPerLevel);
  Run(2);
  EXPECT_EQ(Level(), c.afterLevelUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLevelCounter,
                         ::testing::Values(LevelCase{INT_MAX, INT_MAX - 1, INT_MAX - 1, 1},
                                           LevelCase{-5, 0, 1, 1}, LevelCase{INT_MIN, 0, 1, 1}));

TEST_F(HostileRecord, AProfileFailingItsSignatureIsLoggedOnceThoughReadTwice) {
  prefs->SetString("key_useInfo", Playing().ToRecord());
  // A text of the right kind that is not this record's signature. Had the record been accepted,
  // `guideStep` would be 4 and not the default 0.
  prefs->SetString("key_useInfo_s", std::string(32, '0'));
  Open();
  EXPECT_EQ(engine::Log::Count("fails its signature check"), 1);
  EXPECT_EQ(User().guideStep, 0) << "the profile keeps its defaults";
}

}  // namespace
