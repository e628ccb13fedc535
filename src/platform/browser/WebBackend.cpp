#include "platform/browser/WebBackend.h"

#include <algorithm>

#include "platform/browser/PageCalls.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
constexpr int kEventValues = 4;  // kind, pointer id, x, y
constexpr int kEventsPerPoll = 64;
}  // namespace

WebBackend::WebBackend(std::filesystem::path assetDir)
    : sprites_(std::move(assetDir)), renderer_(sprites_, texts_) {
  events_.resize(kEventValues * kEventsPerPoll);
}

Vec2 WebBackend::screenSize() const {
  int w = 0, h = 0;
  hexdots_canvas_size(&w, &h);
  if (w <= 0 || h <= 0) return {720, 1280};
  return {static_cast<float>(w), static_cast<float>(h)};
}

ScreenInsets WebBackend::screenInsets() const {
  float insets[4] = {};
  hexdots_canvas_insets(insets);
  return {insets[0], insets[1], insets[2], insets[3]};
}

void WebBackend::PollEvents(Engine& engine) {
  for (;;) {
    const int n = hexdots_take_events(events_.data(), kEventsPerPoll);
    for (int i = 0; i < n; ++i) {
      const float* e = &events_[i * kEventValues];
      Handle(engine, static_cast<int>(e[0]), static_cast<int>(e[1]), {e[2], e[3]});
    }
    if (n < kEventsPerPoll) return;
  }
}

int WebBackend::FreeTouchId() const {
  for (int id = 0;; ++id)
    if (std::none_of(pointers_.begin(), pointers_.end(),
                     [&](const Pointer& p) { return p.touchId == id; }))
      return id;
}

void WebBackend::Handle(Engine& engine, int kind, int pointerId, Vec2 at) {
  Input& input = engine.input();
  if (kind == kBack) {
    input.PressBack();
    return;
  }
  auto held = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.pointerId == pointerId; });
  if (kind == kDown) {
    if (held != pointers_.end()) return;
    const int id = FreeTouchId();
    pointers_.push_back({pointerId, id});
    input.TouchDown(id, at);
    return;
  }
  if (held == pointers_.end()) return;  // a pen hovering or a mouse moving with no button held
  if (kind == kMove) {
    input.TouchMove(held->touchId, at);
    return;
  }
  if (kind == kUp)
    input.TouchUp(held->touchId, at);
  else
    input.TouchCancel(held->touchId);
  pointers_.erase(held);
}

// The pictures a held scene will show first (those of its objects switched on), a few a frame,
// so the page has them read and decoded by the time the scene comes in.
void WebBackend::ReadAhead(const Scene* held) {
  if (held != readAheadFor_) {
    readAheadFor_ = held;
    readAhead_.clear();
    if (held) Collect(held->root(), readAhead_);
    std::reverse(readAhead_.begin(), readAhead_.end());
  }
  for (int i = 0; i < kReadAheadPerFrame && !readAhead_.empty(); ++i) {
    sprites_.Get(readAhead_.back());
    readAhead_.pop_back();
  }
}

void WebBackend::Collect(const SceneObject& object, std::vector<std::string>& names) {
  if (!object.activeSelf()) return;
  for (const SceneObject::Drawn& part : object.drawn()) {
    if (part.role != DrawRole::Picture) continue;
    const auto& image = static_cast<const Image&>(*part.component);
    if (!image.sprite.empty() && std::find(names.begin(), names.end(), image.sprite) == names.end())
      names.push_back(image.sprite);
  }
  for (const auto& child : object.children()) Collect(*child, names);
}

void WebBackend::Draw(Engine& engine) {
  ReadAhead(engine.scenes().held());
  // The frame a scene starts in wakes and starts all of it; its first picture (pictures read,
  // labels laid out, copies made) waits for the next frame, so the page gets two shorter tasks.
  if (engine.scenes().active() != sceneDrawn_) {
    sceneDrawn_ = engine.scenes().active();
    return;
  }
  frame_.Clear();
  renderer_.Draw(engine.roots(), screenSize(), frame_);
  texts_.EndFrame();
  sprites_.EndFrame();
  // Pictures and type arrive from the page in their own time: then the same list looks new.
  const bool pageChanged = hexdots_page_changed() != 0;
  if (!pageChanged && frame_ == lastFrame_) return;
  hexdots_draw(frame_.values().data(), static_cast<int>(frame_.values().size()));
  ++framesSent_;
  std::swap(frame_, lastFrame_);
}

}  // namespace engine
