#include "platform/browser/WebTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/browser/PageCalls.h"
#include "engine/ui/Text.h"

namespace engine {

const WebTextBox* WebTexts::Get(const Text& label, float pixelsPerUnit, float boxWidth) {
  if (label.text.empty()) return nullptr;
  Key key = LabelKey::Of(label, pixelsPerUnit, boxWidth);
  Entry& entry = entries_[&label];
  entry.lastFrame = frame_;
  if (!entry.box.id) entry.box.id = nextId_++;
  if (!entry.laidOut || !(entry.key == key)) {
    entry.key = std::move(key);
    int size[2] = {0, 0};
    const Key& k = entry.key;
    hexdots_text_layout(entry.box.id, k.text.c_str(), k.pixelSize, k.bold, k.bestFit, k.boxWidth,
                        k.alignment, k.outlinePixels, size);
    entry.box.width = size[0];
    entry.box.height = size[1];
    entry.box.outlinePixels = k.outlinePixels;
    entry.laidOut = true;
    ++layouts_;
  }
  return entry.box.width > 0 && entry.box.height > 0 ? &entry.box : nullptr;
}

void WebTexts::EndFrame() {
  std::erase_if(entries_, [&](auto& item) {
    if (item.second.lastFrame == frame_) return false;
    hexdots_text_forget(item.second.box.id);
    return true;
  });
  ++frame_;
}

}  // namespace engine
