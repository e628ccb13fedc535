// The probe of --renderer auto: its answer kept for the next start while nothing it depends on
// changed, probed again otherwise.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "platform/desktop/RendererProbe.h"
#include "support/TempFolder.h"

namespace {

using engine::RendererProbe;

// Silences and empties the log before each test, because the tests count exact log lines or expect
// none at all.
class RendererProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the child probes without a display
  }

  // Makes the data folder first, since an ofstream creates a file but not its folders.
  void Write(const std::string& text) {
    std::filesystem::create_directories(file_.parent_path());
    std::ofstream(file_) << text;
  }
  // A file that cannot be opened reads as an empty string.
  std::string Read() const {
    std::stringstream text;
    text << std::ifstream(file_).rdbuf();
    return text.str();
  }

  // Must stay declared before file_, whose initializer calls dir_.path(): members are initialized
  // in the order of declaration.
  TempFolder dir_;
  std::filesystem::path file_ = dir_.path() / "data" / "renderer-probe.txt";
};

TEST_F(RendererProbeTest, TheFirstStartProbesAndKeepsTheAnswerTheNextOneTakes) {
  std::string why;
  {
    RendererProbe first(file_);
    EXPECT_FALSE(first.kept());
    why = first.Answer().why;
    EXPECT_FALSE(why.empty());
  }
  // rfind with position 0 finds the key only at the very start, so this checks that the file
  // begins with it.
  EXPECT_EQ(Read().rfind(RendererProbe::MachineKey(), 0), 0u) << Read();
  RendererProbe next(file_);
  EXPECT_TRUE(next.kept());
  EXPECT_EQ(next.Answer().why, why);
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(RendererProbeTest, AKeptAnswerServesOnlyWhileWhatItDependsOnStaysTheSame) {
  const std::string kept = "answer: gpu\nwhy: OpenGL draws on a kept GPU\n";
  Write(RendererProbe::MachineKey() + kept);
  {
    RendererProbe same(file_);
    EXPECT_TRUE(same.kept());
    EXPECT_TRUE(same.Answer().gpu);
    EXPECT_EQ(same.Answer().why, "OpenGL draws on a kept GPU");
  }
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);  // OpenGL steered elsewhere: probed again
  // The variable is set only while the constructor runs and is unset before the expectations, so
  // later tests don't inherit it.
  RendererProbe changed(file_);
  unsetenv("LIBGL_ALWAYS_SOFTWARE");
  EXPECT_FALSE(changed.kept());
  EXPECT_NE(changed.Answer().why, "OpenGL draws on a kept GPU");
  EXPECT_EQ(Read().find("a kept GPU"), std::string::npos) << "the fresh answer replaced it";
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(RendererProbeTest, ATamperedAnswerIsReportedAndProbedAgain) {
  // Each text begins with this machine's own key, so it is the part after the key that has the
  // answer refused, not a change of machine.
  const std::string key = RendererProbe::MachineKey();
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no answer", key},
      {"an unknown answer", key + "answer: maybe\nwhy: because\n"},
      {"no reason", key + "answer: gpu\n"},
      {"a control character", key + "answer: gpu\nwhy: \x1b[2Jcleared\n"},
      {"an endless reason", key + "answer: gpu\nwhy: " + std::string(5000, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the count of 1 below belongs to that case alone.
    engine::Log::Clear();
    Write(c.text);
    RendererProbe probe(file_);
    EXPECT_FALSE(probe.kept());
    EXPECT_FALSE(probe.Answer().why.empty());
    EXPECT_EQ(engine::Log::Count("kept answer in " + file_.string() + " is unreadable"), 1);
  }
}

TEST_F(RendererProbeTest, AnAnswerThatCannotBeKeptIsReportedAndTheStartGoesOn) {
  std::filesystem::create_directories(file_.parent_path());
  // A plain file stands where a folder is needed, so the path below it cannot be created, whatever
  // rights the user running the test has.
  std::ofstream(file_.parent_path() / "blocker") << "a file, not a folder";
  const std::filesystem::path inside = file_.parent_path() / "blocker" / "renderer-probe.txt";
  RendererProbe probe(inside);
  EXPECT_FALSE(probe.Answer().why.empty());
  EXPECT_EQ(engine::Log::Count("cannot keep the renderer probe's answer in " + inside.string()), 1);
}

TEST_F(RendererProbeTest, WithNowhereToKeepItEveryStartProbes) {
  // An empty path means there is no file to keep the answer in; that is no error, so nothing is
  // logged.
  RendererProbe probe("");
  EXPECT_FALSE(probe.kept());
  EXPECT_FALSE(probe.Answer().why.empty());
  EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace
