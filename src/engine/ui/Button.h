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
  // Held down by the pointer; the press feedback is the scene's to add.
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void Hidden() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
