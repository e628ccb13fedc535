// The native advert components and the banner, on the views the game's scene builds for them.
#include <memory>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "engine/ads/BannerView.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobBanner.h"
#include "game/ads/AdMobNative.h"
#include "game/ads/NativeAdsMethod.h"
#include "game/ads/NativeUnifiedUI.h"
#include "scenes/AdvertViews.h"

using namespace engine;
using View = NativeAd::View;

namespace {

// One scene with the three advert places, each under a holder that starts hidden,
// the way the result, pause and menu panels hold them.
class NativeViewsTest : public AdFixture {
 protected:
  // The URL opener records addresses instead of opening them. Each holder is switched off before
  // its views are built, so they first become active when a test shows the holder.
  void SetUp() override {
    AdFixture::SetUp();
    Platform::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine.scenes().Register("Ads", [](Scene& scene) {
      SceneObject& canvas = scene.root().CreateChild("Canvas");
      canvas.AddComponent<Canvas>();
      for (const char* name : {"result", "pause", "menu"})
        canvas.CreateChild(name).SetActive(false);
      AdvertViews::BuildResultNative(*canvas.Find("result"));
      AdvertViews::BuildPauseNative(*canvas.Find("pause"));
      AdvertViews::BuildMenuBanner(*canvas.Find("menu"));
    });
    Fresh();
  }
  // The scene built anew, its views as they have never been filled.
  void Fresh() {
    // Loading the scene again replaces its objects, so references to views taken before this call
    // must not be used after it.
    engine.scenes().LoadSceneNow("Ads");
    engine.Step(kFrame);
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture and has to be removed before the fixture goes.
    Platform::SetUrlOpener({});
    AdFixture::TearDown();
  }

  // Looks the holder up by path on every call, so it stays right after Fresh. An unknown name
  // would dereference null.
  SceneObject& Holder(const std::string& name) {
    return *engine.scenes().active()->root().Find("Canvas/" + name);
  }
  // The frame after the switch lets the components under the holder react before the test looks at
  // them.
  void Show(const std::string& name) {
    Holder(name).SetActive(true);
    engine.Step(kFrame);
  }
  void Hide(const std::string& name) {
    Holder(name).SetActive(false);
    engine.Step(kFrame);
  }
  // Starts from default settings and removes or changes one part, so the cases of a loop don't add
  // up. Adverts loaded before the call keep their content.
  static void Leave(void (*drop)(NativeAdContent&)) {
    AdNetwork::Settings s;
    drop(s.nativeAd);
    AdNetwork::Configure(s);
  }
  // Loads asked of this engine's network so far; the tests use it to rule out retries and doubled
  // requests.
  int Requests() { return AdNetwork::Get()->requestCount(); }

  // The result panel's loader and view.
  AdMobNative& Loader() {
    return *Holder("result").Find("AdMobNative")->GetComponent<AdMobNative>();
  }
  SceneObject& Panel() { return *Holder("result").Find("panel"); }
  NativeUnifiedUI& Unified() {
    return *Panel().Find("NativeUnifiedUI")->GetComponent<NativeUnifiedUI>();
  }
  // The pause panel's self-contained view.
  NativeAdsMethod& Method() {
    return *Holder("pause").Find("NativeAdsMethod")->GetComponent<NativeAdsMethod>();
  }
  static std::string TextOf(SceneObject* o) { return o->GetComponent<Text>()->text; }
  static std::string SpriteOf(SceneObject* o) { return o->GetComponent<Image>()->sprite; }

  int Banners() {
    int n = 0;
    for (const auto& o : engine.scenes().persistentRoot().children())
      n += o->name() == "AdBanner" && !o->destroyed();
    return n;
  }

