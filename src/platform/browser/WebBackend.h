#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "platform/browser/CanvasList.h"
#include "platform/browser/WebRenderer.h"
#include "platform/browser/WebSprites.h"
#include "platform/browser/WebTexts.h"

namespace engine {

class Scene;
class SceneObject;

// The browser's page: one canvas over the whole viewport at the device's pixel
// ratio. The game lays itself out inside the insets the page gives: the safe
// area in portrait; in landscape the portrait layout it had, at the viewport's
// height, centred. Pointer events become touches, Escape and the browser's back
// the back key. A frame that would look like the last one is not sent to the
// canvas again, and the frame a new scene starts in is drawn by the next one.
class WebBackend : public Backend {
 public:
  // Event kinds the page queues, each with a pointer id and screen pixels (origin at the
  // bottom-left of the canvas).
  enum EventKind : int { kDown = 1, kMove = 2, kUp = 3, kCancel = 4, kBack = 5 };

  explicit WebBackend(std::filesystem::path assetDir);

  void PollEvents(Engine& engine) override;
  void Draw(Engine& engine) override;
  Vec2 screenSize() const override;
  ScreenInsets screenInsets() const override;

  int64_t framesSent() const { return framesSent_; }

 private:
  struct Pointer {
    int pointerId;
    int touchId;
  };
  void Handle(Engine& engine, int kind, int pointerId, Vec2 at);
  int FreeTouchId() const;
  void ReadAhead(const Scene* held);
  static void Collect(const SceneObject& object, std::vector<std::string>& names);

  static constexpr int kReadAheadPerFrame = 2;

  WebSprites sprites_;
  WebTexts texts_;
  WebRenderer renderer_;
  CanvasList frame_, lastFrame_;
  std::vector<Pointer> pointers_;
  std::vector<float> events_;
  int64_t framesSent_ = 0;
  const Scene* sceneDrawn_ = nullptr;
  const Scene* readAheadFor_ = nullptr;
  std::vector<std::string> readAhead_;  // the held scene's pictures not yet read, last first
};

}  // namespace engine
