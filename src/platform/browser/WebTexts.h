#pragma once
#include <cstdint>

#include "engine/render/FrameAged.h"

namespace engine {

class Text;

// A label as laid out by the page, in screen pixels: the page keeps its lines
// under the id and draws them in the label's colour.
struct WebTextBox {
  int id = 0;
  int width = 0, height = 0;  // pixels, the glyphs without their outline
  int outlinePixels = 0;
};

// Label layouts, one per label, redone only when what they show changes (text,
// style, size, wrap width), as the desktop's label pictures are. Layouts of
// labels that were not drawn in a frame go.
class WebTexts {
 public:
  // The label's box at `pixelsPerUnit` for a rectangle `boxWidth` canvas units
  // wide; nullptr when it shows nothing.
  const WebTextBox* Get(const Text& label, float pixelsPerUnit, float boxWidth,
                        float boxHeight = 0);
  void EndFrame();
  int64_t layoutsDone() const { return layouts_; }

 private:
  LabelPictures<WebTextBox> boxes_;
  int64_t layouts_ = 0;
  int nextId_ = 1;
};

}  // namespace engine