  std::vector<std::string> opened;
};

// ---- AdMobNative and NativeUnifiedUI ----

TEST_F(NativeViewsTest, AFullAdvertShowsTheResultCardWithEveryPart) {
  Show("result");
  EXPECT_FALSE(Panel().activeSelf()) << "nothing shows while it loads";
  Run(0.6f);
  EXPECT_TRUE(Log::Contains("Unified Native ad loaded."));
  // The flag is down again once the advert has been put on the view, so it isn't applied anew in
  // later frames.
  EXPECT_FALSE(Loader().unifiedNativeAdLoaded);
  ASSERT_TRUE(Panel().activeInHierarchy());
  NativeUnifiedUI& view = Unified();
  EXPECT_EQ(NativeUnifiedUI::Instance(), &view);
  EXPECT_EQ(view.Heading->text, "Test advert: Hex Garden");
  EXPECT_EQ(view.Body->text, Loader().nativeAd->body());
  EXPECT_EQ(view.Logo->sprite, "ad_icon");
  EXPECT_EQ(view.image->sprite, "ad_image");
  EXPECT_TRUE(view.CallToAction2->activeInHierarchy());
  EXPECT_EQ(Loader().nativeAd->registered(View::CallToAction), view.CallToAction2);
  // Longer than the one second after which an incomplete advert's view is hidden again; a full one
  // has to stay.
  Run(2.f);
  EXPECT_TRUE(view.object().activeInHierarchy());
  EXPECT_EQ(Requests(), 1) << "one advert, asked for once";
}

TEST_F(NativeViewsTest, AnAdvertWithoutHeadlineBodyOrPictureHidesTheViewNowAndASecondLater) {
  struct Case {
    const char* name;
    void (*drop)(NativeAdContent&);
  } cases[] = {
      {"headline", [](NativeAdContent& c) { c.headline.clear(); }},
      {"body", [](NativeAdContent& c) { c.body.clear(); }},
      {"pictures", [](NativeAdContent& c) { c.images.clear(); }},
  };
  for (const Case& c : cases) {
    // An advert without pictures keeps the one shown earlier, so a reused view would pass as
    // complete in the "pictures" case.
    Fresh();  // so the view has never shown a picture
    Leave(c.drop);
    Show("result");
    Run(0.6f);
    SceneObject& view = Unified().object();
    EXPECT_FALSE(view.activeSelf()) << c.name;
    EXPECT_TRUE(Panel().activeSelf()) << c.name << ": the container still shows";
    // The tap area is registered although the view is hidden.
    EXPECT_NE(Loader().nativeAd->registered(View::CallToAction), nullptr) << c.name;
    // Switched back on by hand, so the hide that follows can come only from the delayed one. The
    // advert arrives at about 0.5 s, which puts that hide near 1.5 s, inside the 1.6 s run in
    // total.
    view.SetActive(true);
    Run(1.f);
    EXPECT_FALSE(view.activeSelf()) << c.name << ": hidden once more a second later";
  }
}

TEST_F(NativeViewsTest, AnAdvertWithoutPicturesKeepsThePictureShownBefore) {
  Show("result");
  Run(0.6f);
  NativeUnifiedUI& view = Unified();
  ASSERT_EQ(view.image->sprite, "ad_image");
  // Passes an empty picture list to a view that already has a picture.
  view.UpdateAd("Second", {}, "Body", {"ad_icon"}, "", Loader().nativeAd);
  EXPECT_EQ(view.image->sprite, "ad_image");
  EXPECT_EQ(view.Heading->text, "Second");
  // Passes the one-second mark, at which a view found incomplete would be hidden.
  Run(1.5f);
  EXPECT_TRUE(view.object().activeInHierarchy());
}

TEST_F(NativeViewsTest, TheFirstViewToWakeTakesTheAdverts) {
  SceneObject& canvas = *engine.scenes().active()->root().Find("Canvas");
  NativeUnifiedUI* views[2];
  // The canvas is active, so these two wake as they are added, in loop order, while the card's own
  // view waits for its holder to be shown.
  for (int i = 0; i < 2; ++i) {
    SceneObject& o = canvas.CreateChild("view" + std::to_string(i));
    views[i] = &o.AddComponent<NativeUnifiedUI>();
    // Heading is the one part assigned; the rest of the view stays unset, and the advert still
    // fills what is there.
    views[i]->Heading = &o.CreateChild("Heading").AddComponent<Text>();
  }
  Show("result");  // the result card's own view wakes third
  Run(0.6f);
  EXPECT_EQ(NativeUnifiedUI::Instance(), views[0]);
  EXPECT_EQ(views[0]->Heading->text, "Test advert: Hex Garden");
  EXPECT_EQ(views[1]->Heading->text, "");
  EXPECT_EQ(Unified().Heading->text, "");
}

TEST_F(NativeViewsTest, AFailedLoadLogsAndHidesThePanelForGood) {
  AdNetwork::Configure({.fill = false});
  // Switched on beforehand, so finding it off later shows that the failure hid it.
  Panel().SetActive(true);
  Show("result");
  // Room for several half-second loads, so a retry would raise the request count.
  Run(3.f);
  EXPECT_TRUE(Log::Contains("Native ad failed to load: No fill"));
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_EQ(Requests(), 1) << "no retry";
}

TEST_F(NativeViewsTest, TheCardButtonOpensOnlyTheLastAddressItWasGiven) {
  Show("result");
  Run(0.6f);
  NativeUnifiedUI& view = Unified();
  view.UpdateAd("H", {{"ad_image"}}, "B", {"ad_icon"}, "https://one.example/", Loader().nativeAd);
  // The second call has to replace the first address. If the handlers piled up, one press would
  // open both.
  view.UpdateAd("H", {{"ad_image"}}, "B", {"ad_icon"}, "https://two.example/", Loader().nativeAd);
  view.CallToAction->onClick.Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{"https://two.example/"});
}

