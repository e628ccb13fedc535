#include "engine/ads/AdNetwork.h"

#include <algorithm>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdPacing.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

AdNetwork::Settings& StoredSettings() {
  static AdNetwork::Settings settings;
  return settings;
}

}  // namespace

AdNetwork* AdNetwork::current_ = nullptr;

void AdNetwork::Configure(const Settings& settings) {
  Settings s = settings;
  // A negative time counts as zero: a load delay of -1 becomes 0, and the load is answered at the
  // next Tick.
  s.loadDelay = std::max(0.f, s.loadDelay);
  s.videoSeconds = std::max(0.f, s.videoSeconds);
  s.closeDelay = std::max(0.f, s.closeDelay);
  StoredSettings() = s;
}

const AdNetwork::Settings& AdNetwork::settings() {
  return StoredSettings();
}

AdNetwork* AdNetwork::Get() {
  // The cached network serves until Destroyed clears it; the next call then builds a new one.
  if (current_) return current_;
  if (!Engine::Exists()) return nullptr;
  Engine& engine = Engine::Get();
  SceneObject::Ptr holder = SceneObject::Create("AdNetwork");
  AdNetwork& network = holder->AddComponent<AdNetwork>();
  current_ = &network;
  network.tickSub_ = engine.beforeUpdate().Subscribe([&network] { network.Tick(); });
  engine.scenes().persistentRoot().AddChild(std::move(holder));
  return current_;
}

void AdNetwork::Destroyed() {
  if (played_ >= 0) StorePlayed();
  if (Engine::Exists()) {
    Engine::Get().beforeUpdate().Unsubscribe(tickSub_);
    if (holdingInput_) Engine::Get().input().blocked = inputWasBlocked_;
    if (overlay_) {
      Engine::Get().Destroy(overlay_->object());
      Engine::Get().HoldGame(false);
    }
  }
  overlay_ = nullptr;
  loads_.clear();
  events_.clear();
  rewardedVideo_.reset();
  if (current_ == this) current_ = nullptr;
}

const std::shared_ptr<RewardBasedVideoAd>& AdNetwork::rewardedVideo() {
  if (!rewardedVideo_) rewardedVideo_ = std::make_shared<RewardBasedVideoAd>();
  return rewardedVideo_;
}

void AdNetwork::RequestLoad(LoadDone done, bool paced) {
  double now = Engine::Get().time().unscaledTime();
  ++requestCount_;
  double due = now + settings().loadDelay;
  if (paced && settings().paced) {
    const double wait = AdPacing::WaitFrom(Played(), lastShownAt_);
    if (wait > settings().loadDelay)
      Log::Info("Interstitial load paced: answered in " + std::to_string(static_cast<int>(wait)) +
                " s");
    due = std::max(due, now + wait);
  }
  loads_.push_back({due, std::move(done)});
}

double AdNetwork::Played() {
  if (played_ < 0) {
    const Prefs* prefs = Engine::Exists() ? Engine::Get().prefs() : nullptr;
    played_ = storedPlayed_ = prefs ? std::max(0, prefs->GetInt(AdPacing::kPlayedKey, 0)) : 0;
  }
  return played_;
}

// The game's running time, stored every few seconds so a restart keeps the profile's age.
void AdNetwork::CountPlay(float dt) {
  played_ = Played() + dt;
  if (played_ - storedPlayed_ >= kStoreEverySeconds) StorePlayed();
}

void AdNetwork::StorePlayed() {
  Prefs* prefs = Engine::Exists() ? Engine::Get().prefs() : nullptr;
  if (!prefs) return;
  prefs->SetInt(AdPacing::kPlayedKey, static_cast<int>(std::min(played_, 2e9)));
  storedPlayed_ = played_;
}

void AdNetwork::Post(std::function<void()> event) {
  events_.push_back(std::move(event));
}

bool AdNetwork::ShowFullScreen(FullScreenAd ad) {
  if (overlay_) return false;
  Input& input = Engine::Get().input();
  if (!holdingInput_) inputWasBlocked_ = input.blocked;
  holdingInput_ = true;
  input.blocked = true;
  if (ad.paced && settings().paced) lastShownAt_ = Played();
  overlay_ = &AdOverlay::Create(ad.kind, ad.videoSeconds, ad.closeDelay);
  shown_ = std::move(ad);
  return true;
}

void AdNetwork::Tick() {
  Engine& engine = Engine::Get();
  if (overlay_) engine.KeepAwake();  // the advert on screen counts down at the frame rate
  if (settings().paced) CountPlay(engine.time().unscaledDeltaTime());
  FinishDueLoads(engine.time().unscaledTime());
  AdvanceOverlay(engine.time().unscaledDeltaTime());
  // The game still runs the frame after an advert appears, to see its held fingers cancelled;
  // then it stands still until the advert goes.
  engine.HoldGame(overlay_ != nullptr);
  ReleaseInputWhenLifted();
  Deliver();
}

void AdNetwork::FinishDueLoads(double now) {
  // Answers are posted, so they reach the game in the same delivery as other events.
  for (size_t i = 0; i < loads_.size();) {
    if (loads_[i].due > now) {
      ++i;
      continue;
    }
    // Moved out before the erase, which shifts the next load into slot `i`; that is why `i` does
    // not advance here.
    LoadDone done = std::move(loads_[i].done);
    loads_.erase(loads_.begin() + static_cast<long>(i));
    // Reachability and fill are judged when the answer is due, not when the load was requested.
    if (!Platform::IsNetworkReachable())
      Post([done] { done(false, "Network error"); });
    else if (!settings().fill)
      Post([done] { done(false, "No fill"); });
    else
      Post([done] { done(true, ""); });
  }
}

void AdNetwork::AdvanceOverlay(float dt) {
  if (!overlay_) return;
  AdOverlay::Outcome outcome = overlay_->Advance(dt, Engine::Get().input());
  if (outcome != AdOverlay::Outcome::Showing) CloseOverlay(outcome == AdOverlay::Outcome::Watched);
}

void AdNetwork::CloseOverlay(bool watchedToEnd) {
  Engine::Get().Destroy(overlay_->object());
  overlay_ = nullptr;
  // The overlay pointer and the stored advert are cleared before the callback runs, so `closed`
  // may show another advert at once.
  FullScreenAd ad = std::move(shown_);
  shown_ = {};
  if (ad.closed) ad.closed(watchedToEnd);
}

// The finger that closed the advert must not land on the game as half a touch.
void AdNetwork::ReleaseInputWhenLifted() {
  if (!holdingInput_ || overlay_) return;
  Input& input = Engine::Get().input();
  // A touch that has just ended is still listed in its frame, so the release comes on a later
  // Tick.
  if (input.rawTouchCount() > 0 || input.rawBackKeyDown()) return;
  input.blocked = inputWasBlocked_;
  holdingInput_ = false;
}

void AdNetwork::Deliver() {
  // Events posted by handlers wait for the next frame, so a handler that
  // loads or shows again cannot loop inside one frame.
  delivering_.swap(events_);
  // Handlers that post add to `events_`, not to the vector being walked, so the iteration stays
  // valid.
  for (auto& event : delivering_) event();
  delivering_.clear();
}

}  // namespace engine
