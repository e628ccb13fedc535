#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/core/Event.h"
#include "engine/core/Weak.h"

namespace engine {

class SceneObject;

// Banner sizes in canvas units of the reference layout.
struct AdSize {
  int width = 320;
  int height = 50;
  static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

// A banner for one unit. Once loaded it shows on its own canvas above the
// game, centred at its edge of the screen, until it is destroyed; dropping the
// last reference destroys it too.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
  BannerView(std::string unitId, AdSize size, AdPosition position)
      : unitId_(std::move(unitId)), size_(size), position_(position) {}
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  // Takes the banner off the screen; it loads and answers nothing more.
  void Destroy();

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;

  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  bool destroyed() const { return destroyed_; }
  // The drawn banner, nullptr while it is not on the screen.
  SceneObject* shown() const { return shown_.get(); }

 private:
  void Show();
  void RemoveFromScreen();

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  Weak<SceneObject> shown_;  // the banner's canvas
  bool destroyed_ = false;
};

}  // namespace engine