// ---- NativeAdsMethod ----

TEST_F(NativeViewsTest, TheSelfContainedViewFillsAndRegistersEveryPart) {
  Show("pause");
  NativeAdsMethod& m = Method();
  EXPECT_FALSE(m.nativeObject->activeSelf());
  Run(0.6f);
  EXPECT_TRUE(Log::Contains("Unified Native Ad Loaded"));
  // Cleared once the advert has been applied, as with the result card's loader.
  EXPECT_FALSE(m.unifiedNativeAdLoaded);
  ASSERT_TRUE(m.nativeObject->activeInHierarchy());
  EXPECT_EQ(TextOf(m.headlines), "Test advert: Hex Garden");
  EXPECT_EQ(TextOf(m.advertiserText), "Simulated ad network");
  EXPECT_EQ(TextOf(m.bodyText), m.nativeAd->body());
  EXPECT_EQ(TextOf(m.text), "OPEN");
  EXPECT_EQ(SpriteOf(m.appIcon), "ad_icon");
  EXPECT_EQ(SpriteOf(m.adChoice), "ad_choices");
  EXPECT_EQ(SpriteOf(m.bigImage), "ad_image");
  EXPECT_TRUE(m.bigImage->GetComponent<Image>()->raycastTarget) << "the picture takes taps";
  const auto& ad = *m.nativeAd;
  EXPECT_EQ(ad.registered(View::Icon), m.appIcon);
  EXPECT_EQ(ad.registered(View::AdChoicesLogo), m.adChoice);
  EXPECT_EQ(ad.registered(View::Headline), m.headlines);
  EXPECT_EQ(ad.registered(View::Body), m.bodyText);
  EXPECT_EQ(ad.registered(View::CallToAction), m.callToAction);
  // Pictures are registered as a list, apart from the single views above.
  EXPECT_EQ(ad.registeredImages(), std::vector<SceneObject*>{m.bigImage});
  EXPECT_FALSE(Log::Contains("registration failed"));
}

TEST_F(NativeViewsTest, AMissingHeadlineAdvertiserOrBodyHidesTheViewButFillsTheRest) {
  struct Case {
    const char* name;
    void (*drop)(NativeAdContent&);
  } cases[] = {
      {"headline", [](NativeAdContent& c) { c.headline.clear(); }},
      {"advertiser", [](NativeAdContent& c) { c.advertiser.clear(); }},
      {"body", [](NativeAdContent& c) { c.body.clear(); }},
  };
  // Each missing part is a text, and the view is hidden for it without stopping the filling.
  // Button text, picture and tap area are checked because they have to be handled even so.
  for (const Case& c : cases) {
    Fresh();
    Leave(c.drop);
    Show("pause");
    Run(0.6f);
    NativeAdsMethod& m = Method();
    EXPECT_FALSE(m.nativeObject->activeSelf()) << c.name;
    EXPECT_EQ(TextOf(m.text), "OPEN") << c.name << ": later parts are still filled";
    EXPECT_EQ(SpriteOf(m.bigImage), "ad_image") << c.name;
    EXPECT_NE(m.nativeAd->registered(View::CallToAction), nullptr) << c.name;
  }
}

TEST_F(NativeViewsTest, AMissingIconHidesOnlyTheIcon) {
  // An advert without an icon is still shown; just the icon's own object is switched off.
  Leave([](NativeAdContent& c) { c.icon = {}; });
  Show("pause");
  Run(0.6f);
  EXPECT_TRUE(Method().nativeObject->activeSelf());
  EXPECT_FALSE(Method().appIcon->activeSelf());
}

