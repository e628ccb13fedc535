#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Platform.h"

using namespace engine;

namespace {

// The system's opener with a fake xdg-open as the only program on PATH. The fake writes its
// arguments to a file; the one that waits reads a FIFO first, so the test decides when it ends.
class BrowserOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    if (const char* path = getenv("PATH")) savedPath_ = path;
    // With PATH reduced to this folder no real browser can start. The script still runs, because
    // it names /bin/sh in full and uses only shell built-ins.
    setenv("PATH", bin_.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  void FakeOpener(int exitStatus, bool waits = false) {
    // The script prints the argument count first, then each argument on its own line, so a split
    // address would show as a higher count.
    const auto script = bin_.path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << (waits ? "read go < '" + Go() + "'\n" : "")
                          << "printf '%s\\n' \"$#\" \"$@\" > '" << Arguments() << "'\n"
                          << "exit " << exitStatus << "\n";
    chmod(script.c_str(), 0755);
    if (waits) {
      ASSERT_EQ(mkfifo(Go().c_str(), 0600), 0);
    }
  }
  std::string Go() const { return (files_.path() / "go").string(); }
  std::string Arguments() const { return (files_.path() / "arguments").string(); }
  std::string ArgumentsSeen() const {
    std::ostringstream text;
    text << std::ifstream(Arguments()).rdbuf();
    return text.str();
  }
  // Waits until the opener has exited, leaving it to be reaped, then runs one frame.
  void FrameAfterTheOpenerEnds() {
    siginfo_t info{};
    // WNOWAIT leaves the exited child waitable; without it this call would reap the child and the
    // frame would have nothing to collect.
    ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    engine_.Step(1.f / 64);
  }
  static bool OpenerRunning() {
    siginfo_t info{};
    // With WNOHANG, waitid returns 0 and leaves si_pid at 0 when children exist but none has
    // exited. With no children it fails, so this gives false.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }
  // Only ECHILD proves that no child remains; a return of 0 means one is still running.
  static bool ChildLeft() { return waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD; }

  Engine engine_;
  TempFolder bin_, files_;
  std::string savedPath_;
};

TEST_F(BrowserOpenerTest, AnOpenerThatSucceedsIsReapedWithoutALineAndNeverHoldsAFrame) {
  FakeOpener(0, /*waits=*/true);
  ASSERT_TRUE(Platform::OpenUrl("https://example.com/"));
  for (int i = 0; i < 3; ++i) engine_.Step(1.f / 64);
  EXPECT_TRUE(OpenerRunning());
  // Opening a FIFO for writing blocks until the script opens it for reading, so the line cannot be
  // lost.
  std::ofstream(Go()) << "go\n";
  FrameAfterTheOpenerEnds();
  EXPECT_FALSE(ChildLeft());
  EXPECT_FALSE(Log::Contains("Could not open"));
}

TEST_F(BrowserOpenerTest, AFailingOpenerIsReportedOnceWithTheAddressAndItsStatus) {
  FakeOpener(3);
  ASSERT_TRUE(Platform::OpenUrl("https://example.com/promo"));
  FrameAfterTheOpenerEnds();
  EXPECT_FALSE(ChildLeft());
  // Further frames would expose a report that repeats.
  for (int i = 0; i < 3; ++i) engine_.Step(1.f / 64);
  EXPECT_EQ(Log::Count("Could not open https://example.com/promo: xdg-open exited with status 3"),
            1);
}

TEST_F(BrowserOpenerTest, NoOpenerToStartReturnsFalseWithALine) {
  EXPECT_FALSE(Platform::OpenUrl("https://example.com/"));
  EXPECT_EQ(Log::Count("Could not open https://example.com/: xdg-open cannot be started"), 1);
  EXPECT_FALSE(ChildLeft());
}

TEST_F(BrowserOpenerTest, ShellCharactersReachTheOpenerAsOneUntouchedArgument) {
  const std::string url = "https://example.com/$(touch%20x);a='b'&c=*!?d=$HOME#top";
  FakeOpener(0);
  ASSERT_TRUE(Platform::OpenUrl(url));
  FrameAfterTheOpenerEnds();
  // The leading 1 is the argument count: nothing was split or expanded.
  EXPECT_EQ(ArgumentsSeen(), "1\n" + url + "\n");
}

}  // namespace
