#pragma once
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Prefs;
class AudioDevice;

// Owns the frame loop and every engine service. One exists at a time; tests
// build a fresh one (with the null backend) for each case.
//
// One frame: events in -> time advance -> scene loads -> web poll -> inputFeed ->
// beforeUpdate -> pointer events -> first-frame calls -> per-frame calls (hierarchy order) ->
// routines and delayed calls due -> tweens -> draw -> end-of-frame routines ->
// deferred destroys -> input moves on (ended touches go, the others turn
// stationary).
class Engine final : public EngineContext {
 public:
  explicit Engine(std::unique_ptr<Backend> backend = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get() { return static_cast<Engine&>(EngineContext::Get()); }
  static bool Exists() { return EngineContext::Exists(); }

  Time& time() override { return time_; }
  Input& input() { return input_; }
  Scheduler& scheduler() override { return scheduler_; }
  Web& web() { return web_; }
  Tweens& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }
  Templates& templates() { return templates_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  PointerEvents& pointerEvents() { return pointer_; }
  Backend& backend() { return *backend_; }
  Vec2 screenSize() const override { return backend_->screenSize(); }
  ScreenInsets screenInsets() const override { return backend_->screenInsets(); }

  // The preference store (in memory until the program or a test sets one)
  // and the sound device, held with the game.
  Prefs* prefs() const { return prefs_.get(); }
  void setPrefs(std::shared_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
  AudioDevice* audio() const { return audio_.get(); }
  AudioDevice& audioDevice() override;
  void setAudio(std::shared_ptr<AudioDevice> device);

  // Runs one frame that lasted `seconds` of real time.
  void Step(float seconds);
  // Destroys at the end of the frame; the object counts as destroyed at once.
  void Destroy(SceneObject& object);
  void SendApplicationPaused(bool paused);
  void Quit() override { quit_ = true; }
  // Real seconds until something is due or moves by itself: a tween, a routine waiting for a
  // frame or a condition, a held touch, a scene load or a KeepAwake call give 0; timed
  // routines and delayed calls their time; infinity when only input can change anything.
  // Web requests in flight count as work each frame.
  double SecondsUntilWork();
  // Asks for the next frame at the frame rate, not after an idle sleep: for work polled each
  // frame (a web request, an advert loading). Holds for the frame it is called in.
  void KeepAwake() { keepAwake_ = true; }
  // While held the game stands still, as a phone's app does behind an advert's own screen: game
  // time stops, its sound pauses and no component, routine, delayed call or tween runs, while
  // real time, input, web requests and the advert network go on and frames are drawn. From the
  // next frame on.
  void HoldGame(bool held) { holdGame_ = held; }
  bool gameHeld() const { return holdGame_; }
  bool quitRequested() const { return quit_; }

  // The active scene's root and the root of objects kept across scenes, in drawing order.
  const std::vector<SceneObject*>& roots();
  // An active object whose path ends with `suffix` (names joined by "/").
  SceneObject* FindByPathSuffix(std::string_view suffix);

  // Raised each frame after time advance, before any component runs: web
  // polling and advert events reach the game here, on the main thread.
  Event<>& beforeUpdate() { return beforeUpdate_; }
  // Raised just before beforeUpdate: scripted input goes in here, so whatever
  // reads input in the frame sees it, however late it subscribed.
  Event<>& inputFeed() { return inputFeed_; }

  void OnObjectDestroyed(SceneObject& object) override;

 private:
  void ApplyScreenSize();
  void RunComponents();
  void FlushDestroys();

  std::unique_ptr<Backend> backend_;
  Web web_;  // before the scheduler: routines dropped with it still abandon their requests
  Time time_;
  Input input_;
  Scheduler scheduler_;
  Tweens tweens_;
  Templates templates_;
  Random random_;
  Clock clock_;
  PointerEvents pointer_;
  SceneManager scenes_;
  std::shared_ptr<Prefs> prefs_;
  std::shared_ptr<AudioDevice> audio_;
  Event<> inputFeed_;
  Event<> beforeUpdate_;
  std::vector<Component*> frameList_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject::Ptr> toDestroy_;
  Vec2 lastScreen_{-1, -1};
  ScreenInsets lastInsets_;
  bool quit_ = false;
  bool keepAwake_ = false;
  bool holdGame_ = false;
  bool frameHeld_ = false;  // the hold the frame under way runs with
};

}  // namespace engine
