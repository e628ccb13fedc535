#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Put by the advertising SDK on a view it registered: a tap on the view is a
// tap on the advert. Registering the view again points it at the new advert.
class AdClickArea : public Component, public PointerHandler {
 public:
  std::function<void()> onClick;
  void OnPointerClick(const PointerEventData&) override {
    if (onClick) onClick();
  }
};

}  // namespace engine
