// Whole games played by a script, against a record of what the game played before its
// rewards, statistics and settings of our own were added: with every setting at its default
// and the advert network filling every request or none, the same moves must give the same
// scores, the same boards and the same screens at the same moments.
//
// The records in unchanged/ were written by the game as it stood before those additions:
//   HEXDOTS_PROGRAM=OLD/hexdots HEXDOTS_RECORD=1 build/tests_app_playthrough
//   (with --gtest_filter=*Unchanged*)
#include <gtest/gtest.h>

#include <fstream>

#include "app/playthrough/LiveRun.h"

namespace fs = std::filesystem;
using namespace playthrough;

namespace {

const char* const kScreens[] = {"MenuPanel", "GamePanel", "PausePanel",
                                "PassPanel", "SettingPanel", "TestAdvert"};
const char* const kKeptPrefs[] = {"Level", "SoundValue", "key_useInfo", "key_sound"};

// What a player sees of the game at one moment: the screens, the score and the board.
json Moment(const json& dump, double t) {
  json m;
  m["t"] = t;
  m["frame"] = dump["frame"];
  json screens = json::array();
  for (const char* s : kScreens)
    if (Shows(dump, s)) screens.push_back(s);
  m["screens"] = screens;
  for (const auto& o : dump["objects"]) {
    std::string path = o["path"];
    if (o["active"] && path.ends_with("GamePanel/labNow")) m["score"] = o["text"];
    if (path.ends_with("PassPanel/card/labNow")) m["result"] = o["text"];
  }
  std::vector<Dot> dots = BoardDots(dump);
  std::sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) {
    return std::make_pair(std::lround(a.x), std::lround(a.y)) <
           std::make_pair(std::lround(b.x), std::lround(b.y));
  });
  std::string board;
  for (const Dot& d : dots)
    board += std::to_string(std::lround(d.x)) + "," + std::to_string(std::lround(d.y)) + ":" +
             d.label + " ";
  m["board"] = board;
  json prefs;
  for (const char* key : kKeptPrefs)
    if (dump["prefs"].contains(key)) prefs[key] = dump["prefs"][key];
  m["prefs"] = prefs;
  return m;
}

class Unchanged : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir_ = RunFolder(std::string("hexdots_unchanged_") + GetParam());
    run_ = std::make_unique<LiveRun>(dir_ / "data", GetParam());
    ASSERT_TRUE(run_->ok());
  }
  void TearDown() override {
    run_->Quit(t_ + 0.1);
    EXPECT_EQ(run_->Wait(), 0) << "every scripted command found its object";
    run_.reset();
    fs::remove_all(dir_);
  }

  json Look() {
    json dump = run_->Dump(t_);
    moments_.push_back(Moment(dump, t_));
    return dump;
  }
  void Click(const std::string& path, double wait = 0.8) {
    run_->Send(t_, "click " + path);
    t_ += wait;
  }
  void CloseAdvertIfShown(const json& dump) {
    if (!Shows(dump, "TestAdvert")) return;
    t_ += 2.5;
    Click("TestAdvert/Panel/Close", 0.5);
  }
  // Plays chains until the result shows, or for `moves` moves.
  bool Play(int moves) {
    for (int move = 0; move < moves; ++move) {
      json dump = Look();
      CloseAdvertIfShown(dump);
      if (Shows(dump, "PassPanel")) return true;
      std::vector<Dot> chain = PickChain(BoardDots(dump), pick_);
      if (chain.empty()) {
        t_ += 0.5;
        continue;
      }
      t_ = Drag(*run_, t_, chain) + 1.1;
    }
    return false;
  }

  double t_ = 0.5;
  fs::path dir_;
  std::unique_ptr<LiveRun> run_;
  std::mt19937 pick_{5};
  std::vector<json> moments_;
};

TEST_P(Unchanged, WholeGamesPlayAsTheyDidBefore) {
  Look();
  Click("MenuPanel/NextPanel");
  Look();
  Click("OnClose");
  Click("OnStart", 1.0);
  CloseAdvertIfShown(Look());
  for (int step = 0; step < 4; ++step) {
    std::vector<Dot> chain = TutorialChain(BoardDots(Look()));
    ASSERT_GE(chain.size(), 2u) << "tutorial board " << step;
    t_ = Drag(*run_, t_ + 0.1, chain) + 1.6;
  }
  ASSERT_TRUE(Play(400)) << "the first game did not end";
  t_ += 2.5;  // the count-up
  Look();
  Click("OnGoOn", 1.0);
  CloseAdvertIfShown(Look());
  Play(25);
  Click("OnPause");
  Look();
  Click("OnBack");
  Look();

  const fs::path record =
      fs::path(HEXDOTS_TEST_DIR) / "unchanged" / (std::string(GetParam()) + ".jsonl");
  if (std::getenv("HEXDOTS_RECORD")) {
    fs::create_directories(record.parent_path());
    std::ofstream out(record);
    for (const json& m : moments_) out << m.dump() << "\n";
    GTEST_SKIP() << "recorded " << moments_.size() << " moments in " << record;
  }
  std::ifstream in(record);
  ASSERT_TRUE(in) << record;
  std::vector<json> before;
  for (std::string line; std::getline(in, line);) before.push_back(json::parse(line));
  ASSERT_EQ(moments_.size(), before.size()) << "as many moments as before";
  for (size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(moments_[i], before[i]) << "moment " << i << " differs from before";
}

INSTANTIATE_TEST_SUITE_P(Adverts, Unchanged, ::testing::Values("fill", "nofill"));

}  // namespace
