#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Graphic;
class Image;
class SceneObject;
class Text;
}  // namespace engine

// The anchors most of the scenes' pieces hang from: the middle of the parent, and the middles
// of its top and bottom edges.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};

// The building blocks of the main scene's panels, so every screen shares one look:
// white type on the backgrounds, white cards with navy type, buttons in the dot colours.
class UiKit {
 public:
  static constexpr engine::Color kInk = engine::Color::Rgb255(41, 63, 101);  // card type
  static constexpr engine::Color kPaper = engine::Color::Rgb255(250, 250, 252);
  static constexpr engine::Color kWhite = engine::Color::White();
  static constexpr engine::Color kDim = engine::Color::Rgb255(12, 14, 30, 178);
  static constexpr engine::Color kGlass = engine::Color::Rgb255(255, 255, 255, 36);
  // Dot colours used for the controls.
  static constexpr engine::Color kRed = engine::Color::Rgb255(211, 80, 88);
  static constexpr engine::Color kOrange = engine::Color::Rgb255(246, 142, 47);
  static constexpr engine::Color kBlue = engine::Color::Rgb255(20, 100, 169);
  static constexpr engine::Color kSky = engine::Color::Rgb255(49, 161, 207);
  static constexpr engine::Color kGreen = engine::Color::Rgb255(9, 115, 119);
  static constexpr engine::Color kPurple = engine::Color::Rgb255(120, 100, 172);

  // An empty rectangle placed on a fixed anchor.
  static engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name,
                                   engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
  // An empty rectangle over the whole parent.
  static engine::SceneObject& Fill(engine::SceneObject& parent, const std::string& name);
  static engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite,
                                 engine::Color color, bool raycast = false);
  static engine::Text& AddText(engine::SceneObject& object, const std::string& text, float size,
                               engine::Color color, bool bold = false);
  static engine::Text& Label(engine::SceneObject& parent, const std::string& name,
                             const std::string& text, float size, engine::Color color, bool bold,
                             engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 box);
  static engine::Image& Icon(engine::SceneObject& parent, const std::string& sprite,
                             engine::Color color, engine::Vec2 pos, float size);
  static constexpr float kPressedScale = 0.95f;

  // Makes an object a tap target that runs `action`, with the press feedback.
  static engine::Button& MakeButton(engine::SceneObject& object, std::function<void()> action);
  // Down: the object (or `shrinks`) shrinks a little; up or click: back to its size.
  static void AddPressFeedback(engine::SceneObject& object, engine::SceneObject* shrinks = nullptr);
  // A wide rounded button with an optional icon before its label.
  static engine::SceneObject& PillButton(engine::SceneObject& parent, const std::string& name,
                                         const std::string& label, const std::string& icon,
                                         engine::Color color, engine::Vec2 anchor, engine::Vec2 pos,
                                         engine::Vec2 size, std::function<void()> action);
  // A round icon button.
  static engine::SceneObject& RoundButton(engine::SceneObject& parent, const std::string& name,
                                          const std::string& icon, engine::Color color,
                                          engine::Vec2 anchor, engine::Vec2 pos, float size,
                                          std::function<void()> action);
  // A full-screen veil that also keeps taps off what lies beneath.
  static engine::SceneObject& Veil(engine::SceneObject& parent);
  // Every picture and label of an object and its children, in drawing order.
  static std::vector<engine::Graphic*> GraphicsIn(engine::SceneObject& object);
  // A white card with a soft shadow.
  static engine::SceneObject& Card(engine::SceneObject& parent, const std::string& name,
                                   engine::Vec2 pos, engine::Vec2 size);
};
