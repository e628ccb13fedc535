/*
 * Checks the engine's sound from the file up to the game: clips are loaded and measured, devices
 * turn them into voices, and an AudioSource plays its clip through the device the engine owns. The
 * silent device takes its time from a clock function, so most timing is checked with invented or
 * stepped time and without waiting. The mixer device is run on SDL's dummy driver, which needs no
 * sound hardware. Both devices are held to the same rules for pausing and holding: a hold stops
 * what sounds, refuses new voices and leaves an owner's own pause in place when it ends.
 */
#include <stdlib.h>

#include "AudioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "game/audio/sfxCtrl.h"
#include "platform/desktop/MixerAudioDevice.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::SilentAudioDevice;

// Loading needs no engine, so this fixture has just a temporary folder and a cleared log. The log
// is shared by the whole process, and the exact counts below would be off if lines from an earlier
// test stayed in it.
class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  TempFolder dir;
};

TEST_F(AudioClipTest, LengthComesFromTheSampleData) {
  const struct {
    double seconds;
    int rate;
  } cases[] = {{0.5, 8000}, {0.25, 22050}, {1.5, 44100}, {0.0, 8000}};
  for (const auto& c : cases) {
    WriteWav(dir.path() / "clip.wav", c.seconds, c.rate);
    auto clip = AudioClip::Load(dir.path() / "clip.wav");
    ASSERT_TRUE(clip) << c.seconds;
    EXPECT_EQ(clip->name(), "clip");
    EXPECT_NEAR(clip->length(), c.seconds, 1.0 / c.rate) << c.seconds << " s at " << c.rate;
  }
}

// An MP3's rate, channels and length come from its frame headers, less what LAME's tag says
// its encoder added at both ends (what gapless decoders, the desktop mixer's among them, drop).
TEST_F(AudioClipTest, Mp3LengthComesFromItsFramesLessTheEncodersTrim) {
  // A ten-byte ID3v2 header whose last byte gives the size of the body, 5, followed by those five
  // bytes. The loader has to skip all 15 to find the first frame.
  const std::string id3 = std::string("ID3\x04\0\0\0\0\0\x05", 10) + std::string(5, 'x');
  const struct {
    const char* what;
    std::string file;
    int rate;
    double frames;
  } cases[] = {
      {"plain frames", Mp3Frames(10), 44100, 11520},
      {"LAME's tag", Mp3Frames(10, true, 1576), 44100, 11520 - 1576},
      {"an ID3 tag first", id3 + Mp3Frames(10, true, 1576), 44100, 11520 - 1576},
      {"an ID3v1 tag last", Mp3Frames(3) + "TAG" + std::string(125, ' '), 44100, 3456},
      {"MPEG 2", Mp3Frames(8, false), 22050, 8 * 576},
  };
  // A plain MPEG 1 frame holds 1152 samples, so ten give 11520. The frame with LAME's tag adds
  // none of its own, and its trim of 1576 leaves 9944, about 0.2255 s. The closing ID3v1 tag, 128
  // bytes starting with "TAG", must not be taken for a broken frame.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(dir.path() / "clip.mp3", std::ios::binary) << c.file;
    auto clip = AudioClip::Load(dir.path() / "clip.mp3");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->coding(), AudioClip::Coding::kMp3);
    EXPECT_EQ(clip->format().frequency, c.rate);
    EXPECT_EQ(clip->format().channels, 1);
    EXPECT_NEAR(clip->length(), c.frames / c.rate, 1e-6);
    EXPECT_EQ(clip->bytes().size(), c.file.size()) << "the file is kept for the output to decode";
  }
}

