/*
 * Ties scene objects to the parts of a native advert and counts taps on them. A registration
 * passes the network's refusal mask and a component check before a weak handle is stored, so an
 * object may be destroyed without being unregistered. Main pictures live in their own list, the
 * other views in one slot each.
 */
#include "engine/ads/NativeAd.h"

#include <bit>

#include "engine/ads/AdClickArea.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The position of the view's single bit is its index: Headline = 4 gives 2, CallToAction = 16
// gives 4.
int Slot(NativeAd::View view) {
  return std::countr_zero(static_cast<unsigned>(view));
}

}  // namespace

bool NativeAd::Refused(View view) {
  return (AdNetwork::settings().refusedRegistrations & static_cast<unsigned>(view)) != 0;
}

bool NativeAd::Fits(View view, const SceneObject& object) {
  if (object.destroyed()) return false;
  switch (view) {
    case View::Icon:
    case View::AdChoicesLogo:
    case View::Images:
      return object.GetComponent<Image>() != nullptr;
    case View::Headline:
    case View::Body:
      return object.GetComponent<Text>() != nullptr;
    case View::CallToAction:
      return true;
  }
  return false;
}

bool NativeAd::Register(View view, SceneObject& object) {
  if (view == View::Images) return RegisterImages({&object});
  if (Refused(view) || !Fits(view, object)) return false;
  views_[Slot(view)] = object.handle();
  if (view == View::CallToAction) MakeTapArea(object);
  return true;
}

bool NativeAd::RegisterImages(const std::vector<SceneObject*>& objects) {
  if (Refused(View::Images) || objects.empty()) return false;
  // Check the whole list before changing anything, so one unfit object leaves the previous
  // pictures registered.
  for (SceneObject* o : objects)
    if (!o || !Fits(View::Images, *o)) return false;
  images_.clear();
  for (SceneObject* o : objects) {
    images_.push_back(o->handle());
    MakeTapArea(*o);
  }
  return true;
}

SceneObject* NativeAd::registered(View view) const {
  if (view == View::Images) return images_.empty() ? nullptr : images_.front().get();
  return views_[Slot(view)].get();
}

std::vector<SceneObject*> NativeAd::registeredImages() const {
  std::vector<SceneObject*> out;
  for (const auto& w : images_)
    if (SceneObject* o = w.get()) out.push_back(o);
  return out;
}

void NativeAd::MakeTapArea(SceneObject& object) {
  auto* area = object.GetComponent<AdClickArea>();
  // Reuse an existing area, so registering an object again replaces its handler instead of adding
  // a second one that would count each tap twice.
  if (!area) area = &object.AddComponent<AdClickArea>();
  area->onClick = [self = weak_from_this()] {
    if (auto ad = self.lock()) ad->Click();
  };
}

void NativeAd::Click() {
  ++clicks_;
  Log::Info("Native test advert tapped: " + content_.headline);
}

}  // namespace engine
