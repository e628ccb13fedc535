#pragma once
#include "engine/core/Component.h"

// Lines up the active children of its object in a row or a column, centred as
// a group, and can make its object just long enough to hold them (a scroll
// view's content). Children keep their size; only their position along the
// line is set, so they should be anchored at the middle along it.
class StackLayout : public engine::Component {
 public:
  enum class Axis { Row, Column };  // a row goes left to right, a column top to bottom
  Axis axis = Axis::Column;
  float spacing = 0;
  float padding = 0;  // before the first child and after the last
  bool fitLength = false;

  void Wake() override { Arrange(); }
  void FrameUpdate() override { Arrange(); }
  void Arrange();
};
