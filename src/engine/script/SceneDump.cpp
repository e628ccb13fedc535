/*
 * Writes the state of a frame as JSON text. Build puts the frame-wide fields first, then walks
 * down from the children of each root, with Describe making one closed object per scene object,
 * and ends with the preferences. Fractions pass through Tidy on the way out, so tiny float
 * differences seldom change the text.
 */
#include "engine/script/SceneDump.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/JsonWriter.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Four decimals keep dumps readable and stable across tiny float noise.
double Tidy(double v) {
  double r = std::round(v * 1e4) / 1e4;
  return r == 0 ? 0 : r;  // no "-0"
}

// A parent comes before its descendants in one flat array. Inactive objects are entered too and
// differ by their "active" field.
void AddSubtree(const SceneObject& object, JsonWriter& out) {
  out.Element(SceneDump::Describe(object));
  for (const auto& child : object.children()) AddSubtree(*child, out);
}

// Without preferences the result is an empty object, so the key is still there for a reader.
std::string PrefsJson(const Prefs* prefs) {
  auto out = JsonWriter::Object();
  if (prefs)
    for (const auto& e : prefs->Entries()) {
      if (e.kind == Prefs::Kind::Integer)
        out.Field(e.key, e.integer);
      else
        out.Field(e.key, e.text);
    }
  return out.Close();
}

}  // namespace

// Looks only at direct children of the roots, in order; a canvas deeper down is not found, and
// callers must handle null.
Canvas* SceneDump::MainCanvas(Engine& engine) {
  for (SceneObject* root : engine.roots())
    for (const auto& top : root->children())
      if (auto* canvas = top->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

std::string SceneDump::Describe(const SceneObject& object) {
  const RectTransform& rect = object.rect();
  Affine world = rect.LocalToWorld();
  Vec2 center = world.Apply(rect.rect().center());
  Vec2 size = rect.rect().size();
  // Lengths of the turned axes, so a rotated object reports its own width and height and not those
  // of an upright box around it.
  float scaleX = std::hypot(world.a, world.b), scaleY = std::hypot(world.c, world.d);
  double rotation = std::atan2(world.b, world.a) * 180.0 / 3.14159265358979;
  // atan2 gives -180 to 180, so -90 becomes 270. A tiny turn such as -0.00001 becomes 359.99999,
  // which Tidy would round to 360; the next line makes it 0.
  if (rotation < 0) rotation += 360;
  if (Tidy(rotation) >= 360) rotation = 0;

  auto entry = JsonWriter::Object();
  entry.Field("path", object.Path())
      .Field("active", object.activeInHierarchy())
      .Field("center", {Tidy(center.x), Tidy(center.y)})
      .Field("size", {Tidy(size.x * scaleX), Tidy(size.y * scaleY)})
      .Field("rotation", Tidy(rotation));
  if (auto* label = object.GetComponent<Text>()) entry.Field("text", label->text);
  if (auto* graphic = object.GetComponent<Graphic>()) {
    const Color& c = graphic->color;
    entry.Field("tint", {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)});
  }
  if (auto* image = object.GetComponent<Image>()) {
    entry.Field("fill", Tidy(image->fillAmount));
    // A downloaded picture, by its size: enough to tell an icon from its placeholder.
    if (image->picture) entry.Field("picture", {image->picture->width(), image->picture->height()});
  }
  return entry.Close();
}

std::string SceneDump::Build(Engine& engine) {
  auto doc = JsonWriter::Object();
  doc.Field("time", Tidy(engine.time().unscaledTime())).Field("frame", engine.time().frameCount());
  Canvas* canvas = MainCanvas(engine);
  Vec2 size = canvas ? canvas->size() : engine.screenSize();
  doc.Field("canvas", {Tidy(size.x), Tidy(size.y)});
  // Positions count from the screen's corner; the canvas starts at its bottom-left inset.
  const Rect screen = canvas ? canvas->screenRect() : Rect{{0, 0}, size};
  // The sign flips because the rectangle is seen from the canvas: a minimum of (-20, -10) puts the
  // canvas at (20, 10) on the screen.
  doc.Field("screen", {Tidy(screen.size().x), Tidy(screen.size().y)})
      .Field("canvasAt", {Tidy(-screen.min.x), Tidy(-screen.min.y)});
  auto objects = JsonWriter::Array();
  for (SceneObject* root : engine.roots())
    for (const auto& top : root->children()) AddSubtree(*top, objects);
  doc.Written("objects", objects.Close()).Written("prefs", PrefsJson(engine.prefs()));
  return doc.Close();
}

}  // namespace engine
