// Plays the four tutorial boards through the real program, headless, the way a
// player would: read where the dots are, drag the chain, watch what happens.
#include <gtest/gtest.h>

#include "app/playthrough/LiveRun.h"

namespace fs = std::filesystem;
using namespace playthrough;

TEST(TutorialPlaythrough, FourGuidedChainsLeadToAFullBoard) {
  fs::path dir = RunFolder("hexdots_tutorial_run");
  fs::path shots = ShotFolder(dir);

  LiveRun run(dir / "data", "nofill");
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

    t = Drag(run, t + 0.1, chain) +
        1.6;  // the next tutorial board follows a second after the merge
  }

  t += 2.0;  // the last merge lets the columns fall and fill
  json full = run.Dump(t);
  run.Send(t, "screenshot " + (shots / "first-board.png").string());
  run.Quit(t + 0.1);
  EXPECT_EQ(run.Wait(), 0);
  ASSERT_FALSE(full.is_discarded());
  fs::remove_all(dir / "data");
  EXPECT_EQ(BoardDots(full).size(), 42u) << "a full 7 x 6 board after the tutorial";
  std::string profile = full["prefs"]["key_useInfo"].get<std::string>();
  EXPECT_NE(profile.find("\"guideStep\":4"), std::string::npos) << profile;
}
