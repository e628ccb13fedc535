#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// The actions a tap runs, in the order they were added.
class ActionList {
 public:
  void AddListener(std::function<void()> fn) { event_.Subscribe(std::move(fn)); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke() { event_.Raise(); }
  size_t size() const { return event_.size(); }

 private:
  Event<> event_;
};

class Button : public Component, public PointerHandler {
 public:
  ActionList onClick;
  bool interactable = true;
  bool pressed() const { return pressed_; }
  // Visual press feedback: the object shrinks a little while held.
  float pressedScale = 0.95f;

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void Hidden() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
