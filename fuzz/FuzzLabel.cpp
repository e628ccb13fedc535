// Outside text on a label, as a feed record sets it and the desktop draws it: whatever the
// text, what the label keeps fits its room, and its picture stays inside its rectangle.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"
#include "support/LabelDrawing.h"

namespace {

testsupport::LabelDrawing& Drawing() {
  static auto* drawing = (engine::Log::SetEcho(false), new testsupport::LabelDrawing);
  return *drawing;
}

size_t Characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The card's label of the exit prompt: 220 x 44 units, type of 30, fitted.
  auto object = engine::SceneObject::Create("label");
  object->rect().SetSize({220, 44});
  engine::Text& label = object->AddComponent<engine::Text>();
  label.fontSize = 30;
  label.bestFit = true;
  label.bold = size > 0 && data[0] & 1;
  engine::OutsideText::Set(label, std::string(reinterpret_cast<const char*>(data), size),
                           "Fuzz: a name");
  engine::Log::Clear();
  const size_t room = engine::OutsideText::Room(label);
  // Marks do not count as characters, so a kept text may have up to this many code points.
  if (Characters(label.text) > room * (1 + engine::OutsideText::kMarksPerCharacter))
    __builtin_trap();
  const auto [width, height] = Drawing().Drawn(label, 1);
  if (width > 220 || height > 44) __builtin_trap();
  Drawing().Forget();
  return 0;
}
