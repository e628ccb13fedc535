/*
 * Fills the advert view with the parts handed to UpdateAd, then decides whether it may stay up: it
 * needs a heading, a body and a visible picture. Otherwise the view hides itself.
 */
#include "game/ads/NativeUnifiedUI.h"

#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"
#include "game/ads/AdViews.h"

NativeUnifiedUI* NativeUnifiedUI::instance_ = nullptr;

void NativeUnifiedUI::Wake() {
  // The first view to wake keeps the slot until it is destroyed.
  if (!instance_) instance_ = this;
}

void NativeUnifiedUI::Destroyed() {
  if (instance_ == this) instance_ = nullptr;
}

void NativeUnifiedUI::ActiveA() {
  object().SetActive(false);
}

bool NativeUnifiedUI::ShowsPicture() const {
  // ShowPicture hides the image when its picture is missing, so the active flag is tested as well
  // as the sprite.
  return image && !image->sprite.empty() && image->object().activeSelf();
}

void NativeUnifiedUI::UpdateAd(const std::string& heading,
                               const std::vector<engine::AdPicture>& images,
                               const std::string& body, const engine::AdPicture& appIcon,
                               const std::string& callToAction,
                               const std::shared_ptr<engine::NativeAd>& unifiedAd) {
  if (Heading) engine::OutsideText::Set(*Heading, heading, "Native ad: the headline");
  if (image && !images.empty()) AdViews::ShowPicture(*image, images.front());
  if (Body) engine::OutsideText::Set(*Body, body, "Native ad: the body");
  if (Logo) AdViews::ShowPicture(*Logo, appIcon);

  if (CallToAction) {
    // Listeners would pile up over successive adverts, and one tap would open every earlier link
    // too.
    CallToAction->onClick.RemoveAllListeners();
    CallToAction->onClick.AddListener([callToAction] { engine::Platform::OpenUrl(callToAction); });
  }

  if (!heading.empty() && !body.empty() && ShowsPicture()) {
    // A hide still pending from an incomplete advert must not take this one down.
    CancelInvoke("ActiveA");
    if (CallToAction2) CallToAction2->SetActive(true);
  } else {
    ActiveA();
    // The hide is repeated a second later, unless a complete advert arrives first and cancels it
    // by this name.
    Invoke("ActiveA", 1.f, [this] { ActiveA(); });
  }
  if (CallToAction2 && unifiedAd)
    unifiedAd->Register(engine::NativeAd::View::CallToAction, *CallToAction2);
}