TEST_F(AudioClipTest, ABrokenMp3IsReportedAndNotLoaded) {
  // Four frames of 417 bytes make 1668. Cutting 100 off breaks the last one, which starts at 3 *
  // 417 = 1251, the byte named in the expected message.
  const std::string good = Mp3Frames(4);
  const struct {
    const char* what;
    std::string file;
    const char* why;
  } cases[] = {
      {"not MPEG", std::string(500, 'x'), "not an MPEG layer III file"},
      {"cut in a frame", good.substr(0, good.size() - 100), "a broken frame at byte 1251"},
      {"rate changes", good + Mp3Frames(1, false), "the rate or the channels change"},
      {"only a tag", std::string("ID3\x04\0\0\0\0\0\x05", 10) + "xxxxx", "no MPEG frame"},
      {"empty", "", "cannot read the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count of 1 proves that this file was reported once and not
    // that an earlier one was.
    engine::Log::Clear();
    std::ofstream(dir.path() / "clip.mp3", std::ios::binary) << c.file;
    EXPECT_EQ(AudioClip::Load(dir.path() / "clip.mp3"), nullptr);
    EXPECT_EQ(engine::Log::Count(c.why), 1);
  }
}

// The extension's case does not matter, a folder named like a clip is passed over, and a bad WAV
// costs one log line without stopping the others. Clips come back sorted by name, not in the order
// they were written: "p1" is before "pageflip" because '1' sorts before 'a'.
TEST_F(AudioClipTest, FolderLoadsEveryWavAndMp3ByNameAndSkipsTheRest) {
  WriteWav(dir.path() / "pageflip.wav", 0.1);
  WriteWav(dir.path() / "btn.WAV", 0.1);
  std::ofstream(dir.path() / "p1.mp3", std::ios::binary) << Mp3Frames(2);
  std::ofstream(dir.path() / "broken.wav") << "RIFF but not really";
  std::ofstream(dir.path() / "notes.txt") << "not a clip";
  std::filesystem::create_directory(dir.path() / "sub.wav");
  const auto clips = AudioClip::LoadFolder(dir.path());
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->name(), "btn");
  EXPECT_EQ(clips[1]->name(), "p1");
  EXPECT_EQ(clips[2]->name(), "pageflip");
  EXPECT_EQ(engine::Log::Count("broken.wav"), 1);
}

TEST_F(AudioClipTest, MissingFolderGivesNoClipsAndOneLogLine) {
  EXPECT_TRUE(AudioClip::LoadFolder(dir.path() / "nowhere").empty());
  EXPECT_EQ(engine::Log::Count("nowhere"), 1);
}

// Makes a silent clip in memory, mono and two bytes a sample: Clip(0.5f) has 500 frames in 1000
// bytes, which at 1000 Hz lasts 0.5 s.
std::shared_ptr<AudioClip> Clip(float seconds) {
  const int rate = 1000;
  return std::make_shared<AudioClip>("c", AudioClip::Format{rate, 1, 0x8010 /* AUDIO_S16LSB */},
                                     std::vector<uint8_t>(static_cast<size_t>(seconds * rate) * 2));
}

TEST(SilentAudioDevice, VoicesFollowTheClock) {
  double now = 10;
  // The device reads `now` through the reference at each question, so setting the variable is all
  // it takes to move time.
  SilentAudioDevice device([&] { return now; });
  const auto voice = device.Play(Clip(0.5f));
  EXPECT_TRUE(device.IsPlaying(voice));
  now = 10.3;
  device.Pause(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_TRUE(device.IsPaused(voice));
  now = 50;  // a paused voice does not run out
  device.Resume(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  // 0.3 s was heard before the pause, so 0.2 s is left from the resume at 50. The checks stand on
  // either side of 50.2 to keep clear of rounding.
  now = 50.19;
  EXPECT_TRUE(device.IsPlaying(voice));
  now = 50.21;
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.LiveVoices(), 0);
}

TEST(SilentAudioDevice, StopAndUnknownVoices) {
  double now = 0;
  SilentAudioDevice device([&] { return now; });
  const auto a = device.Play(Clip(1));
  const auto b = device.Play(Clip(1));
  EXPECT_NE(a, b);
  device.Stop(a);
  EXPECT_FALSE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));
  // kNoVoice is a valid thing to ask about and is never playing; Play returns it when there is no
  // clip.
  EXPECT_FALSE(device.IsPlaying(AudioDevice::kNoVoice));
  EXPECT_EQ(device.Play(nullptr), AudioDevice::kNoVoice);
  device.Resume(b);  // not paused: nothing changes
  EXPECT_TRUE(device.IsPlaying(b));
}

// An owner's Pause and Resume during a hold are remembered and take effect when the hold ends. The
// hold lasts 4.75 s, far longer than the 1 s clips, so a voice whose time ran on would be over by
// then.
TEST(SilentAudioDevice, AHoldPausesWhatSoundsStartsNothingAndKeepsWhatOwnersAsked) {
  double now = 0;
  SilentAudioDevice device([&] { return now; });
  const auto sounding = device.Play(Clip(1));
  const auto resumedInHold = device.Play(Clip(1));
  const auto pausedInHold = device.Play(Clip(1));
  now = 0.25;
  device.Pause(resumedInHold);
  device.Hold(true);
  // Holds are not counted: the single Hold(false) below has to release both.
  device.Hold(true);  // a second hold is the same hold
  EXPECT_EQ(device.Play(Clip(1)), AudioDevice::kNoVoice);
  now = 5;
  device.Resume(resumedInHold);
  device.Pause(pausedInHold);
  for (auto voice : {sounding, resumedInHold, pausedInHold})
    EXPECT_FALSE(device.IsPlaying(voice)) << voice;
  device.Hold(false);
  EXPECT_TRUE(device.IsPlaying(sounding));
  EXPECT_TRUE(device.IsPlaying(resumedInHold));
  EXPECT_TRUE(device.IsPaused(pausedInHold));
  now = 5.5;
  // Both playing voices had 0.25 s before they stopped and get 0.5 s after the release at 5. The
  // one paused during the hold stays at 0.25.
  EXPECT_DOUBLE_EQ(device.Heard(sounding), 0.75);
  EXPECT_DOUBLE_EQ(device.Heard(resumedInHold), 0.75);
  EXPECT_DOUBLE_EQ(device.Heard(pausedInHold), 0.25);
  // The Play refused during the hold left no voice behind.
  EXPECT_EQ(device.LiveVoices(), 3);
}

