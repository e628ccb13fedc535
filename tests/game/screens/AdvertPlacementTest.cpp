// Where the game's screens show native adverts and the banner: in room no control,
// board or score uses, and nowhere at all when no advert comes.
#include <string>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "game/screens/ScreenFixture.h"

namespace {

using engine::SceneObject;

// Takes the screens through a game and compares the rectangle of each advert with those of the
// controls, the board and the score. The fixture brings no adverts by itself, so the tests that
// want them call Configure before Open.
class AdvertPlacement : public ScreenFixture {
 protected:
  struct Box {
    engine::Vec2 min, max;
    // Edges that merely touch do not overlap: boxes from 0 to 10 and from 10 to 20 are clear of
    // each other.
    bool Overlaps(const Box& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  // Two opposite corners are enough for a box that is not rotated, and sorting them keeps min
  // below max when a scale is negative.
  static Box WorldBox(const SceneObject& o) {
    engine::Rect r = o.rect().rect();
    engine::Affine m = o.rect().LocalToWorld();
    engine::Vec2 a = m.Apply(r.min), b = m.Apply(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  // Buttons a player can reach now (not under a panel's veil), the board and the scores.
  std::vector<SceneObject*> Controls() {
    std::vector<SceneObject*> out;
    Get("Canvas").VisitActive([&](SceneObject& o) {
      bool control =
          o.GetComponent<engine::Button>() || o.name() == "board" || o.name() == "labNow";
      if (!control) return;
      // The hit test works in screen pixels, hence the canvas scale.
      const engine::Vec2 at = o.rect().WorldCenter() * Canvas().scaleFactor();
      SceneObject* hit = engine::PointerEvents::HitAt(engine.roots(), at);
      // A control whose centre is under the veil cannot be touched and is left out. Objects with a
      // text stay in, since a score is read and not tapped.
      if (hit && hit->name() == "veil" && !o.GetComponent<engine::Text>()) return;
      out.push_back(&o);
    });
    return out;
  }
  static bool Within(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
      if (p == &ancestor) return true;
    return false;
  }
  // The assertion ends only this helper, so a test goes on after a missing advert. The advert is
  // hidden just while the controls are collected, because it would otherwise take the hits meant
  // for what lies beneath it.
  void ExpectClear(const std::string& advert) {
    SceneObject* ad = Find(advert);
    ASSERT_NE(ad, nullptr) << advert << " is not on screen";
    // What a player could reach if the advert were not there.
    ad->SetActive(false);
    std::vector<SceneObject*> controls = Controls();
    ad->SetActive(true);
    for (SceneObject* control : controls) {
      // Parts of the advert itself may lie inside its box.
      if (Within(*control, *ad)) continue;
      EXPECT_FALSE(WorldBox(*ad).Overlaps(WorldBox(*control)))
          << advert << " covers " << control->Path();
    }
  }
  void Pause() {
    Press("GamePanel/OnPause");
    Run(0.7f);
  }
  void EndGame() {
    Board().GameFinish();
    // At most 60 frames, so a panel that never opens ends in a failed check and not in an endless
    // loop.
    for (int i = 0; i < 60 && !Shown("Canvas/PassPanel"); ++i) Step();
    Run(0.7f);
  }
  void CloseAdvertIfShown() {
    if (Advert()) {
      Run(2.1f);
      CloseAdvert();
      Run(0.7f);  // the game stood still under it: adverts it asks for come now
    }
  }
};

TEST_F(AdvertPlacement, EachAdvertShowsWhereNoControlBoardOrScoreIs) {
  engine::AdNetwork::Configure({});
  PastTutorial();
  Open();
  Run(0.7f);
  ExpectClear("AdBanner/banner");
  Press("MenuPanel/OnStart");
  Step();
  // The start button and the end of a game can each bring a full-screen advert, which has to go
  // before the panel's own advert is measured.
  CloseAdvertIfShown();
  EXPECT_EQ(Find("AdBanner/banner"), nullptr) << "the banner goes with the menu";
  Run(1);
  Pause();
  ExpectClear("PausePanel/NativeAdsMethod/nativeObject");
  Press("PausePanel/card/OnResume");
  Run(0.5f);
  EndGame();
  CloseAdvertIfShown();
  ExpectClear("PassPanel/panel/NativeUnifiedUI");
}

TEST_F(AdvertPlacement, TheBannerStepsAsideWhileThePromotionGridIsUp) {
  engine::AdNetwork::Configure({});
  Open();
  Run(0.7f);
  ASSERT_TRUE(Shown("AdBanner/banner"));
  SceneObject& grid = *Ui().menuPanel->splaceExit;
  // The grid is switched directly, without its button, so the banner has to follow the grid's
  // active state.
  grid.SetActive(true);
  Run(0.7f);
  EXPECT_FALSE(Shown("AdBanner"));
  grid.SetActive(false);
  Run(0.7f);
  EXPECT_TRUE(Shown("AdBanner/banner")) << "a fresh banner once the grid closes";
}

TEST_F(AdvertPlacement, WithoutAdvertsEveryScreenLooksAsBefore) {
  PastTutorial();
  Open();
  Run(0.7f);
  // No Configure call comes before this, so the same walk through the screens meets no advert. The
  // panels themselves must still open.
  EXPECT_FALSE(Shown("AdBanner"));
  Press("MenuPanel/OnStart");
  Run(1);
  Pause();
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_FALSE(Shown("NativeAdsMethod/nativeObject"));
  Press("PausePanel/card/OnResume");
  Run(0.5f);
  EndGame();
  EXPECT_TRUE(Shown("Canvas/PassPanel"));
  EXPECT_FALSE(Shown("PassPanel/panel"));
  EXPECT_FALSE(Shown("AdBanner"));
}

}  // namespace
