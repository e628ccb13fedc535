// The simulated network's native adverts and banners, as the SDK's callers see them.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdFixture.h"
#include "engine/ads/AdClickArea.h"
#include "engine/ads/AdLoader.h"
#include "engine/ads/BannerView.h"
#include "engine/script/SceneDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using View = NativeAd::View;

namespace {

// Collects small builders for views of different kinds and for loaded adverts. The views hang from
// the persistent root, and the banner helpers look there as well, because a shown banner puts its
// own object under it.
class NativeAndBannerSdkTest : public AdFixture {
 protected:
  // An object kept across scenes, so tests need no scene of their own.
  SceneObject& Object(const std::string& name) {
    return engine.scenes().persistentRoot().CreateChild(name);
  }
  // An image that takes taps, as the picture kinds of view need.
  SceneObject& Picture(const std::string& name) {
    SceneObject& o = Object(name);
    o.AddComponent<Image>().raycastTarget = true;
    return o;
  }
  SceneObject& Label(const std::string& name) {
    SceneObject& o = Object(name);
    o.AddComponent<Text>();
    return o;
  }
  // Returns null if no advert arrived within 0.6 s. The loader is dropped on return, together with
  // its handler that refers to the local variable, while the advert lives on through the returned
  // pointer.
  std::shared_ptr<NativeAd> LoadNative() {
    auto loader = AdLoader::ForNativeAds("unit");
    std::shared_ptr<NativeAd> got;
    loader->OnNativeAdLoaded.Subscribe([&](const std::shared_ptr<NativeAd>& ad) { got = ad; });
    loader->LoadAd({});
    Run(0.6f);
    return got;
  }
  // Finds the visible part of the first live banner, or null when none is on screen. Objects
  // already marked destroyed are passed over.
  SceneObject* Banner() {
    for (const auto& o : engine.scenes().persistentRoot().children())
      if (o->name() == "AdBanner" && !o->destroyed()) return o->Find("banner");
    return nullptr;
  }
  // Counts the live banners, so a test can tell one that was replaced from a second one added.
  int Banners() {
    int n = 0;
    for (const auto& o : engine.scenes().persistentRoot().children())
      n += o->name() == "AdBanner" && !o->destroyed();
    return n;
  }
};

TEST_F(NativeAndBannerSdkTest, NativeLoadAnswersInALaterFrameByFillAndNetwork) {
  struct Case {
    bool fill, reachable;
    std::string expected;
  } cases[] = {
      {true, true, "loaded Test advert: Hex Garden"},
      {false, true, "failed No fill"},
      {true, false, "failed Network error"},
  };
  for (const Case& c : cases) {
    AdNetwork::Configure({.fill = c.fill});
    auto loader = AdLoader::ForNativeAds("unit");
    std::vector<std::string> events;
    loader->OnNativeAdLoaded.Subscribe(
        [&](const std::shared_ptr<NativeAd>& ad) { events.push_back("loaded " + ad->headline()); });
    loader->OnAdFailedToLoad.Subscribe(
        [&](const std::string& m) { events.push_back("failed " + m); });
    loader->LoadAd({});
    // Switched after the request was made, so the third case shows that the network is judged when
    // the load is answered.
    Platform::OverrideNetworkReachable(c.reachable);
    Run(0.45f);
    EXPECT_TRUE(events.empty()) << "nothing answers before the load delay";
    // The answer falls between 0.45 s and 0.55 s.
    Run(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{c.expected});
    // Put back so the next case makes its request with the network there.
    Platform::OverrideNetworkReachable(true);
  }
}

TEST_F(NativeAndBannerSdkTest, TheTestAdvertHasEveryPartAndTheNetworkCanLeaveThemOut) {
  auto full = LoadNative();
  ASSERT_TRUE(full);
  EXPECT_NE(full->headline().find("Test advert"), std::string::npos);
  EXPECT_FALSE(full->body().empty());
  EXPECT_FALSE(full->advertiser().empty());
  EXPECT_FALSE(full->callToAction().empty());
  EXPECT_FALSE(full->icon().empty());
  EXPECT_FALSE(full->adChoicesLogo().empty());
  EXPECT_EQ(full->images().size(), 1u);

  AdNetwork::Settings bare;
  // An advert with no parts at all still counts as loaded; leaving parts out isn't a failure to
  // load.
  bare.nativeAd = {};
  AdNetwork::Configure(bare);
  auto empty = LoadNative();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->headline().empty());
  EXPECT_TRUE(empty->icon().empty());
  EXPECT_TRUE(empty->images().empty());
}

TEST_F(NativeAndBannerSdkTest, ADestroyedLoaderAnswersNothing) {
  auto loader = AdLoader::ForNativeAds("unit");
  int answers = 0;
  loader->OnNativeAdLoaded.Subscribe([&](const auto&) { ++answers; });
  loader->LoadAd({});
  // Destroyed but still referenced, so the silence comes from Destroy. The second loader is
  // dropped without it and has to fall silent as well.
  loader->Destroy();
  Run(1.f);
  loader.reset();
  auto dropped = AdLoader::ForNativeAds("unit");
  dropped->OnNativeAdLoaded.Subscribe([&](const auto&) { ++answers; });
  dropped->LoadAd({});
  // The last reference goes while the load is pending.
  dropped.reset();
  Run(1.f);
  EXPECT_EQ(answers, 0);
}

