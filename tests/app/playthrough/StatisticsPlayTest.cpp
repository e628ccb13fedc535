// The statistics after whole games played by a script: the games, merges, longest chain and
// highest dot the script made, shown from the result and, after a restart, from the settings.
#include <gtest/gtest.h>

#include <cmath>

#include "app/playthrough/LiveRun.h"

namespace fs = std::filesystem;
using namespace playthrough;

namespace {

// The value a dot's label stands for: "512" is 512, "1K" the power of two that reads 1K.
int64_t ValueOf(const std::string& label) {
  const int64_t shown = std::stoll(label);
  const char unit = label.back();
  const int64_t scale = unit == 'K' ? 1000 : unit == 'M' ? 1000000 : unit == 'B' ? 1000000000 : 1;
  int64_t v = 2;
  while (v / scale != shown) v *= 2;
  return v;
}

std::string Text(const json& dump, const std::string& suffix) {
  for (const auto& o : dump["objects"]) {
    std::string path = o["path"];
    if (o["active"] && path.ends_with(suffix) && o.contains("text")) return o["text"];
  }
  return "";
}

int64_t Score(const json& dump) {
  std::string text = Text(dump, "GamePanel/labNow");
  std::erase(text, ',');
  return text.empty() ? -1 : std::stoll(text);
}

class StatisticsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = RunFolder("hexdots_statistics");
    shots_ = ShotFolder(dir_);
    Start();
  }
  void TearDown() override {
    Stop();
    fs::remove_all(dir_);
  }
  void Start() {
    t_ = 0.5;
    run_ = std::make_unique<LiveRun>(dir_ / "data", "nofill");
    ASSERT_TRUE(run_->ok());
  }
  void Stop() {
    if (!run_) return;
    run_->Quit(t_ + 0.1);
    EXPECT_EQ(run_->Wait(), 0) << "every scripted command found its object";
    run_.reset();
  }
  void Click(const std::string& path, double wait = 0.8) {
    run_->Send(t_, "click " + path);
    t_ += wait;
  }

  // Plays chains until the result shows, keeping what each merge did.
  void PlayToTheEnd() {
    for (int move = 0; move < 400; ++move) {
      json dump = run_->Dump(t_);
      if (Shows(dump, "PassPanel")) return;
      std::vector<Dot> chain = PickChain(BoardDots(dump), pick_);
      if (chain.empty()) {
        t_ += 0.5;
        continue;
      }
      const int64_t before = Score(dump);
      t_ = Drag(*run_, t_, chain) + 1.1;
      const int64_t sum = ValueOf(chain[0].label) * static_cast<int64_t>(chain.size());
      if (Score(run_->Dump(t_)) - before != sum) continue;  // the merge did not happen
      ++merges_;
      longest_ = std::max(longest_, chain.size());
      highest_ = std::max(highest_, int64_t{1} << static_cast<int>(std::log2(double(sum))));
    }
    FAIL() << "the game did not end";
  }

  double t_ = 0.5;
  fs::path dir_, shots_;
  std::unique_ptr<LiveRun> run_;
  std::mt19937 pick_{3};
  int merges_ = 0;
  size_t longest_ = 0;
  int64_t highest_ = 0;
};

TEST_F(StatisticsPlay, ThreeGamesAreCountedAndTheFiguresSurviveARestart) {
  Click("OnStart", 1.0);
  for (int step = 0; step < 4; ++step) {
    std::vector<Dot> chain = TutorialChain(BoardDots(run_->Dump(t_)));
    ASSERT_GE(chain.size(), 2u);
    t_ = Drag(*run_, t_ + 0.1, chain) + 1.6;
  }
  // The last tutorial board scores: 2 + 2 + 2 + 4 + 8 into 16.
  merges_ = 1;
  longest_ = 5;
  highest_ = 16;
  for (int game = 0; game < 3; ++game) {
    if (game > 0) Click("OnGoOn", 1.0);
    PlayToTheEnd();
    t_ += 2.5;  // the count-up
  }
  Click("PassPanel/OpenStatistics");
  json shown = run_->Dump(t_);
  run_->Send(t_, "screenshot " + (shots_ / "statistics-after-three-games.png").string());
  const auto figure = [](const json& dump, const std::string& name) {
    return Text(dump, "StatisticsView/card/" + name + "/value");
  };
  EXPECT_EQ(figure(shown, "games"), "3");
  EXPECT_EQ(figure(shown, "merges"), std::to_string(merges_));
  EXPECT_EQ(figure(shown, "longest"), std::to_string(longest_));
  EXPECT_EQ(ValueOf(figure(shown, "highest")), highest_);
  EXPECT_NE(figure(shown, "best"), "0");
  Click("StatisticsView/card/Close");

  Stop();
  Start();  // the same data folder: a restart
  Click("MenuPanel/NextPanel");
  Click("SettingPanel/card/OpenStatistics");
  json again = run_->Dump(t_);
  for (const char* name : {"games", "best", "average", "highest", "longest", "merges"})
    EXPECT_EQ(figure(again, name), figure(shown, name)) << name << " after a restart";
}

}  // namespace
