#pragma once

namespace engine {
class SceneObject;
}

// Where the game's screens hold adverts, each in room no control uses: a
// native strip under the result panel's sound button, a native card under
// the pause card, and the banner slot of the menu (the banner itself draws at
// the top edge, between the corner buttons). Every view stays hidden until an
// advert fills it, so screens without adverts look as they always did.
class AdvertViews {
 public:
  // `AdMobNative` with its `NativeUnifiedUI` view, at the foot of the result panel.
  static void BuildResultNative(engine::SceneObject& passPanel);
  // `NativeAdsMethod` and its view, below the pause card.
  static void BuildPauseNative(engine::SceneObject& pausePanel);
  // `AdMobBanner`, which shows a banner while the menu is up, save while the
  // menu's promotion grid covers it.
  static void BuildMenuBanner(engine::SceneObject& menuPanel);
};
