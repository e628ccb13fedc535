#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// A whole number of these adds up exactly in float and double.
inline constexpr float kFrame = 1.f / 64.f;

// Writes "draw" into the journal when the frame is drawn, so tests see what
// ran before and after drawing; feeds queued input as a platform would, when
// the frame polls its events.
class RecordingBackend : public engine::NullBackend {
 public:
  RecordingBackend(Journal& journal, engine::Vec2 size) : NullBackend(size), journal_(&journal) {}
  std::vector<std::function<void(engine::Input&)>> pending;
  bool journalDraws = true;

  void PollEvents(engine::Engine& engine) override {
    for (auto& feed : pending) feed(engine.input());
    pending.clear();
  }
  void Draw(engine::Engine& engine) override {
    NullBackend::Draw(engine);
    if (journalDraws) journal_->push_back("draw");
  }

 private:
  Journal* journal_;
};

// Writes every hook it gets as "tag:hook"; a test may hang an action on a hook.
class HookRecorder : public engine::Component {
 public:
  HookRecorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
  std::function<void()> onWake, onShown, onFirstFrame, onFrame, onHidden, onDestroyed;

  void Wake() override { Note("wake", onWake); }
  void Shown() override { Note("shown", onShown); }
  void FirstFrame() override { Note("first", onFirstFrame); }
  void FrameUpdate() override { Note("update", onFrame); }
  void Hidden() override { Note("hidden", onHidden); }
  void Destroyed() override { Note("destroyed", onDestroyed); }
  void ApplicationPaused(bool paused) override {
    journal_->push_back(tag_ + (paused ? ":paused" : ":resumed"));
  }

 private:
  void Note(const char* hook, const std::function<void()>& action) {
    journal_->push_back(tag_ + ":" + hook);
    if (action) action();
  }
  Journal* journal_;
  std::string tag_;
};

// A fresh engine on a recording backend with an empty active scene "Test".
class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(engine::Vec2 screen = {720, 1280}) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    auto backend = std::make_unique<RecordingBackend>(journal, screen);
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend));
    engine_->scenes().Register("Test", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("Test");
  }

  engine::Engine& engine() { return *engine_; }
  engine::SceneObject& root() { return engine_->scenes().active()->root(); }
  RecordingBackend& backend() { return *backend_; }

  // An object under `parent` (the scene root by default) with a recorder tagged by its name.
  engine::SceneObject& Recorded(const std::string& name, engine::SceneObject* parent = nullptr,
                                bool active = true) {
    auto made = engine::SceneObject::Create(name);
    made->SetActive(active);
    made->AddComponent<HookRecorder>(journal, name);
    return (parent ? *parent : root()).AddChild(std::move(made));
  }
  HookRecorder& RecorderOf(engine::SceneObject& object) {
    return *object.GetComponent<HookRecorder>();
  }

  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine_->Step(seconds);
  }
  // Runs frames and forgets what they wrote; for setting a scene up.
  void Settle(int count = 1) {
    Frames(count);
    journal.clear();
  }

  Journal journal;  // outlives the engine: hooks write into it while it shuts down

 private:
  RecordingBackend* backend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace enginetest
