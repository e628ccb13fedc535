/*
 * Runs the built program as a child process through the shell and judges it by its exit code, its
 * output and the files it leaves. The fixture gives a test its own temporary folder, which holds
 * the redirected streams, the scripts and the data folder the program is pointed at, and removes
 * it afterwards. A test writes a script to a file or passes it as standard input, and Run blocks
 * until the program has ended, so outputs are complete when they are checked.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BuildSettings.h"

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 when the command did not end by a normal exit, so it can't be mistaken
// for a code the program returned.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// Runs the built program headless-ready, in a folder of its own.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs from other build folders out of each other's way.
    dir_ = fs::temp_directory_path() /
           ("hexdots_program_" + std::to_string(getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Process ids are reused, so a folder left by an interrupted run could bear the same name; its
    // old store would change what the program does.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The shell splits args at spaces and acts on its special characters, so values must need no
  // quoting. They come after the fixed --web-service, which lets a case pass its own. A second Run
  // in the same test overwrites the three stream files, but the earlier Outcome keeps its text.
  Outcome Run(const std::string& args, const std::string& input = "") {
    fs::path in = dir_ / "stdin.txt", out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // shell opens it. With no input the file is still made, and the program meets end of file at
    // once instead of waiting on a terminal.
    std::ofstream(in) << input;
    // The game's web requests stay on this machine (a closed loopback port).
    std::string command = std::string(HEXDOTS_BINARY_DIR) +
                          "/hexdots --web-service https://127.0.0.1:1 " + args + " <" +
                          in.string() + " >" + out.string() + " 2>" + err.string();
    int status = std::system(command.c_str());
    Outcome o;
    // system() returns a wait status, not the exit code: the code 2 has to be unpacked from it
    // before a test can compare it.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = Read(out);
    o.err = Read(err);
    return o;
  }

  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

  // A file that can't be opened reads as an empty string, not as an error.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The leading space lets the result be appended straight to other options. The folder is only
  // named here, not created, so a test can tell whether the program made it.
  std::string Data(const std::string& name) { return " --data-dir " + (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(ProgramTest, VersionAndHelp) {
  Outcome version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string(build::kProductName) + " " + build::kVersion + "\n");
  Outcome help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--data-dir DIR", "--seed N", "--clock", "--headless", "--frames N",
                             "--script FILE", "--ads fill|nofill", "--no-splash", "--renderer auto|gpu|software",
                             "--web-service URL", "--web-ca FILE", "at T touch down|move|up X Y"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, BadOptionsStopWithTheReasonAndCodeTwo) {
  // Values are given both after a space and after an equals sign. 99999999999 is whole but too
  // large for 32 bits, and 2026-13-40 has the right shape but is no date. The bare --script really
  // is the last argument, as the shell takes the redirections after it for itself.
  const std::pair<const char*, const char*> cases[] = {
      {"--bogus", "unknown option \"--bogus\""},
      {"--frames 0", "--frames needs a number"},
      {"--frames=ten", "--frames needs a number"},
      {"--seed 1.5", "--seed needs a whole number"},
      {"--seed 99999999999", "--seed needs a whole number"},
      {"--clock 2026-13-40T00:00:00", "--clock needs YYYY-MM-DDTHH:MM:SS"},
      {"--script", "--script needs a value"},
      {"--headless=yes", "--headless takes no value"},
      {"--ads sometimes", "--ads needs fill or nofill"},
      {"--renderer vulkan", "--renderer needs auto, gpu or software"},
      {"--web-service http://127.0.0.1:1", "--web-service needs an https:// address"},
      {"--web-ca /nonexistent/ca.pem", "--web-ca needs a PEM file"},
  };
  for (const auto& [args, reason] : cases) {
    Outcome o = Run(args);
    EXPECT_EQ(o.exitCode, 2) << args;
    EXPECT_NE(o.err.find(reason), std::string::npos) << args << ": " << o.err;
  }
}

TEST_F(ProgramTest, BadScriptLineStopsBeforeAnythingRuns) {
  fs::path script = Write("bad.txt", "at 0.1 screenshot shot.png\n\nat 0.2 swipe 1 2\n");
  Outcome o = Run("--headless --no-splash --script " + script.string() + Data("data"));
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find(script.string() + ":3: unknown command \"swipe\""), std::string::npos)
      << o.err;
  EXPECT_FALSE(fs::exists(dir_ / "data"));  // no store was opened
  EXPECT_FALSE(fs::exists(dir_ / "shot.png"));
}

TEST_F(ProgramTest, HeadlessScriptTakesAScreenshotAndADump) {
  fs::path shot = dir_ / "shot.png", dump = dir_ / "dump.json";
  fs::path script =
      Write("run.txt", "# look at the first second\nat 1 screenshot " + shot.string() +
                           "\nat 1 dump " + dump.string() + "\nat 1.1 quit\n");
  Outcome o = Run("--headless --no-splash --seed 3 --script " + script.string() + Data("data"));
  ASSERT_EQ(o.exitCode, 0) << o.err;
  SDL_Surface* picture = IMG_Load(shot.c_str());
  // IMG_Load gives null for a missing or unreadable file, so stop here before its size is read.
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 720);
  EXPECT_EQ(picture->h, 1280);
  SDL_FreeSurface(picture);
  std::ifstream in(dump);
  auto doc = nlohmann::json::parse(in);
  // One second of script time is frame 60: a headless run advances 60 frames per second of its own
  // time.
  EXPECT_EQ(doc["frame"], 60);
  EXPECT_EQ(doc["canvas"], nlohmann::json({720, 1280}));
  ASSERT_FALSE(doc["objects"].empty());
  EXPECT_EQ(doc["objects"][0]["path"], "Canvas");
  EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite3"));
}

TEST_F(ProgramTest, ScriptFromStandardInputAnswersOnStandardOutput) {
  Outcome o =
      Run("--headless --no-splash --script -" + Data("data"), "at 0.1 dump -\nat 0.5 dump -\n");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  std::istringstream lines(o.out);
  // Each dump to standard output is one line of JSON, so lines can be parsed singly. At 60 frames
  // a second, 0.1 s is frame 6 and 0.5 s is frame 30.
  std::vector<int> frames;
  for (std::string line; std::getline(lines, line);)
    frames.push_back(nlohmann::json::parse(line)["frame"].get<int>());
  EXPECT_EQ(frames, (std::vector<int>{6, 30}));
}

TEST_F(ProgramTest, SameSeedAndClockRepeatARunExactly) {
  const std::string script =
      "at 0.5 touch down 200 500\nat 0.6 touch move 300 500\n"
      "at 0.7 touch up 300 500\nat 2 dump -\n";
  const std::string fixed =
      " --headless --no-splash --seed 42 --clock 2026-12-24T18:00:00 --script -";
  // Separate data folders keep the second run from starting with what the first one saved.
  Outcome first = Run(fixed + Data("one"), script), second = Run(fixed + Data("two"), script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Two empty outputs would also be equal, so make sure there is something to compare.
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

TEST_F(ProgramTest, FrameLimitEndsAHeadlessRun) {
  // Three frames end long before the dump due at 1 s, which is frame 60, so just the dump at 0 is
  // written, as one line.
  Outcome o = Run("--headless --no-splash --frames 3 --script -" + Data("data"),
                  "at 0 dump -\nat 1 dump -\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1);
}

// Without --no-splash the program opens on the splash, which hands over to the menu.
TEST_F(ProgramTest, OpensOnTheSplashThenTheMenu) {
  Outcome o = Run("--headless --ads nofill --script -" + Data("data"),
                  "at 1 dump -\nat 3 dump -\nat 3.1 quit\n");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  std::istringstream lines(o.out);
  std::vector<std::string> shown;
  for (std::string line; std::getline(lines, line);) {
    std::string panels;
    // Keep the parsed document in a variable: the loop refers into it, and a temporary could be
    // gone before the first object is read.
    const nlohmann::json dump = nlohmann::json::parse(line);
    for (const auto& object : dump["objects"]) {
      const std::string path = object["path"];
      if (object["active"] && (path == "Canvas/Loading" || path == "Canvas/MenuPanel"))
        panels += path;
    }
    // The names are joined, so a moment with both panels active gives a string that matches
    // neither expected entry, and one with none gives an empty string.
    shown.push_back(panels);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Canvas/Loading", "Canvas/MenuPanel"}));
}

}  // namespace
