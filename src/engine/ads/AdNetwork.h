#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/NativeAdContent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class AdOverlay;
class RewardBasedVideoAd;

// The simulated advertising network behind the SDK objects. It lives on an
// object under the persistent root, made on first use for each engine, and
// does all its work in Engine::beforeUpdate: loads finish after a delay, the
// full-screen test advert counts down and reads its close control, and every
// SDK event is raised there, one frame after whatever caused it.
class AdNetwork : public Component {
 public:
  struct Settings {
    float loadDelay = 0.5f;    // seconds of real time from a load to its answer
    bool fill = true;          // every request is filled, or none is
    float videoSeconds = 5.f;  // length of a rewarded video
    float closeDelay = 2.f;    // an interstitial's close control appears after this
    // What every filled native load carries; tests leave parts out.
    NativeAdContent nativeAd = NativeAdContent::TestAdvert();
    // NativeAd::View bits whose registrations the network refuses.
    unsigned refusedRegistrations = 0;
    // Interstitials paced as a real network paces them (AdPacing); the game's own runs pace,
    // tests and scripts that name a fill do not.
    bool paced = false;
  };
  // Takes effect for loads and shows that start afterwards; safe before any engine exists.
  static void Configure(const Settings& settings);
  static const Settings& settings();
  // The network of the running engine, or nullptr when there is no engine.
  static AdNetwork* Get();

  // `done(filled, message)` runs in the frame loop once the load delay has passed.
  using LoadDone = std::function<void(bool filled, const std::string& message)>;
  // A paced load (an interstitial's) is answered no earlier than the pacing allows.
  void RequestLoad(LoadDone done, bool paced = false);
  // Loads asked of this network so far, of every kind.
  int requestCount() const { return requestCount_; }
  // Runs `event` in the next frame's delivery, never inside the caller.
  void Post(std::function<void()> event);

  struct FullScreenAd {
    std::string kind;        // shown on the test advert ("Interstitial", ...)
    float videoSeconds = 0;  // 0: no video; else it closes by itself when watched
    float closeDelay = 0;    // seconds before the close control appears
    std::function<void(bool watchedToEnd)> closed;
    bool paced = false;  // counts for the pacing (an interstitial)
  };
  // Covers the game and blocks its input; false when an advert already covers it.
  bool ShowFullScreen(FullScreenAd ad);
  bool covering() const { return overlay_ != nullptr; }
  AdOverlay* overlay() const { return overlay_; }

  const std::shared_ptr<RewardBasedVideoAd>& rewardedVideo();

  void Destroyed() override;

 private:
  struct PendingLoad {
    double due;
    LoadDone done;
  };
  void Tick();
  void FinishDueLoads(double now);
  void AdvanceOverlay(float dt);
  void CloseOverlay(bool watchedToEnd);
  void ReleaseInputWhenLifted();
  void Deliver();
  // The played seconds the pacing counts, read from the store the first time.
  double Played();
  void CountPlay(float dt);
  void StorePlayed();

  static AdNetwork* current_;
  Event<>::Handle tickSub_ = 0;
  std::vector<PendingLoad> loads_;
  std::vector<std::function<void()>> events_, delivering_;
  std::shared_ptr<RewardBasedVideoAd> rewardedVideo_;
  AdOverlay* overlay_ = nullptr;
  FullScreenAd shown_;
  int requestCount_ = 0;
  bool holdingInput_ = false;
  bool inputWasBlocked_ = false;
  static constexpr double kStoreEverySeconds = 10;
  double played_ = -1;         // -1 until read from the store
  double storedPlayed_ = 0;    // what the store holds
  double lastShownAt_ = -1;    // played seconds when the last paced advert showed
};

}  // namespace engine
