/*
 * Turns short descriptions of controls into trees of scene objects with their components attached.
 * The small steps come first: one makes a child and sets its rectangle, another attaches a picture
 * or a label. Buttons, icons, the veil and cards are put together from those steps. Nothing is
 * kept between calls, so a caller works on through the reference it gets back.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/Text.h"
#include "game/screens/InheritClickEventTrigger.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Width of a bold capitalised label, near enough to centre it with its icon.
float EstimatedWidth(const std::string& text, float fontSize) {
  // Counts bytes, not glyphs, so a character of several UTF-8 bytes counts more than once. "PLAY"
  // at size 36 gives 4 * 36 * 0.72 = 103.68.
  return static_cast<float>(text.size()) * fontSize * 0.72f;
}
}  // namespace

SceneObject& UiKit::Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                         Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.rect().Place(anchor, pos, size);
  return o;
}

SceneObject& UiKit::Fill(SceneObject& parent, const std::string& name) {
  SceneObject& o = parent.CreateChild(name);
  o.rect().Stretch();
  return o;
}

engine::Image& UiKit::AddImage(SceneObject& object, const std::string& sprite, Color color,
                               bool raycast) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = raycast;
  return image;
}

engine::Text& UiKit::AddText(SceneObject& object, const std::string& text, float size, Color color,
                             bool bold) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.bold = bold;
  // Labels rely on this to fit their box, since PillButton caps the box for a long text without
  // changing the font size it asks for.
  label.bestFit = true;
  return label;
}

engine::Text& UiKit::Label(SceneObject& parent, const std::string& name, const std::string& text,
                           float size, Color color, bool bold, Vec2 anchor, Vec2 pos, Vec2 box) {
  return AddText(Node(parent, name, anchor, pos, box), text, size, color, bold);
}

engine::Image& UiKit::Icon(SceneObject& parent, const std::string& sprite, Color color, Vec2 pos,
                           float size) {
  SceneObject& o = Node(parent, "icon", kCentre, pos, {size, size});
  auto& image = AddImage(o, sprite, color);
  image.preserveAspect = true;
  return image;
}

// The round and pill buttons first give the object an image with raycast on, and this then adds
// the tap action and the press feedback to the same object.
engine::Button& UiKit::MakeButton(SceneObject& object, std::function<void()> action) {
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(action));
  AddPressFeedback(object);
  return button;
}

// The listeners keep a bare pointer to the rectangle, so the object given as `shrinks` must live
// as long as the trigger can fire. Release sets the scale to 1, not to what it was before the
// press, so the target should rest at scale 1.
void UiKit::AddPressFeedback(SceneObject& object, SceneObject* shrinks) {
  auto& trigger = object.AddComponent<InheritClickEventTrigger>();
  engine::RectTransform* rect = &(shrinks ? *shrinks : object).rect();
  trigger.onPointDown.AddListener([rect] { rect->SetUniformScale(kPressedScale); });
  const auto back = [rect] { rect->SetUniformScale(1); };
  trigger.onPointUp.AddListener(back);
  trigger.onClick.AddListener(back);
}

// A 400 x 100 button reading "PLAY" with an icon gets font 36, icon 42 and gap 16.2. The group is
// 42 + 16.2 + 103.68 = 161.88 wide, so `left` is -80.94, the icon's centre -59.94 and the label's
// centre 29.1.
SceneObject& UiKit::PillButton(SceneObject& parent, const std::string& name,
                               const std::string& label, const std::string& icon, Color color,
                               Vec2 anchor, Vec2 pos, Vec2 size, std::function<void()> action) {
  SceneObject& o = Node(parent, name, anchor, pos, size);
  AddImage(o, "button", color, true);
  MakeButton(o, std::move(action));
  // Icon and label sit together in the middle, as one group.
  const float fontSize = size.y * 0.36f;
  const float iconSize = icon.empty() ? 0 : size.y * 0.42f;
  const float gap = icon.empty() ? 0 : fontSize * 0.45f;
  // Half the button's height stays free, a quarter at each end, to keep the group off the rounded
  // ends.
  const float room = size.x - size.y * 0.5f - iconSize - gap;
  const float textWidth = std::min(EstimatedWidth(label, fontSize), room);
  const float left = -(iconSize + gap + textWidth) * 0.5f;
  if (!icon.empty()) Icon(o, icon, kWhite, {left + iconSize * 0.5f, 0}, iconSize);
  Label(o, "label", label, fontSize, kWhite, true, kCentre,
        {left + iconSize + gap + textWidth * 0.5f, 0},
        {textWidth + fontSize * 0.3f, size.y * 0.7f});
  return o;
}

SceneObject& UiKit::RoundButton(SceneObject& parent, const std::string& name,
                                const std::string& icon, Color color, Vec2 anchor, Vec2 pos,
                                float size, std::function<void()> action) {
  SceneObject& o = Node(parent, name, anchor, pos, {size, size});
  AddImage(o, "disc", color, true);
  MakeButton(o, std::move(action));
  Icon(o, icon, kWhite, {0, 0}, size * 0.5f);
  return o;
}

SceneObject& UiKit::Veil(SceneObject& parent) {
  SceneObject& o = Fill(parent, "veil");
  o.AddComponent<engine::ScreenFill>();
  AddImage(o, "", kDim, true);
  return o;
}

SceneObject& UiKit::Card(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  // Made before the card so that it is drawn beneath it. It is 30 larger on each side and 10
  // lower, so it shows 20 above the card and 40 below. As a sibling, it does not follow when the
  // returned card is moved or hidden.
  SceneObject& shadow =
      Node(parent, name + "Shadow", kCentre, pos + Vec2{0, -10}, size + Vec2{60, 60});
  AddImage(shadow, "shadow", Color{0, 0, 0, 0.45f});
  SceneObject& card = Node(parent, name, kCentre, pos, size);
  AddImage(card, "panel", kPaper, true);
  return card;
}

// Takes the object's own graphics, then each child's subtree in turn. Inactive objects are
// included.
std::vector<engine::Graphic*> UiKit::GraphicsIn(SceneObject& object) {
  std::vector<engine::Graphic*> found;
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) found.push_back(g);
  for (const auto& child : object.children()) {
    std::vector<engine::Graphic*> inner = GraphicsIn(*child);
    found.insert(found.end(), inner.begin(), inner.end());
  }
  return found;
}
