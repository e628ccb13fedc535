/*
 * Checks the one-time start-up that sets input and frame rate, prepares the signing key, loads the
 * sound switch and profile and re-seeds the random generator. InitAll works on the running engine
 * and on static state guarded by a flag, so the fixture clears the flag and builds an engine with
 * a loaded scene first.
 */
#include "StoreFixture.h"
#include "engine/Engine.h"
#include "game/audio/AudioSystem.h"
#include "game/data/InitScript.h"

namespace {

class InitScriptTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // The flag is static and outlives a test; left set, it would turn the next InitAll into a
    // no-op.
    InitScript::alreadyInited = false;
    AudioSystem::musicFolder = dir.path() / "music";
    engine = std::make_unique<engine::Engine>();
    engine->scenes().Register("Main", [](engine::Scene&) {});
    engine->scenes().LoadSceneNow("Main");
  }
  void TearDown() override {
    engine.reset();
    StoreFixture::TearDown();
  }
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(InitScriptTest, FirstRunOnAnEmptyStore) {
  const std::string signing = build::kSigningText;
  InitScript::InitAll();
  EXPECT_TRUE(InitScript::alreadyInited);
  EXPECT_FALSE(engine->input().multiTouchEnabled);
  EXPECT_EQ(engine->time().targetFrameRate(), 60);
  // Init appends the signing text to the key already in place, which starts as one copy.
  EXPECT_EQ(Storage::iemi, signing + signing);
  EXPECT_EQ(Storage::ReadConfig("version", "null"), "1.0");
  EXPECT_TRUE(AudioSystem::isSound);
  EXPECT_TRUE(AudioSystem::instance.sfxGo);
  EXPECT_EQ(GameUser::Instance(), GameUser());

  // A generator with the default seed gives the sequence to be expected without re-seeding.
  engine::Random untouched;
  std::vector<int> fresh, standard;
  for (int i = 0; i < 4; ++i) {
    fresh.push_back(engine->random().Range(0, 1 << 30));
    standard.push_back(untouched.Range(0, 1 << 30));
  }
  EXPECT_NE(fresh, standard) << "the generator was not re-seeded";
}

TEST_F(InitScriptTest, ReadsTheStoredSwitchAndProfileUnderTheDoubledKey) {
  Storage::Init(build::kSigningText);  // what an earlier run left behind
  Storage::WriteConfig("sound", "false");
  GameUser stored;
  stored.bestRecord = 512;
  stored.guideStep = 4;
  GameUser::SetInstance(stored);
  GameUser::Save();
  Reopen();
  // Without this the key would be extended again, and the stored records would no longer match
  // their signatures.
  Storage::iemi = build::kSigningText;  // a fresh process
  GameUser::ResetInstance();

  InitScript::InitAll();
  EXPECT_FALSE(AudioSystem::isSound);
  EXPECT_EQ(GameUser::Instance(), stored);
}

TEST_F(InitScriptTest, SecondCallChangesNothing) {
  InitScript::InitAll();
  GameUser stored;
  stored.bestRecord = 900;
  GameUser::SetInstance(stored);
  GameUser::Save();
  // Store and memory now disagree, so a second read of the profile would show as 900.
  GameUser::Instance().bestRecord = 77;  // in memory only
  Storage::iemi = "changed";
  engine->time().setTargetFrameRate(30);

  InitScript::InitAll();
  EXPECT_EQ(GameUser::Instance().bestRecord, 77);
  EXPECT_EQ(Storage::iemi, "changed");
  EXPECT_EQ(engine->time().targetFrameRate(), 30);
}

}  // namespace
