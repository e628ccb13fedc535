#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  DrawRole drawRole() const override { return DrawRole::Label; }
  std::string text;
  float fontSize = 32;  // canvas units
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  // Shrinks the type to fit the rectangle's width when the text would overflow.
  bool bestFit = false;
  // A ring of this colour around every glyph, `outlineWidth` canvas units wide (0: none),
  // so light type reads on any colour beneath it.
  Color outlineColor = Color{0, 0, 0, 1};
  float outlineWidth = 0;
};

}  // namespace engine
