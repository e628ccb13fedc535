#include "platform/browser/WebTexts.h"

#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"
#include "platform/browser/PageCalls.h"

namespace engine {

const WebTextBox* WebTexts::Get(const Text& label, float pixelsPerUnit, float boxWidth,
                                float boxHeight) {
  if (label.text.empty()) return nullptr;
  const WebTextBox& box = boxes_.Get(
      label, pixelsPerUnit, boxWidth, boxHeight, [&](const LabelKey& k, WebTextBox& laidOut) {
        if (!laidOut.id) laidOut.id = nextId_++;  // the page lays the label out anew under it
        int size[2] = {0, 0};
        // With few marks to a character, laying out costs what the text is long.
        const std::string shown = OutsideText::Bound(k.text, OutsideText::kMostDrawn, true).text;
        hexdots_text_layout(laidOut.id, shown.c_str(), k.pixelSize, k.bold, k.bestFit, k.boxWidth,
                            k.boxHeight, k.alignment, k.outlinePixels, size);
        laidOut.width = size[0];
        laidOut.height = size[1];
        laidOut.outlinePixels = k.outlinePixels;
        ++layouts_;
      });
  return box.width > 0 && box.height > 0 ? &box : nullptr;
}

void WebTexts::EndFrame() {
  boxes_.EndFrame([](const WebTextBox& box) { hexdots_text_forget(box.id); });
}

}  // namespace engine
