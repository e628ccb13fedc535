#pragma once
#include "engine/core/Component.h"

// A screen laid over the panel that opens it (its object a child of that panel), opened and
// closed by switching it on and off: no panel switch, so the panel under it stays where it is.
class OverlayScreen : public engine::Component {
 public:
  void Open();
  void Close();
  bool IsOpen() const;

  // It closes with the panel under it, so the panel opens without it next time.
  void Hidden() override;
};
