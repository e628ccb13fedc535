// The real program against the local service with the sample feed: the menu's
// button opens a filled grid, the exit confirmation shows the three cards, and
// a dump tells which record sits in which slot. Screenshots of both are kept
// when HEXDOTS_SHOTS names a folder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/playthrough/LiveRun.h"
#include "service/LocalService.h"

namespace fs = std::filesystem;
using namespace playthrough;

namespace {

const fs::path kSample = fs::path(HEXDOTS_BINARY_DIR) / "sample_feed";

// The text of the label under an active object whose path ends with `suffix`.
std::string LabelUnder(const json& dump, const std::string& suffix) {
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (o["active"] && path.ends_with(suffix) && o.contains("text")) return o["text"];
  }
  return "";
}

std::string NameOfRecord(int index) {
  std::ifstream in(kSample / "feed.json");
  return json::parse(in)["data"][index]["application_name"];
}

TEST(PromoPlaythrough, TheSampleFeedFillsTheGridAndTheExitCards) {
  service::LocalService::Options options;
  options.feedFile = kSample / "feed.json";
  options.pictureDir = kSample / "icons";
  service::LocalService svc(options);
  std::string error;
  ASSERT_TRUE(svc.Start(error)) << error;
  const fs::path dir = RunFolder("hexdots_promo_run");
  const fs::path shots = ShotFolder(dir);
  LiveRun run(dir / "data", "nofill", svc.base(), svc.caFile().string());
  ASSERT_TRUE(run.ok());

  // 3 cards and 51 tiles: wait, in real time, until the service has sent every icon.
  auto icons = [&] {
    int n = 0;
    for (const auto& r : svc.Requests()) n += r.path.starts_with("/pictures/");
    return n;
  };
  double t = 0.5;
  for (int i = 0; i < 200 && icons() < 54; ++i) {
    run.Dump(t += 0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(icons(), 54);
  run.Send(t += 0.5, "click MenuPanel/moreGames");
  run.Send(t += 0.5, "screenshot " + (shots / "promo-grid.png").string());
  const json grid = run.Dump(t += 0.1);
  EXPECT_TRUE(Shows(grid, "splaceExit"));
  EXPECT_EQ(LabelUnder(grid, "content/1/Banner/label"), NameOfRecord(3));
  EXPECT_EQ(LabelUnder(grid, "content/31/Banner/label"), NameOfRecord(53));
  run.Send(t += 0.2, "click splaceExit/close");
  run.Send(t += 0.2, "key back");
  run.Send(t += 0.8, "screenshot " + (shots / "promo-exit.png").string());
  const json exit = run.Dump(t += 0.1);
  EXPECT_TRUE(Shows(exit, "exitMenu/moreGamesCard"));
  EXPECT_EQ(LabelUnder(exit, "moreGamesCard/content/data1/label"), NameOfRecord(0));
  run.Quit(t + 0.1);
  EXPECT_EQ(run.Wait(), 0) << "every scripted command found its object";
  EXPECT_TRUE(fs::exists(shots / "promo-grid.png"));
  fs::remove_all(dir / "data");
}

}  // namespace
