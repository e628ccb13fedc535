#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/NativeAdContent.h"
#include "engine/core/Weak.h"

namespace engine {

class SceneObject;

// A loaded native advert: its parts, and the game's views registered for them
// so the network can count what is seen and tapped.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
 public:
  // Bits, so the simulated network can be told which registrations to refuse.
  enum class View : unsigned {
    Icon = 1,
    AdChoicesLogo = 2,
    Headline = 4,
    Body = 8,
    CallToAction = 16,
    Images = 32,
  };

  explicit NativeAd(NativeAdContent content) : content_(std::move(content)) {}

  const std::string& headline() const { return content_.headline; }
  const std::string& body() const { return content_.body; }
  const std::string& advertiser() const { return content_.advertiser; }
  const std::string& callToAction() const { return content_.callToAction; }
  const AdPicture& icon() const { return content_.icon; }
  const AdPicture& adChoicesLogo() const { return content_.adChoicesLogo; }
  const std::vector<AdPicture>& images() const { return content_.images; }

  // False when the object cannot serve as that view (picture views need an
  // image, text views a label) or the network refuses it. Taps on the
  // call-to-action area and the main pictures count as taps on the advert.
  bool Register(View view, SceneObject& object);
  bool RegisterImages(const std::vector<SceneObject*>& objects);

  // What is registered now; nullptr once the object is gone.
  SceneObject* registered(View view) const;
  std::vector<SceneObject*> registeredImages() const;
  int clicks() const { return clicks_; }
  // A tap on one of its tap areas.
  void Click();

 private:
  static bool Refused(View view);
  static bool Fits(View view, const SceneObject& object);
  void MakeTapArea(SceneObject& object);

  NativeAdContent content_;
  Weak<SceneObject> views_[6];
  std::vector<Weak<SceneObject>> images_;
  int clicks_ = 0;
};

}  // namespace engine
