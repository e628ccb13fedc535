/*
 * Runs the game frame by frame and owns the services a frame uses. Step settles whether the game
 * is held, takes in events and advances time; pointer events, components, scheduler and tweens get
 * their turn only in a frame that is not held. Destroy merely marks and queues an object, and
 * FlushDestroys finishes it after drawing. Between steps, SecondsUntilWork tells how long no frame
 * is needed.
 */
#include "engine/Engine.h"

#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"

namespace engine {

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullBackend>();
  prefs_ = std::make_shared<Prefs>();  // in memory until the program opens the real store
  Enter();
  frameList_.reserve(1024);
  roots_.reserve(4);
  toDestroy_.reserve(64);
}

Engine::~Engine() {
  scenes_.UnloadAll();
  toDestroy_.clear();
  Leave();
}

// Each call refills the same vector, so the result is good only until the next call.
const std::vector<SceneObject*>& Engine::roots() {
  roots_.clear();
  if (Scene* s = scenes_.active()) roots_.push_back(&s->root());
  roots_.push_back(&scenes_.persistentRoot());
  return roots_;
}

void Engine::ApplyScreenSize() {
  const Vec2 size = backend_->screenSize();
  const ScreenInsets insets = backend_->screenInsets();
  // lastScreen_ starts at -1 x -1, so the first frame passes this test and sizes the canvases.
  if (size == lastScreen_ && insets == lastInsets_) return;
  lastScreen_ = size;
  lastInsets_ = insets;
  for (SceneObject* root : roots())
    root->VisitActive([&](SceneObject& o) {
      if (auto* c = o.GetComponent<Canvas>()) c->ApplyScreen(size, insets);
    });
}

AudioDevice& Engine::audioDevice() {
  if (!audio_) setAudio(std::make_shared<SilentAudioDevice>([this] { return time_.unscaledTime(); }));
  return *audio_;
}

void Engine::setAudio(std::shared_ptr<AudioDevice> device) {
  audio_ = std::move(device);
  // A device set in the middle of a hold starts out held, without waiting for the next Step.
  if (audio_) audio_->Hold(frameHeld_);
}

double Engine::SecondsUntilWork() {
  if (keepAwake_ || tweens_.activeCount() > 0 || input_.rawTouchCount() > 0 || scenes_.busy() ||
      web_.pending() > 0)
    return 0;
  double scaled = scheduler_.SecondsUntilDue(time_.time());
  // Tested before the time scale, so work due now gets its frame even while game time is stopped.
  if (scaled <= 0) return 0;
  if (time_.timeScale() <= 0) return std::numeric_limits<double>::infinity();
  // From game seconds to real ones: due in 3 at a time scale of 0.5 means 6 seconds of waiting.
  return scaled / time_.timeScale();
}

void Engine::Step(float seconds) {
  keepAwake_ = false;
  // A hold taken or let go during the frame counts from the next one: a frame runs whole or not.
  const bool held = frameHeld_ = holdGame_;
  if (audio_) audio_->Hold(held);
  backend_->PollEvents(*this);
  ApplyScreenSize();
  if (held)
    time_.AdvanceHeld(seconds);
  else
    time_.Advance(seconds);
  // Set before scenes load and components run, so they read this frame's time from the clock.
  clock_.SetEngineTime(time_.unscaledTime());
  scenes_.Update();
  web_.Poll();
  inputFeed_.Raise();
  beforeUpdate_.Raise();
  if (prefs_) prefs_->Tick(time_.unscaledTime());
  input_.ApplyBlock();
  if (!held) {
    pointer_.Dispatch(input_, roots());
    RunComponents();
    scheduler_.RunDue(time_.frameCount(), time_.time());
    tweens_.Update(time_.deltaTime());
  }
  backend_->Draw(*this);
  if (!held) scheduler_.RunEndOfFrame(time_.frameCount());
  FlushDestroys();
  // Events fed between frames (by the backend or a test) belong to the next one.
  input_.EndFrame();
}

void Engine::RunComponents() {
  // The list is a snapshot: components added while it is worked through wait for the next frame.
  // Its raw pointers rely on Destroy keeping objects alive until FlushDestroys.
  frameList_.clear();
  for (SceneObject* root : roots())
    root->VisitActive([&](SceneObject& o) {
      for (const auto& c : o.components()) frameList_.push_back(c.get());
    });
  // Objects switched off earlier in the frame are skipped; destroys wait for the frame's end.
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->started_ || !c->isActive() || c->object().destroyed()) continue;
    c->started_ = true;
    c->FirstFrame();
  }
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->started_ && c->isActive() && !c->object().destroyed()) c->FrameUpdate();
  }
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroyed()) return;
  object.MarkPendingDestroy();
  // The queue shares ownership, so the object outlives other releases until the frame ends; the
  // check above keeps it from being queued twice.
  toDestroy_.push_back(object.shared_from_this());
}

void Engine::FlushDestroys() {
  // Goes by index because finishing one object may queue another, which is then finished in this
  // same pass.
  for (size_t i = 0; i < toDestroy_.size(); ++i) toDestroy_[i]->FinishDestroy();
  toDestroy_.clear();
}

void Engine::SendApplicationPaused(bool paused) {
  for (SceneObject* root : roots()) root->BroadcastApplicationPaused(paused);
}

void Engine::OnObjectDestroyed(SceneObject& object) {
  tweens_.Cancel(object);
}

SceneObject* Engine::FindByPathSuffix(std::string_view suffix) {
  SceneObject* found = nullptr;
  for (SceneObject* root : roots()) {
    root->VisitActive([&](SceneObject& o) {
      if (found || o.isRoot()) return;
      std::string path = o.Path();
      // The suffix must start at a whole name: "Panel/Play" finds "Canvas/Panel/Play", where the
      // character before it is a slash, but not "Canvas/BigPanel/Play", where it is a g.
      if (path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
          (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/'))
        found = &o;
    });
    if (found) break;
  }
  return found;
}

}  // namespace engine
