#include "game/loading/Loading.h"

#include "engine/Engine.h"
#include "engine/net/Platform.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobManager1.h"
#include "game/screens/MenuPanel.h"

void Loading::FirstFrame() {
  StartRoutine(StartLight());
  engine::Engine::Get().time().setTimeScale(1);
}

engine::Routine Loading::StartLight() {
  engine::Engine& engine = engine::Engine::Get();
  async = engine.scenes().LoadSceneAsync(kMainScene);
  async->allowSceneActivation = false;
  co_await engine::WaitSeconds{delayStart};
  float timer = 0;
  while (timer < duration) {
    timer += engine.time().deltaTime();
    // A last frame past the end sets more than 1, which draws as full.
    if (image) image->fillAmount = timer / duration;
    // The closing wait starts in the frame that fills the image, not one later.
    if (timer < duration) co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{delay};
  async->allowSceneActivation = true;
  if (AdmobManager1* ads = AdmobManager1::Instance()) ads->ShowAd();
}

void Loading::RateClick() {
  engine::Platform::OpenUrl(MenuPanel::StoreAddress());
}
