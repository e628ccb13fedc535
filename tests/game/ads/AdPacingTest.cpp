// The simulated network's pacing of interstitials, as a real network paces them: none in a
// profile's first three minutes of play, then at most one per ninety seconds; a load asked
// for meanwhile is answered when the pause ends. Rewarded videos are never paced.
#include "engine/ads/AdPacing.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdFixture.h"

namespace {

using engine::AdPacing;

TEST(AdPacingTable, WaitsByPlayedTimeAndTheLastInterstitial) {
  const struct {
    double played, lastShownAt, wait;
  } cases[] = {
      {0, -1, 180},     // a new profile waits out its first three minutes
      {100, -1, 80},    //
      {180, -1, 0},     // then the first may come
      {1000, -1, 0},    //
      {200, 190, 80},   // ninety seconds after the last one
      {280, 190, 0},    //
      {150, 100, 40},   // one shown early still keeps its ninety seconds
      {500, 200, 0},    //
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(AdPacing::WaitFrom(c.played, c.lastShownAt), c.wait)
        << "played " << c.played << ", last shown at " << c.lastShownAt;
}

class PacedNetwork : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    engine.setPrefs(prefs);
    engine::AdNetwork::Configure({.paced = true});
  }
  std::shared_ptr<engine::Prefs> prefs = std::make_shared<engine::Prefs>();
};

TEST_F(PacedNetwork, ANewProfileMeetsNoInterstitialInItsFirstMinutesThenOnePerPause) {
  auto ad = engine::InterstitialAd::Create("unit");
  int loaded = 0, failed = 0;
  ad->OnAdLoaded.Subscribe([&] { ++loaded; });
  ad->OnAdFailedToLoad.Subscribe([&](const std::string&) { ++failed; });
  ad->LoadAd({});
  Run(179);
  EXPECT_EQ(loaded + failed, 0) << "no answer, so no stream of no-fills and retries";
  EXPECT_FALSE(ad->IsLoaded());
  Run(1.5f);
  EXPECT_EQ(loaded, 1);
  ad->Show();
  Run(0.1f);
  ASSERT_TRUE(covered());
  Run(2.5f);
  TapClose();
  auto next = engine::InterstitialAd::Create("unit");
  next->LoadAd({});
  Run(80);
  EXPECT_FALSE(next->IsLoaded()) << "ninety seconds after the last one";
  Run(12);
  EXPECT_TRUE(next->IsLoaded());
}

TEST_F(PacedNetwork, RewardedVideosAreNotPacedAndPlayedTimeIsKept) {
  auto video = engine::RewardBasedVideoAd::Instance();
  video->LoadAd({}, "unit");
  Run(0.6f);
  EXPECT_TRUE(video->IsLoaded()) << "the player asked for it";
  Run(60);
  EXPECT_GE(prefs->GetInt(AdPacing::kPlayedKey, 0), 50) << "kept as the game runs";
}

}  // namespace
