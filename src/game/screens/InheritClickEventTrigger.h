#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"

// Forwards pointer down, up and click on its object to three action lists set
// by the scene.
class InheritClickEventTrigger : public engine::Component, public engine::PointerHandler {
 public:
  engine::ActionList onPointDown;
  engine::ActionList onPointUp;
  engine::ActionList onClick;

  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  void OnPointerClick(const engine::PointerEventData&) override;
  void Hidden() override;

 private:
  bool down_ = false;
};
