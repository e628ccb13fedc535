/*
 * Runs the real service program as a child process and checks it from outside: its output, its
 * answers over HTTPS and its exit code. Child connects the program's standard output to a pipe, so
 * a test first reads the banner to learn the address, then sends requests, and last calls Wait to
 * collect the exit code.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "WebFixture.h"

using namespace engine;
using namespace nettest;
namespace fs = std::filesystem;

namespace {

const std::string kProgram = std::string(HEXDOTS_BINARY_DIR) + "/hexdots_service";

// The program running with `args`; its standard output is read line by line.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(kProgram.c_str(), argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and stream flushing inherited
      // from the test process, and 127 differs from the codes the tests expect.
      _exit(127);
    }
    // While the parent kept its own write end open, reading would never reach end of file after
    // the child exits.
    close(out[1]);
    stdout_ = fdopen(out[0], "r");
  }
  ~Child() {
    // A child already reaped by Wait is left alone, since its process id may belong to another
    // process by then.
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_) std::fclose(stdout_);
  }
  std::string ReadLine() {
    char line[512] = {};
    return stdout_ && std::fgets(line, sizeof line, stdout_) ? line : "";
  }
  // Sends `signal` (0: none) and returns the exit code.
  int Wait(int signal) {
    if (signal) kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    // Death by a signal gives -1, so a 0 after SIGTERM shows that the program caught the signal
    // and exited by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
  bool waited_ = false;
};

class ServiceProgramTest : public WebFixture {
 protected:
  // The process id keeps test runs that overlap from sharing a folder.
  fs::path dir = fs::temp_directory_path() / ("hexdots_service_run_" + std::to_string(getpid()));
  ServiceProgramTest() { fs::create_directories(dir); }
  ~ServiceProgramTest() override { fs::remove_all(dir); }
};

TEST_F(ServiceProgramTest, ServesTheFeedWithItsOwnAddressLogsEachRequestAndStopsOnTerm) {
  std::ofstream(dir / "feed.json") << R"({"data":[{"icon_link":"{base}/pictures/a.png"}]})";
  const fs::path cert = dir / "ca.pem";
  Child service({"--feed", (dir / "feed.json").string(), "--cert", cert.string()});
  const std::string banner = service.ReadLine();
  std::smatch match;
  ASSERT_TRUE(std::regex_search(banner, match, std::regex("https://127\\.0\\.0\\.1:[0-9]+")))
      << banner;
  const std::string base = match.str();
  EXPECT_NE(banner.find(cert.string()), std::string::npos) << banner;

  Web::Settings s = Web::settings();
  s.limits.caFile = cert.string();
  Web::Configure(s);
  auto feed = Await(web().Get(base + "/quillmarsh/service/app_link/copperleaf_splash/2"));
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->body, R"({"data":[{"icon_link":")" + base + R"(/pictures/a.png"}]})");
  // fgets keeps the newline, so it is part of the expected line.
  EXPECT_EQ(service.ReadLine(), "GET /quillmarsh/service/app_link/copperleaf_splash/2 -> 200\n");

  ResetEngine();  // its idle connection goes, so the service stops at once
  EXPECT_EQ(service.Wait(SIGTERM), 0);
  EXPECT_FALSE(fs::exists(cert));  // the key died with the service
}

TEST_F(ServiceProgramTest, MissingFeedIsABadUsage) {
  // No signal is sent, so the program must end by itself: 2 when the feed argument is absent, 1
  // when the named feed does not exist.
  EXPECT_EQ(Child({"--port", "1"}).Wait(0), 2);
  EXPECT_EQ(Child({"--feed", (dir / "none.json").string()}).Wait(0), 1);
}

}  // namespace