TEST_F(NativeAndBannerSdkTest, ARegistrationNeedsAViewOfTheRightKindAndCanBeRefused) {
  auto ad = LoadNative();
  ASSERT_TRUE(ad);
  SceneObject& picture = Picture("picture");
  SceneObject& label = Label("label");
  SceneObject& plain = Object("plain");
  struct Case {
    View view;
    SceneObject* object;
    // A bit mask of View values; a part whose bit is set is turned down even on a fitting object.
    unsigned refused;
    bool expected;
  } cases[] = {
      {View::Icon, &picture, 0, true},
      {View::Icon, &label, 0, false},
      {View::AdChoicesLogo, &picture, 0, true},
      {View::Headline, &label, 0, true},
      {View::Headline, &picture, 0, false},
      {View::Body, &label, 0, true},
      {View::CallToAction, &plain, 0, true},
      {View::Images, &picture, 0, true},
      {View::Images, &plain, 0, false},
      {View::Headline, &label, static_cast<unsigned>(View::Headline), false},
      {View::Icon, &picture, static_cast<unsigned>(View::Headline), true},
  };
  for (const Case& c : cases) {
    AdNetwork::Settings s;
    s.refusedRegistrations = c.refused;
    // Configured anew for each row, so a refusal doesn't carry over. In the last row the Headline
    // bit is set, yet the icon is accepted.
    AdNetwork::Configure(s);
    EXPECT_EQ(ad->Register(c.view, *c.object), c.expected)
        << "view " << static_cast<unsigned>(c.view) << " on " << c.object->name();
  }
  // The picture and the refused attempt both came after the accepted label, so a failed
  // registration leaves the earlier one in place.
  EXPECT_EQ(ad->registered(View::Headline), &label);
  SceneObject& gone = Label("gone");
  engine.Destroy(gone);
  // The object has the right kind of component and is turned down because it is destroyed. No
  // frame has run since, which is why the reference can still be passed.
  EXPECT_FALSE(ad->Register(View::Body, gone));
}

TEST_F(NativeAndBannerSdkTest, TapsOnARegisteredAreaCountForTheAdvertRegisteredLast) {
  auto first = LoadNative();
  auto second = LoadNative();
  // Starts with one component, its Image; the tap area added by the first registration makes the 2
  // checked below.
  SceneObject& area = Picture("area");
  area.rect().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  ASSERT_TRUE(first->Register(View::CallToAction, area));
  // The same object under another kind of view and another advert: the existing tap area is
  // redirected rather than doubled, so only the second advert counts the tap.
  ASSERT_TRUE(second->RegisterImages({&area}));
  EXPECT_EQ(area.components().size(), 2u) << "one tap area, pointed at the new advert";
  auto* tap = area.GetComponent<AdClickArea>();
  ASSERT_NE(tap, nullptr);
  // Calls the handler directly, so neither the object's position nor hit testing plays a part.
  tap->OnPointerClick({});
  EXPECT_EQ(first->clicks(), 0);
  EXPECT_EQ(second->clicks(), 1);
  EXPECT_TRUE(Log::Contains("Native test advert tapped"));
}

TEST_F(NativeAndBannerSdkTest, ALoadedBannerShowsAtTheTopCentreUntilDestroyed) {
  auto banner = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
  int loaded = 0;
  banner->OnAdLoaded.Subscribe([&] { ++loaded; });
  banner->LoadAd({});
  // Two runs of 0.3 s put the first check before the load delay ends and the second after it.
  Run(0.3f);
  EXPECT_EQ(Banner(), nullptr) << "nothing on screen before it loads";
  Run(0.3f);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(loaded, 1);
  auto dumped = nlohmann::json::parse(SceneDump::Describe(*Banner()));
  Vec2 canvas = Banner()->parent()->GetComponent<Canvas>()->size();
  EXPECT_EQ(dumped["path"], "AdBanner/banner");
  EXPECT_EQ(dumped["size"], (nlohmann::json{320, 50}));
  // The centre is given from the bottom up: a banner 50 high has its centre 25 below the canvas
  // top when it sits flush with the edge.
  EXPECT_EQ(dumped["center"], (nlohmann::json{canvas.x / 2, canvas.y - 25}));

  banner->LoadAd({});
  Run(0.6f);
  EXPECT_EQ(Banners(), 1) << "a reload keeps one banner";
  // Takes the banner off at once, with no frame in between.
  banner->Destroy();
  EXPECT_EQ(Banners(), 0);
  // Asked on the destroyed object itself, which is still referenced.
  banner->LoadAd({});
  Run(0.6f);
  EXPECT_EQ(Banners(), 0) << "a destroyed banner loads nothing more";
}

TEST_F(NativeAndBannerSdkTest, ABannerThatFailsOrGoesBeforeItLoadsNeverShows) {
  AdNetwork::Configure({.fill = false});
  auto unfilled = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
  std::string failure;
  unfilled->OnAdFailedToLoad.Subscribe([&](const std::string& m) { failure = m; });
  unfilled->LoadAd({});
  Run(0.6f);
  EXPECT_EQ(failure, "No fill");
  EXPECT_EQ(Banners(), 0);

  AdNetwork::Configure({});
  auto dropped = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
  dropped->LoadAd({});
  // Dropped while its load is pending, so there is no banner yet to remove, just an answer that
  // must go nowhere.
  dropped.reset();
  Run(0.6f);
  EXPECT_EQ(Banners(), 0);

  auto shown = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
  shown->LoadAd({});
  Run(0.6f);
  ASSERT_EQ(Banners(), 1);
  // Unlike the case above, this banner is already on screen, and it has to go without a call to
  // Destroy.
  shown.reset();
  EXPECT_EQ(Banners(), 0) << "dropping the last reference takes it off the screen";
}

}  // namespace
