/*
 * Drives the game's static effect player through a real engine, with in-memory settings and
 * generated clips. An effect is an object under the "sfx" root; its sfxCtrl starts the sound in
 * the first frame stepped after the call and ages by game time, and the object is gone once twice
 * the clip's length has passed. AudioSystem's state is static, so the fixture's setup and then
 * AudioSystem::Init run before each test. Steps of 0.125 s add up exactly, which lets lifetimes be
 * checked to the frame.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/sfxCtrl.h"
#include "game/data/Res.h"

namespace {

class AudioSystemTest : public AudioFixture {
 protected:
  // The fixture goes first: Init needs the music folder and the bound Storage that it sets up.
  void SetUp() override {
    AudioFixture::SetUp();
    AudioSystem::Init();
  }
  // The pointer is good only while the effect lives, so fetch it again after stepping; at() throws
  // when there is no such effect.
  sfxCtrl* Effect(size_t i) const {
    return AudioSystem::instance.sfxs.at(i)->GetComponent<sfxCtrl>();
  }
};

TEST_F(AudioSystemTest, InitLoadsTheClipsAndMakesTheRoot) {
  EXPECT_EQ(AudioSystem::allMusic.size(), 6u);
  EXPECT_FLOAT_EQ(AudioSystem::allMusic.at("p1")->length(), 0.5f);
  ASSERT_TRUE(AudioSystem::instance.sfxGo);
  EXPECT_EQ(AudioSystem::instance.sfxGo->name(), "sfx");
  EXPECT_EQ(Alive(), 0u);
  EXPECT_TRUE(AudioSystem::isSound);
}

// Sound is on for an exact "true" or a switch that was never written; "TRUE" and "1" count as off.
TEST_F(AudioSystemTest, StoredSwitchDecidesSoundAtInit) {
  const struct {
    const char* stored;  // nullptr: never written
    bool sound;
  } cases[] = {{nullptr, true}, {"true", true}, {"false", false}, {"TRUE", false},
               {"1", false},    {"", false},    {"off", false}};
  for (const auto& c : cases) {
    if (c.stored)
      Storage::WriteConfig("sound", c.stored);
    else
      Storage::RemoveConfig("sound");
    AudioSystem::Init();
    EXPECT_EQ(AudioSystem::isSound, c.sound) << (c.stored ? c.stored : "nothing");
  }
}

TEST_F(AudioSystemTest, SwitchIsStoredSignedAndATamperedOneMeansSound) {
  AudioSystem::SwitchSound(false);
  EXPECT_EQ(Storage::ReadConfig("sound", "?"), "false");
  // Writing through prefs goes round Storage, so the value has no valid signature and Init falls
  // back to sound on. Taken at face value, "no" would mean off, as "off" does in the test above.
  prefs->SetString("key_sound", "no");
  AudioSystem::Init();
  EXPECT_TRUE(AudioSystem::isSound);
}

TEST_F(AudioSystemTest, SoundOffCreatesNothing) {
  AudioSystem::SwitchSound(false);
  AudioSystem::playEffect("p1");
  AudioSystem::PlayOneShotEffect("btn");
  Frames(1);
  EXPECT_EQ(Alive(), 0u);
  EXPECT_EQ(SfxChildren(), 0);
}

TEST_F(AudioSystemTest, HalfSecondClipLivesOneSecondOfGameTime) {
  AudioSystem::playEffect("p1");
  ASSERT_EQ(Alive(), 1u);
  engine::Weak<engine::SceneObject> go = AudioSystem::instance.sfxs[0];
  EXPECT_EQ(go->parent(), AudioSystem::instance.sfxGo.get());
  Frames(1);
  EXPECT_FLOAT_EQ(Effect(0)->totalTime, 1.0f);
  ASSERT_NE(Effect(0)->AS, nullptr);
  EXPECT_TRUE(Effect(0)->AS->IsPlaying());
  // Seven steps make 0.875 s; the eighth reaches totalTime, twice the 0.5 s clip.
  Frames(6);  // 0.875 s
  EXPECT_EQ(Alive(), 1u);
  Frames(1);  // 1.0 s
  EXPECT_EQ(Alive(), 0u);
  EXPECT_FALSE(go);
}

TEST_F(AudioSystemTest, LifetimeRunsOnScaledTime) {
  // Each step now counts 0.0625 s: 15 make 0.9375 and the 16th reaches 1.0.
  engine->time().setTimeScale(0.5f);
  AudioSystem::playEffect("p1");
  Frames(15);
  EXPECT_EQ(Alive(), 1u);
  Frames(1);
  EXPECT_EQ(Alive(), 0u);
}

TEST_F(AudioSystemTest, PausedEffectsDoNotAge) {
  AudioSystem::playEffect("p1");
  AudioSystem::playEffect("btn");
  Frames(2);
  AudioSystem::PauseSound();
  Frames(100);
  ASSERT_EQ(Alive(), 2u);
  EXPECT_FLOAT_EQ(Effect(0)->curTime, 0.25f);
  EXPECT_TRUE(Effect(0)->AS->IsPaused());
  AudioSystem::ResumeSound();
  EXPECT_TRUE(Effect(0)->AS->IsPlaying());
  Frames(2);  // btn: 0.5 s lifetime reached
  EXPECT_EQ(Alive(), 1u);
  Frames(4);  // p1: 1.0 s
  EXPECT_EQ(Alive(), 0u);
}

TEST_F(AudioSystemTest, PauseTwiceResumeOncePlaysOn) {
  AudioSystem::playEffect("levelcomplete");
  Frames(1);
  sfxCtrl* fx = Effect(0);
  fx->ResumeSfx();  // not paused: nothing happens
  EXPECT_FALSE(fx->isPause);
  // Pauses are not counted, so one resume undoes both.
  fx->PauseSfx();
  fx->PauseSfx();
  fx->ResumeSfx();
  EXPECT_FALSE(fx->isPause);
  EXPECT_TRUE(fx->AS->IsPlaying());
}

TEST_F(AudioSystemTest, PauseSoundWhileSoundIsOffDoesNothing) {
  AudioSystem::playEffect("levelcomplete");
  Frames(1);
  AudioSystem::SwitchSound(false);
  AudioSystem::PauseSound();
  EXPECT_FALSE(Effect(0)->isPause);
  EXPECT_TRUE(Effect(0)->AS->IsPlaying());
}

TEST_F(AudioSystemTest, SwitchingOffLetsSoundingEffectsEnd) {
  AudioSystem::playEffect("btn");            // lives 0.5 s
  AudioSystem::playEffect("p1");             // 1.0 s
  AudioSystem::playEffect("levelcomplete");  // 3.0 s
  Frames(1);
  AudioSystem::SwitchSound(false);
  const struct {
    int frames;
    size_t alive;
  } timeline[] = {{3, 2}, {4, 1}, {16, 0}};
  // One frame has already run, so the rows end at 4, 8 and 24 steps: 0.5, 1.0 and 3.0 s, the ends
  // of the three lifetimes.
  for (const auto& t : timeline) {
    Frames(t.frames);
    EXPECT_EQ(Alive(), t.alive) << "after " << engine->time().time() << " s";
  }
  EXPECT_EQ(SfxChildren(), 0);
}

TEST_F(AudioSystemTest, ChainNotesFollowTheChainLength) {
  const struct {
    int dots;
    const char* note;
  } cases[] = {{1, "p2"}, {2, "p3"}, {3, "p4"}, {13, "p14"}, {14, "p1"}, {15, "p2"}, {28, "p1"}};
  for (const auto& c : cases) EXPECT_EQ(Res::ChainNote(c.dots), c.note) << c.dots << " dots";

  // These notes all have a clip in the fixture, unlike p4. The second p1 gets its own effect, and
  // sfxs keeps the order of the calls.
  for (const std::string& note : {Res::SFX_DOT_HEAD + "1", Res::ChainNote(2), Res::ChainNote(13),
                                  Res::ChainNote(14), Res::ChainNote(15)})
    AudioSystem::playEffect(note);
  Frames(1);
  std::vector<std::string> playing;
  for (size_t i = 0; i < Alive(); ++i) playing.push_back(Effect(i)->AS->clip->name());
  EXPECT_EQ(playing, (std::vector<std::string>{"p1", "p3", "p14", "p1", "p2"}));
}

TEST_F(AudioSystemTest, NameWithoutAClipLeavesNothingBehind) {
  AudioSystem::playEffect("camera");
  EXPECT_EQ(Alive(), 1u);  // nothing sounds before its first frame
  Frames(1);
  EXPECT_EQ(Alive(), 0u);
  EXPECT_EQ(SfxChildren(), 0);
}

TEST_F(AudioSystemTest, EffectsStillPlayAfterTheSceneWithTheRootIsGone) {
  AudioSystem::playEffect("p1");
  // Loading the scene again destroys the old root and the p1 effect with it, so the next
  // playEffect has to make a new root.
  engine->scenes().LoadSceneNow("Main");
  Frames(1);
  EXPECT_FALSE(AudioSystem::instance.sfxGo);
  AudioSystem::playEffect("btn");
  ASSERT_EQ(Alive(), 1u);
  Frames(1);
  EXPECT_TRUE(Effect(0)->AS->IsPlaying());
  EXPECT_EQ(AudioSystem::instance.sfxGo->name(), "sfx");
}

}  // namespace
