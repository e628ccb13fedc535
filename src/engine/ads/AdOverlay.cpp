/*
 * Builds the full-screen test advert as a tree of objects and decides, frame by frame, when it
 * ends. Create hangs the tree under the persistent root; after that the network's tick calls
 * Advance, which adds up the elapsed time, refreshes the countdown and close control, and reads
 * raw input, since normal input is blocked meanwhile. The overlay does not remove itself: Advance
 * returns an outcome and the network destroys the object.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kCloseSize = 96;
constexpr float kCloseMargin = 24;

Text& AddLabel(SceneObject& parent, std::string name, std::string text, float y, float size,
               bool bold) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.rect().Place({0.5f, 0.5f}, {0, y}, {680, size * 1.5f});
  Text& label = o.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.bold = bold;
  label.color = Color::White();
  return label;
}

// Catches taps so nothing under the advert can be hit, even by raw lookups.
void Shade(SceneObject& o) {
  Image& shade = o.AddComponent<Image>();
  shade.sprite = "white";
  shade.color = Color::Rgb255(18, 18, 24);
  shade.raycastTarget = true;
}

}  // namespace

AdOverlay& AdOverlay::Create(const std::string& kind, float videoSeconds, float closeDelay) {
  SceneObject::Ptr root = SceneObject::Create("TestAdvert");
  root->AddComponent<Canvas>();
  AdOverlay& overlay = root->AddComponent<AdOverlay>();
  overlay.videoSeconds_ = videoSeconds;
  overlay.closeDelay_ = closeDelay;

  // The advert covers the whole screen; its texts and close control keep to the safe area.
  SceneObject& backdrop = root->CreateChild("Backdrop");
  backdrop.AddComponent<ScreenFill>();
  Shade(backdrop);
  SceneObject& panel = root->CreateChild("Panel");
  panel.rect().Stretch();
  Shade(panel);

  AddLabel(panel, "Title", "Test advert", 80, 64, true);
  AddLabel(panel, "Kind", kind, -10, 40, false);
  // Without a video countdown_ stays null, which Refresh takes to mean there is no text to update.
  if (videoSeconds > 0) overlay.countdown_ = &AddLabel(panel, "Countdown", "", -120, 48, true);

  SceneObject& close = panel.CreateChild("Close");
  close.rect().Place({1, 1}, {-kCloseMargin, -kCloseMargin}, {kCloseSize, kCloseSize}, {1, 1});
  Image& icon = close.AddComponent<Image>();
  icon.sprite = "icon_close";
  icon.raycastTarget = true;
  overlay.close_ = &close;

  SceneObject& persistent = Engine::Get().scenes().persistentRoot();
  persistent.AddChild(std::move(root));
  overlay.object().SetAsLastSibling();
  // Needs close_ to be set already; it gives the control and countdown their starting state before
  // the first Advance.
  overlay.Refresh();
  return overlay;
}

bool AdOverlay::closeVisible() const {
  return close_ && close_->activeSelf();
}

float AdOverlay::remainingSeconds() const {
  return videoSeconds_ > elapsed_ ? videoSeconds_ - elapsed_ : 0.f;
}

Vec2 AdOverlay::CloseScreenPosition() const {
  auto* canvas = object().GetComponent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.f;
  return close_->rect().WorldCenter() * scale;
}

AdOverlay::Outcome AdOverlay::Advance(float dt, const Input& input) {
  elapsed_ += dt;
  // Tested before the close control, so a tap in the very frame the video ends still counts as
  // watched.
  if (videoSeconds_ > 0 && elapsed_ >= videoSeconds_) return Outcome::Watched;
  Refresh();
  // Touches are not followed while the control is hidden, so a finger already down when it appears
  // has to lift and press again.
  if (!closeVisible()) return Outcome::Showing;
  if (input.rawBackKeyDown() || TouchClosed(input)) return Outcome::Closed;
  return Outcome::Showing;
}

void AdOverlay::Refresh() {
  close_->SetActive(elapsed_ >= closeDelay_);
  if (!countdown_) return;
  // Rounded up, so 4.2 seconds left reads 5; Advance returns Watched before the text could reach
  // 0.
  int seconds = static_cast<int>(std::ceil(remainingSeconds()));
  countdown_->text = "Reward in " + std::to_string(seconds) + " s";
}

// A tap on the close control: the finger goes down and comes up on it.
bool AdOverlay::TouchClosed(const Input& input) {
  for (int i = 0; i < input.rawTouchCount(); ++i) {
    const Touch& t = input.GetRawTouch(i);
    if (t.phase == TouchPhase::Began && OnClose(t.position)) pressedFinger_ = t.fingerId;
    if (t.fingerId != pressedFinger_) continue;
    if (t.phase == TouchPhase::Canceled) pressedFinger_ = -1;
    if (t.phase == TouchPhase::Ended) {
      pressedFinger_ = -1;
      // The press is forgotten before this test, so sliding off the control and lifting there
      // cancels the tap.
      if (OnClose(t.position)) return true;
    }
  }
  return false;
}

bool AdOverlay::OnClose(Vec2 pixels) const {
  auto* canvas = object().GetComponent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.f;
  // Touches come in screen pixels and the rect is in canvas units: at scale 2, pixel 300 becomes
  // 150.
  Vec2 local = close_->rect().WorldToLocal().Apply(pixels / scale);
  return close_->rect().rect().Contains(local);
}

}  // namespace engine