TEST(AudioSource, PlaysOnASilentDeviceThatKeepsEngineTime) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.scenes().Register("S", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("S");
  // The engine has no device until a source first plays; Play below brings it about.
  EXPECT_EQ(engine.audio(), nullptr);
  auto& go = engine.scenes().active()->root().CreateChild("a");
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = Clip(0.5f);
  EXPECT_FLOAT_EQ(source.ClipLength(), 0.5f);
  source.Play();
  ASSERT_NE(dynamic_cast<SilentAudioDevice*>(engine.audio()), nullptr);
  engine.Step(0.25f);
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_TRUE(source.IsPaused());
  source.Resume();
  // Heard time goes from 0.25 s to 0.375, as the two paused steps do not count. The next step
  // would take it to 0.625, past the clip's 0.5 s.
  engine.Step(0.125f);
  EXPECT_TRUE(source.IsPlaying());
  engine.Step(0.25f);
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  engine.Destroy(go);
  // A step this short cannot play out the 0.5 s clip, so the voice can only be gone because its
  // object was destroyed. The device is asked, since the source went with the object.
  engine.Step(0.01f);
  EXPECT_EQ(static_cast<SilentAudioDevice*>(engine.audio())->LiveVoices(), 0);
}

TEST(AudioSource, NothingAskedForWhileTheGameIsHeldSoundsAfterwards) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  engine.scenes().Register("S", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("S");
  auto& source =
      engine.scenes().active()->root().CreateChild("a").AddComponent<engine::AudioSource>();
  source.clip = Clip(0.5f);
  engine.HoldGame(true);
  engine.Step(0.25f);
  // The request is dropped, not kept for later: the source stays silent after the release and the
  // device has no voice.
  source.Play();  // the engine's device is made now, held like the game
  EXPECT_FALSE(source.IsPlaying());
  engine.HoldGame(false);
  engine.Step(0.25f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(static_cast<SilentAudioDevice*>(engine.audio())->LiveVoices(), 0);
}

using HeldGameSoundTest = AudioFixture;

TEST_F(HeldGameSoundTest, TheResultSoundWaitsUnderAFullScreenAdvertAndGoesOnWhereItWas) {
  AudioSystem::Init();
  AudioSystem::PlayOneShotEffect("levelcomplete");  // 1.5 s
  Frames(3);                                        // it started in the first: 0.25 s heard
  // This plain pointer is used to the end of the test, so the effect must outlive its clip and
  // must not age during the hold.
  engine::AudioSource* sound = AudioSystem::instance.sfxs.at(0)->GetComponent<sfxCtrl>()->AS;
  ASSERT_TRUE(sound && sound->IsPlaying());
  engine->HoldGame(true);
  Frames(40);  // longer than the whole clip
  EXPECT_FALSE(sound->IsPlaying());
  engine->HoldGame(false);
  Frames(1);
  EXPECT_TRUE(sound->IsPlaying());
  // Frames after the release carry on from 0.25 s: one makes 0.375, eight more 1.375, and the last
  // reaches the clip's 1.5 s. The 40 held frames, 5 s, add nothing.
  Frames(8);  // 1.375 s heard
  EXPECT_TRUE(sound->IsPlaying());
  Frames(1);
  EXPECT_FALSE(sound->IsPlaying());
}

// A variable of the environment, set back as it was when the test ends.
class EnvKept {
 public:
  explicit EnvKept(const char* name) : name_(name) {
    // The value is copied because the text getenv points to may change or go once the variable is
    // set again. The name is kept as a pointer, so pass a string literal.
    if (const char* value = std::getenv(name)) value_ = value;
    had_ = std::getenv(name) != nullptr;
  }
  ~EnvKept() { had_ ? setenv(name_, value_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string value_;
  // Tells a variable that was not set from one set to an empty text, so that the destructor
  // removes the first and restores the second.
  bool had_ = false;
};

// Without a sound card or a sound server SDL's sound is not started at all (starting and
// stopping it there costs a tenth of a second); a server's socket or SDL_AUDIODRIVER is enough.
TEST(MixerAudioDevice, SoundIsTriedWhereASoundCardOrServerOrDriverIsThere) {
  // The guards come before the first change, so they record the values from outside the test.
  EnvKept driver("SDL_AUDIODRIVER"), server("PULSE_SERVER"), runtimeDir("XDG_RUNTIME_DIR");
  TempFolder runtime;
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("PULSE_SERVER");
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  bool machineHasSound = std::filesystem::exists("/dev/snd") ||
                         std::filesystem::exists("/dev/dsp") ||
                         std::filesystem::exists("/run/pulse/native");
  // With an error code a missing /dev/shm ends the loop instead of throwing. A name that begins
  // with "jack" there counts as a sound server.
  std::error_code none;
  for (std::filesystem::directory_iterator it("/dev/shm", none), end; !none && it != end;
       it.increment(none))
    machineHasSound |= it->path().filename().string().rfind("jack", 0) == 0;
  // "No sound" can be expected only on a machine without any of these; elsewhere the check is left
  // out.
  if (!machineHasSound) {
    EXPECT_FALSE(engine::MixerAudioDevice::SoundOutputMayExist());
  }
  for (const char* socket : {"pulse/native", "pipewire-0"}) {
    SCOPED_TRACE(socket);
    std::filesystem::create_directories((runtime.path() / socket).parent_path());
    // An empty ordinary file is enough, as only its presence matters here. It is removed again so
    // that the next name is tried alone.
    std::ofstream(runtime.path() / socket) << "";
    EXPECT_TRUE(engine::MixerAudioDevice::SoundOutputMayExist());
    std::filesystem::remove(runtime.path() / socket);
  }
  // The files are gone by now, so the driver variable has to be enough by itself.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(engine::MixerAudioDevice::SoundOutputMayExist());
}

TEST(MixerAudioDevice, PlaysAsManyEffectsAsRequestedAtOnce) {
  engine::Log::SetEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = engine::MixerAudioDevice::Open();
  if (!device) GTEST_SKIP() << "no SDL audio driver here";
  EXPECT_EQ(engine::MixerAudioDevice::Open(), nullptr);  // one output per process
  // Five seconds is long enough that no voice runs out while the test is still asking about it.
  auto clip = Clip(5);
  std::vector<AudioDevice::Voice> voices;
  // SDL_mixer starts with 8 channels, so 40 voices at once need the device to add more.
  for (int i = 0; i < 40; ++i) voices.push_back(device->Play(clip));
  EXPECT_GE(device->channelCount(), 40);
  for (auto v : voices) EXPECT_TRUE(device->IsPlaying(v));
  device->Pause(voices[3]);
  EXPECT_TRUE(device->IsPaused(voices[3]));
  EXPECT_FALSE(device->IsPlaying(voices[3]));
  device->Resume(voices[3]);
  EXPECT_TRUE(device->IsPlaying(voices[3]));
  device->Stop(voices[0]);
  EXPECT_FALSE(device->IsPlaying(voices[0]));
  // The freed channel goes to the next effect; the old voice stays stopped.
  const auto next = device->Play(clip);
  EXPECT_TRUE(device->IsPlaying(next));
  EXPECT_FALSE(device->IsPlaying(voices[0]));

  // Paused by its owner before the hold, this voice must still be paused after it, while voices[2]
  // and next go on.
  device->Pause(voices[1]);
  device->Hold(true);
  EXPECT_FALSE(device->IsPlaying(voices[2]));
  EXPECT_EQ(device->Play(clip), AudioDevice::kNoVoice);
  device->Hold(false);
  EXPECT_TRUE(device->IsPlaying(voices[2]));
  EXPECT_TRUE(device->IsPlaying(next));
  EXPECT_TRUE(device->IsPaused(voices[1]));

  // The game's compressed clips are decoded by SDL_mixer on their first playing.
  const auto mp3 = AudioClip::Load(HEXDOTS_BINARY_DIR "/assets/music/levelcomplete.mp3");
  ASSERT_TRUE(mp3);
  EXPECT_TRUE(device->IsPlaying(device->Play(mp3)));
  // Built directly, this clip skips the checks of Load, so its bad data comes to light only when
  // the mixer tries to decode it. Play then returns kNoVoice and logs the clip's name once.
  const auto broken = std::make_shared<AudioClip>("broken", AudioClip::Format{44100, 1, 0}, 100,
                                                  std::vector<uint8_t>(800, 'x'));
  EXPECT_EQ(device->Play(broken), AudioDevice::kNoVoice);
  EXPECT_EQ(engine::Log::Count("Audio: cannot decode clip \"broken\""), 1);
}

}  // namespace
