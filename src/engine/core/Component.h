#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class RectTransform;

// What drawing makes of a component, said once by its class: the renderer reads it from the
// object, where it is noted as the component is attached, instead of looking types up each frame.
enum class DrawRole : unsigned char { None, Picture, Label, Mask, Flat, Canvas };

// Behaviour attached to a scene object. The engine calls the hooks in this
// order: Wake (once, first time the object is active in the hierarchy),
// Shown (each time it becomes active), FirstFrame (once, before the first
// FrameUpdate), FrameUpdate (every frame while active), Hidden (each time it
// stops being active), Destroyed, and ApplicationPaused when the app goes to or
// comes back from the background.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  RectTransform& rect() const;
  bool isActive() const;  // its object is active in the hierarchy

  virtual void Wake() {}
  virtual void Shown() {}
  virtual void FirstFrame() {}
  virtual void FrameUpdate() {}
  virtual void Hidden() {}
  virtual void Destroyed() {}
  virtual void ApplicationPaused(bool /*paused*/) {}
  virtual DrawRole drawRole() const { return DrawRole::None; }

  // Routines owned by this component; hiding or destroying the object ends them.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Delayed calls by name, on scaled time.
  void Invoke(std::string_view name, float delaySeconds, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool woken_ = false;
  bool started_ = false;
  bool shown_ = false;
};

}  // namespace engine
