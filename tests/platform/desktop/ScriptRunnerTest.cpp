/*
 * Plays timed scripts against the fixture's engine and checks what the game sees, what gets
 * written and which exit code the run ends with. A test builds its scene with Start(), then Play()
 * steps the engine by 1/60 s and tells the runner after each step that the frame has ended. A time
 * in a script therefore maps to a frame number: 0.1 s is frame 6. Input is recorded by a component
 * inside the scene, while dumps go to a string stream and are parsed back as JSON. The last tests
 * feed the script through a stream during the run, where a dump must be answered before the next
 * line is asked for.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HeadlessFixture.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/desktop/SurfacePicture.h"

using engine::Color;
using engine::ScriptCommand;
using engine::ScriptRunner;
using engine::ScriptSource;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// What the game sees of the first touch and the back key, frame by frame.
class InputRecorder : public engine::Component {
 public:
  struct Seen {
    int64_t frame;
    TouchPhase phase;
    Vec2 position;
  };
  std::vector<Seen> touches;
  std::vector<int64_t> backKeys;

  // Runs within the engine's step. A frame without a touch adds no entry, so the length of touches
  // is the number of frames in which one was seen.
  void FrameUpdate() override {
    auto& e = engine::Engine::Get();
    int64_t frame = e.time().frameCount();
    if (e.input().touchCount() > 0)
      touches.push_back({frame, e.input().GetTouch(0).phase, e.input().GetTouch(0).position});
    if (e.input().backKeyDown()) backKeys.push_back(frame);
  }
};

class ScriptRunnerTest : public HeadlessFixture {
 protected:
  // Numbers lines from 1 and counts the skipped ones, so that log messages naming a line can be
  // checked against the script text.
  std::vector<ScriptCommand> Parse(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line, reason;
    for (int n = 1; std::getline(lines, line); ++n) {
      ScriptCommand c;
      auto outcome = engine::ScriptParser::ParseLine(line, n, c, reason);
      // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
      // void.
      EXPECT_NE(outcome, engine::ScriptParser::Outcome::Error) << line << ": " << reason;
      if (outcome == engine::ScriptParser::Outcome::Command) commands.push_back(c);
    }
    return commands;
  }

  // Runs frames of 1/60 s until the script is over; returns the frames run.
  int64_t Play(ScriptSource& source, std::ostream& out) {
    ScriptRunner runner(*engine_, source, backend_, out);
    // The limit of 600 frames, 10 s of script time, ends a run whose script never finishes instead
    // of hanging the test.
    while (!runner.finished() && engine_->time().frameCount() < 600) {
      engine_->Step(1.f / 60);
      // Has to follow each Step: the runner learns here that the frame is complete.
      runner.FrameEnded();
    }
    exitCode_ = runner.exitCode();
    return engine_->time().frameCount();
  }

  int64_t Play(const std::string& script) {
    ScriptSource source(Parse(script));
    return Play(source, out_);
  }

  InputRecorder& AddRecorder(engine::SceneObject& canvas) {
    return canvas.CreateChild("recorder").AddComponent<InputRecorder>();
  }

  std::ostringstream out_;
  // Starts at -1, a value no test expects, so a test that never played a script cannot pass its
  // check of the exit code.
  int exitCode_ = -1;
};

TEST_F(ScriptRunnerTest, TouchReachesInputAsBeganStationaryMovedEndedInTheirFrames) {
  InputRecorder& seen = AddRecorder(Start());
  // At 60 frames a second the three times fall on frames 3, 6 and 9. The frames between them
  // report the finger as stationary, and the frame of the release still holds the touch, as Ended.
  int64_t frames = Play(
      "at 0.05 touch down 100 200\n"
      "at 0.1 touch move 110 210\n"
      "at 0.15 touch up 120 220\n");
  using P = TouchPhase;
  const std::vector<std::pair<int64_t, P>> want = {
      {3, P::Began},      {4, P::Stationary}, {5, P::Stationary}, {6, P::Moved},
      {7, P::Stationary}, {8, P::Stationary}, {9, P::Ended}};
  ASSERT_EQ(seen.touches.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen.touches[i].frame, want[i].first) << i;
    EXPECT_EQ(seen.touches[i].phase, want[i].second) << i;
  }
  EXPECT_EQ(seen.touches[0].position, Vec2(100, 200));
  EXPECT_EQ(seen.touches[3].position, Vec2(110, 210));
  EXPECT_EQ(seen.touches[6].position, Vec2(120, 220));
  EXPECT_EQ(frames, 10);  // one frame after the last command
  EXPECT_EQ(exitCode_, 0);
}

TEST_F(ScriptRunnerTest, TouchPositionsAreCanvasUnitsWhateverTheScreen) {
  // The canvas is 720x1280, so this screen is half as wide and half as high, and canvas point
  // (100, 200) becomes pixel (50, 100).
  InputRecorder& seen = AddRecorder(Start({360, 640}));
  Play("at 0 touch down 100 200\n");
  ASSERT_FALSE(seen.touches.empty());
  EXPECT_EQ(seen.touches[0].position, Vec2(50, 100));  // screen pixels at half scale
}

TEST_F(ScriptRunnerTest, ClickTapsTheCentreOfTheObjectDownThenUp) {
  engine::SceneObject& canvas = Start();
  InputRecorder& seen = AddRecorder(canvas);
  auto& panel = canvas.CreateChild("panel");
  // The panel's centre is at (200, 300). The button hangs from the middle of the panel, moved by
  // (50, -20), which puts its centre at the (250, 280) expected below.
  panel.rect().Place({0, 0}, {200, 300}, {400, 400});
  auto& ok = panel.CreateChild("ok");
  ok.rect().Place({0.5f, 0.5f}, {50, -20}, {100, 60});
  ok.AddComponent<engine::Image>().raycastTarget = true;
  int clicks = 0;
  ok.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  Play("at 0.1 click panel/ok\n");
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(seen.touches.size(), 2u);
  EXPECT_EQ(seen.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen.touches[0].position, Vec2(250, 280));
  EXPECT_EQ(seen.touches[1].phase, TouchPhase::Ended);
  // Press and release come in neighbouring frames, which is why the recorder holds exactly two
  // touches.
  EXPECT_EQ(seen.touches[1].frame, seen.touches[0].frame + 1);
  EXPECT_EQ(exitCode_, 0);
}

TEST_F(ScriptRunnerTest, ClickOnNothingIsLoggedAndFailsTheRun) {
  engine::SceneObject& canvas = Start();
  // An inactive object counts as not found, just like a name that doesn't exist.
  canvas.CreateChild("off").SetActive(false);
  // The second miss is logged as well, so a failed click doesn't stop the script; it only turns
  // the exit code into 1.
  Play("at 0 click off\nat 0.1 click nowhere\n");
  EXPECT_EQ(engine::Log::Count("Script line 1: no active object"), 1);
  EXPECT_EQ(engine::Log::Count("Script line 2: no active object"), 1);
  EXPECT_EQ(exitCode_, 1);
}

TEST_F(ScriptRunnerTest, BackKeyIsDownInItsFrameOnly) {
  InputRecorder& seen = AddRecorder(Start());
  Play("at 0.1 key back\n");
  EXPECT_EQ(seen.backKeys, std::vector<int64_t>{6});
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunInItsFrame) {
  InputRecorder& seen = AddRecorder(Start());
  // The first key press is due at the same time as the quit but stands after it, so it must not
  // reach the game. The quit ends the run in frame 6 itself, with no further frame.
  int64_t frames = Play("at 0.1 quit\nat 0.1 key back\nat 1 key back\n");
  EXPECT_EQ(frames, 6);
  EXPECT_TRUE(seen.backKeys.empty());
}

TEST_F(ScriptRunnerTest, DumpDescribesEveryObjectAndPreference) {
  engine::SceneObject& canvas = Start();
  auto& box = canvas.CreateChild("box");
  box.rect().Place({0, 0}, {100, 200}, {40, 20});
  // The dump gives the size after scaling, 40 x 2 by 20 x 3, which is the 80x60 checked below; the
  // rotation is reported apart and doesn't change it.
  box.rect().localScale = {2, 3};
  box.rect().rotation = 90;
  auto& image = box.AddComponent<engine::Image>();
  image.color = Color{1, 0.5f, 0, 0.25f};
  image.fillAmount = 0.75f;
  // The picture's own size, 2x3, differs from the box's, so the dump cannot mix up the two.
  image.picture = engine::SurfacePicture::FromSurface(
      SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32));
  auto& label = box.CreateChild("label");
  label.AddComponent<engine::Text>().text = "1,024";
  label.SetActive(false);
  engine_->prefs()->SetString("key_sound", "true");
  engine_->prefs()->SetInt("Level", 3);
  Play("at 0.5 dump -\n");

  auto doc = nlohmann::json::parse(out_.str());
  EXPECT_EQ(doc["frame"], 30);
  // The engine's time is a sum of float steps, so it is only close to 0.5.
  EXPECT_NEAR(doc["time"].get<double>(), 0.5, 1e-3);
  EXPECT_EQ(doc["canvas"], nlohmann::json({720, 1280}));
  // Canvas, box and label, each parent before its child; the inactive label is listed too.
  ASSERT_EQ(doc["objects"].size(), 3u);
  EXPECT_EQ(doc["objects"][0]["path"], "Canvas");
  const auto& b = doc["objects"][1];
  EXPECT_EQ(b["path"], "Canvas/box");
  EXPECT_EQ(b["active"], true);
  EXPECT_EQ(b["center"], nlohmann::json({100, 200}));
  EXPECT_EQ(b["size"], nlohmann::json({80, 60}));
  EXPECT_EQ(b["rotation"], 90);
  EXPECT_EQ(b["tint"], nlohmann::json({1, 0.5, 0, 0.25}));
  EXPECT_EQ(b["fill"], 0.75);
  EXPECT_EQ(b["picture"], nlohmann::json({2, 3}));
  EXPECT_FALSE(b.contains("text"));
  const auto& l = doc["objects"][2];
  EXPECT_EQ(l["path"], "Canvas/box/label");
  EXPECT_EQ(l["active"], false);
  EXPECT_EQ(l["text"], "1,024");
  EXPECT_FALSE(l.contains("fill"));
  EXPECT_FALSE(l.contains("picture"));
  // Preferences keep their types: the number stays a number, and "true" stays a string rather than
  // a boolean.
  EXPECT_EQ(doc["prefs"], nlohmann::json({{"Level", 3}, {"key_sound", "true"}}));
}

TEST_F(ScriptRunnerTest, DumpOfTextsThatAreNotUtf8StillComesOut) {
  // The byte ff never occurs in UTF-8, and c3 below starts a two-byte character that is cut off.
  // Each must come out as the replacement character, ef bf bd; a JSON dump with the raw bytes
  // would not parse.
  Start().CreateChild("label").AddComponent<engine::Text>().text = "12\xff";
  engine_->prefs()->SetString("tampered", "a\xc3");
  Play("at 0 dump -\n");
  auto doc = nlohmann::json::parse(out_.str());
  EXPECT_EQ(doc["objects"][1]["text"], "12\xef\xbf\xbd");
  EXPECT_EQ(doc["prefs"]["tampered"], "a\xef\xbf\xbd");
  EXPECT_EQ(exitCode_, 0);
}

TEST_F(ScriptRunnerTest, ScreenshotAndDumpFilesAreWritten) {
  engine::SceneObject& canvas = Start();
  auto& red = canvas.CreateChild("red");
  red.rect().Place({0, 0}, {100, 100}, {50, 50});
  red.AddComponent<engine::Image>().color = Color::Rgb255(255, 0, 0);
  auto shot = assets_ / "frame.png", dump = assets_ / "frame.json";
  Play("at 0.2 screenshot " + shot.string() + "\nat 0.2 dump " + dump.string() + "\n");
  SDL_Surface* picture = IMG_Load(shot.c_str());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 720);
  EXPECT_EQ(picture->h, 1280);
  // Converted so that the bytes lie in memory as red, green, blue, alpha, whatever format the PNG
  // was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  // Canvas heights count from the bottom but picture rows from the top, so the square's centre
  // (100, 100) is in row 1180, column 100, at 4 bytes a pixel.
  const auto* p = static_cast<const Uint8*>(rgba->pixels) + (1280 - 100) * rgba->pitch + 100 * 4;
  EXPECT_TRUE(Near({p[0], p[1], p[2], 255}, {255, 0, 0, 255}));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
  std::ifstream in(dump);
  EXPECT_EQ(nlohmann::json::parse(in)["objects"][1]["path"], "Canvas/red");
  EXPECT_EQ(exitCode_, 0);
}

TEST_F(ScriptRunnerTest, UnwritableOutputIsLoggedAndFailsTheRun) {
  Start();
  // The failed screenshot doesn't keep the dump from being tried, so both failures are logged.
  Play("at 0 screenshot /nonexistent-dir/x.png\nat 0 dump /nonexistent-dir/x.json\n");
  EXPECT_TRUE(engine::Log::Contains("Screenshot: cannot write /nonexistent-dir/x.png"));
  EXPECT_TRUE(engine::Log::Contains("Script line 2: cannot write the dump"));
  EXPECT_EQ(exitCode_, 1);
}

TEST_F(ScriptRunnerTest, StreamedScriptAnswersEachDumpWithOneLine) {
  Start();
  // The dumps fall on frames 6 and 12, and the quit on frame 18 leaves the last line without an
  // answer. The blank line and the comment produce no output.
  std::istringstream in("at 0.1 dump -\n\n# then\nat 0.2 dump -\nat 0.3 quit\nat 0.4 dump -\n");
  ScriptSource source(in, "-");
  int64_t frames = Play(source, out_);
  std::istringstream lines(out_.str());
  std::vector<int> seenFrames;
  // Each line is parsed by itself, so a dump spread over several lines would throw here.
  for (std::string line; std::getline(lines, line);)
    seenFrames.push_back(nlohmann::json::parse(line)["frame"].get<int>());
  EXPECT_EQ(seenFrames, (std::vector<int>{6, 12}));
  EXPECT_EQ(frames, 18);
  EXPECT_EQ(exitCode_, 0);
}

// A driver program: it sends its next line only once it has read every answer so far.
class Driver : public std::streambuf {
 public:
  // Keeps a reference to the answers, not a copy, so it sees them grow during the run; the stream
  // must outlive the driver.
  Driver(const std::ostringstream& answers, std::vector<std::string> lines)
      : answers_(answers), lines_(std::move(lines)) {}
  bool waitedForEachOther = false;

 protected:
  // Called when the reader has used up the current line. Before sending line n, counted from 0, it
  // wants n line ends among the answers: none for the first, one for the second. This takes each
  // line but the last to be a dump, answered with one line.
  int underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == lines_.size()) return traits_type::eof();
    const std::string said = answers_.str();
    if (static_cast<size_t>(std::count(said.begin(), said.end(), '\n')) < next_) {
      waitedForEachOther = true;  // the run asked for a line before it answered
      return traits_type::eof();
    }
    // The stream reads straight from line_, so it may be replaced only here, once the old line has
    // been read to its end.
    line_ = lines_[next_++] + "\n";
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  const std::ostringstream& answers_;
  std::vector<std::string> lines_;
  std::string line_;
  size_t next_ = 0;
};

TEST_F(ScriptRunnerTest, StreamedDumpIsAnsweredBeforeTheNextLineIsRead) {
  Start();
  Driver driver(out_, {"at 0.1 dump -", "at 0.2 dump -", "at 0.2 quit"});
  std::istream in(&driver);
  ScriptSource source(in, "-");
  int64_t frames = Play(source, out_);
  EXPECT_FALSE(driver.waitedForEachOther);
  const std::string answers = out_.str();
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 2);
  EXPECT_EQ(frames, 13);  // the quit read after the second answer runs in the next frame
}

TEST_F(ScriptRunnerTest, BadStreamedLineStopsTheRunWithItsLineNumber) {
  Start();
  std::istringstream in("at 0.1 dump -\nat later dump -\nat 0.3 dump -\n");
  ScriptSource source(in, "-");
  Play(source, out_);
  const std::string printed = out_.str();
  // Only the dump before the bad line is answered; the good line after it is never run.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  // The "-" is the name given to the source, and the 2 is the line in the stream.
  EXPECT_EQ(source.error().rfind("-:2: the time \"later\"", 0), 0u) << source.error();
  // A script that cannot be parsed gives 2, where a command that failed gives 1.
  EXPECT_EQ(exitCode_, 2);
}

}  // namespace
