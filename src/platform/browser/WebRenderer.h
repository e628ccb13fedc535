#pragma once
#include <vector>

#include "platform/browser/CanvasList.h"
#include "engine/core/Math.h"

namespace engine {

class Image;
class SceneObject;
class Text;
class WebSprites;
class WebTexts;
struct WebSprite;

// Draws the active interface trees as the desktop does, in drawing order:
// parents before their children, siblings in order, each canvas scaled onto
// the screen, masks clipping their children; into a CanvasList for the page.
class WebRenderer {
 public:
  WebRenderer(WebSprites& sprites, WebTexts& texts) : sprites_(sprites), texts_(texts) {}

  void Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, CanvasList& out);

 private:
  struct Clip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
    bool empty() const { return on && (x1 <= x0 || y1 <= y0); }
    bool operator==(const Clip&) const = default;
  };

  void DrawTree(SceneObject& object, const Affine& parentToPixels, float pixelsPerUnit, Clip clip);
  void DrawImage(const Image& image, const Affine& toPixels);
  void DrawSimple(const Image& image, const WebSprite* sprite, const Affine& toPixels);
  void DrawSliced(const Image& image, const WebSprite& sprite, const Affine& toPixels);
  void DrawRadial(const Image& image, const WebSprite* sprite, const Affine& toPixels);
  void DrawLabel(const Text& label, const Affine& toPixels, float pixelsPerUnit);
  // The part [min, max] of the object's frame, with the picture's part [uv0, uv1] (v down).
  void Patch(const WebSprite* sprite, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, Color color,
             const Affine& toPixels);
  Clip Narrow(const Clip& clip, const SceneObject& mask, const Affine& toPixels) const;
  void ApplyClip(const Clip& clip);

  WebSprites& sprites_;
  WebTexts& texts_;
  CanvasList* out_ = nullptr;
  Clip applied_;
  std::vector<Vec2> fan_;
};

}  // namespace engine