TEST_F(NativeViewsTest, RefusedRegistrationsEachWriteALine) {
  AdNetwork::Settings s;
  // Three View bits joined into one mask, so one advert meets three refusals, and each has to
  // write its own line exactly once.
  s.refusedRegistrations = static_cast<unsigned>(View::Icon) |
                           static_cast<unsigned>(View::Headline) |
                           static_cast<unsigned>(View::Body);
  AdNetwork::Configure(s);
  Show("pause");
  Run(0.6f);
  EXPECT_EQ(Log::Count("Native ad: icon registration failed"), 1);
  EXPECT_EQ(Log::Count("Native ad: headline registration failed"), 1);
  EXPECT_EQ(Log::Count("Native ad: body registration failed"), 1);
  EXPECT_TRUE(Method().nativeObject->activeSelf()) << "the advert still shows";
}

TEST_F(NativeViewsTest, ShowingAgainAsksForANewAdvertAndKeepsTheOldOneUntilItIsApplied) {
  Show("pause");
  Run(0.6f);
  NativeAdsMethod& m = Method();
  // Holding the first advert keeps its address from being reused, so the later inequality really
  // means a new object.
  auto first = m.nativeAd;
  Hide("pause");
  // Hidden along with the holder, and filled again when the next advert is applied.
  EXPECT_FALSE(m.nativeObject->activeSelf());
  Leave([](NativeAdContent& c) { c.headline = "Second test advert"; });
  Show("pause");
  EXPECT_EQ(Requests(), 2);
  // The second load is still pending at 0.3 s, so the old advert and its headline are in place; by
  // 0.6 s both have been exchanged.
  Run(0.3f);
  EXPECT_EQ(m.nativeAd, first);
  EXPECT_EQ(TextOf(m.headlines), "Test advert: Hex Garden");
  Run(0.3f);
  EXPECT_NE(m.nativeAd, first);
  EXPECT_EQ(TextOf(m.headlines), "Second test advert");
  EXPECT_TRUE(m.nativeObject->activeSelf());
}

TEST_F(NativeViewsTest, AFailedSelfContainedLoadLogsAndShowsNothing) {
  AdNetwork::Configure({.fill = false});
  Show("pause");
  Run(0.6f);
  EXPECT_TRUE(Log::Contains("Native ad failed to load: No fill"));
  // The object was never switched on, since that happens when an advert is applied.
  EXPECT_FALSE(Method().nativeObject->activeSelf());
}

// ---- AdMobBanner ----

TEST_F(NativeViewsTest, TheBannerShowsWhileItsPanelIsUpAndOnlyOnce) {
  Show("menu");
  Run(0.6f);
  EXPECT_EQ(Banners(), 1);
  Hide("menu");
  // Hiding the panel removes the banner although the banner's object lives outside the scene.
  EXPECT_EQ(Banners(), 0);
  Show("menu");
  // Hidden again before its load is answered, so this request must not leave a banner behind
  // beside the next one.
  Hide("menu");
  Show("menu");  // activated twice while the first is still loading
  Run(0.6f);
  EXPECT_EQ(Banners(), 1);
  auto* banner = Holder("menu").Find("AdMobBanner")->GetComponent<AdMobBanner>();
  // Asked for once more while a banner is on screen: the count has to stay at one.
  banner->RequestBanner();
  Run(0.6f);
  EXPECT_EQ(Banners(), 1);
}

TEST_F(NativeViewsTest, AnUnfilledBannerLogsAndShowsNothing) {
  AdNetwork::Configure({.fill = false});
  Show("menu");
  Run(0.6f);
  // The failure leaves no empty banner object behind.
  EXPECT_EQ(Banners(), 0);
  EXPECT_TRUE(Log::Contains("Banner failed to load: No fill"));
}

// ---- Without a network ----

TEST_F(NativeViewsTest, WithoutANetworkNoAdvertIsAskedForAndNothingShows) {
  Platform::OverrideNetworkReachable(false);
  // Shows the three places together, so the zero below covers the result loader, the pause view
  // and the banner at once.
  for (const char* holder : {"result", "pause", "menu"}) Show(holder);
  Run(1.f);
  // No request at all was made, as opposed to requests that were made and failed.
  EXPECT_EQ(Requests(), 0);
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_FALSE(Method().nativeObject->activeSelf());
  EXPECT_EQ(Banners(), 0);
}

}  // namespace
