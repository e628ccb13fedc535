// Plays the four tutorial boards through the real program, headless, the way a
// player would: read where the dots are, drag the chain, watch what happens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The program with its script read from our pipe and its dumps read back.
class LiveRun {
 public:
  explicit LiveRun(const fs::path& dataDir) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      std::string exe = std::string(HEXDOTS_BINARY_DIR) + "/hexdots";
      std::string data = dataDir.string();
      execl(exe.c_str(), exe.c_str(), "--headless", "--ads", "nofill", "--seed", "7", "--clock",
            "2026-06-01T12:00:00", "--data-dir", data.c_str(), "--script", "-", (char*)nullptr);
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~LiveRun() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool ok() const { return in_ && out_ && pid_ > 0; }

  void Send(double at, const std::string& command) {
    std::fprintf(in_, "at %.3f %s\n", at, command.c_str());
    std::fflush(in_);
  }
  json Dump(double at) {
    Send(at, "dump -");
    std::string line;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return json::parse(line, nullptr, false);
  }
  void Quit(double at) {
    Send(at, "quit");
    fclose(in_);
    in_ = nullptr;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

struct Dot {
  float x, y;
};

std::vector<Dot> BoardDots(const json& dump) {
  std::vector<Dot> dots;
  for (const auto& o : dump["objects"]) {
    std::string path = o["path"];
    if (o["active"] && path.size() > 9 && path.ends_with("/dots/dot"))
      dots.push_back({o["center"][0], o["center"][1]});
  }
  return dots;
}

// The tutorial shows only the chain: a column read top down, or a row left to right.
std::vector<Dot> TutorialChain(std::vector<Dot> dots) {
  bool oneColumn = std::all_of(dots.begin(), dots.end(),
                               [&](const Dot& d) { return std::abs(d.x - dots[0].x) < 1; });
  std::sort(dots.begin(), dots.end(),
            [&](const Dot& a, const Dot& b) { return oneColumn ? a.y > b.y : a.x < b.x; });
  return dots;
}

std::string At(const char* verb, const Dot& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "touch %s %.1f %.1f", verb, d.x, d.y);
  return buf;
}

}  // namespace

TEST(TutorialPlaythrough, FourGuidedChainsLeadToAFullBoard) {
  fs::path dir = fs::temp_directory_path() / "hexdots_tutorial_run";
  fs::remove_all(dir);
  const char* keep = std::getenv("HEXDOTS_SHOTS");  // a folder to keep the screenshots in
  fs::path shots = keep ? fs::path(keep) : dir / "shots";
  fs::create_directories(shots);

  LiveRun run(dir / "data");
  ASSERT_TRUE(run.ok());
  double t = 0.5;
  run.Send(t, "click OnStart");
  t += 1.5;

  const std::vector<size_t> chainLengths = {2, 3, 4, 5};
  for (size_t step = 0; step < chainLengths.size(); ++step) {
    json dump = run.Dump(t);
    ASSERT_FALSE(dump.is_discarded()) << "step " << step;
    std::vector<Dot> chain = TutorialChain(BoardDots(dump));
    ASSERT_EQ(chain.size(), chainLengths[step]) << "tutorial board " << step;
    run.Send(t, "screenshot " + (shots / ("tutorial" + std::to_string(step) + ".png")).string());

    t += 0.1;
    run.Send(t, At("down", chain.front()));
    for (size_t i = 1; i < chain.size(); ++i) run.Send(t += 0.1, At("move", chain[i]));
    run.Send(t += 0.1, At("up", chain.back()));
    t += 1.6;  // the next tutorial board follows a second after the merge
  }

  t += 2.0;  // the last merge lets the columns fall and fill
  json full = run.Dump(t);
  run.Send(t, "screenshot " + (shots / "first-board.png").string());
  run.Quit(t + 0.1);
  ASSERT_FALSE(full.is_discarded());
  EXPECT_EQ(BoardDots(full).size(), 42u) << "a full 7 x 6 board after the tutorial";
  std::string profile = full["prefs"]["key_useInfo"].get<std::string>();
  EXPECT_NE(profile.find("\"guideStep\":4"), std::string::npos) << profile;
}
