#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Turns the platform's back key into an event the visible panels subscribe to.
class KeyBoardListener : public engine::Component {
 public:
  using OnBackKeyEvent = std::function<void()>;

  // Handlers run in the order in which they were added.
  engine::Event<> onBackKeyEvent;

  void FrameUpdate() override;
};
