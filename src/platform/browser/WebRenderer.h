#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TreeWalk.h"
#include "platform/browser/CanvasList.h"

namespace engine {

class Image;
class SceneObject;
class Text;
class WebSprites;
class WebTexts;
struct WebSprite;
struct WebTextBox;

// The browser's drawing of the tree walk: each picture, patch and label as a command of a
// CanvasList, which the page's canvas code plays back.
class WebRenderer {
 public:
  WebRenderer(WebSprites& sprites, WebTexts& texts) : sprites_(sprites), texts_(texts) {}

  void Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, CanvasList& out);

 private:
  friend class TreeWalk<WebRenderer>;
  using Picture = WebSprite;
  using Label = WebTextBox;

  // What the walk hands over.
  const WebSprite* PictureOf(const Image& image);
  const WebTextBox* LabelOf(const Text& label, float pixelsPerUnit, float boxWidth,
                            float boxHeight);
  void SetClip(const PixelClip& clip);
  bool DrawWhole(const Image&, const WebSprite&, Rect, const Affine&) { return false; }
  void DrawPatch(const Image& image, const WebSprite* sprite, const Patch& patch,
                 const Affine& toPixels);
  void DrawSliced(const Image& image, const WebSprite& sprite, Rect r, const Patch* patches,
                  int count, const Affine& toPixels);
  void DrawFan(const Image& image, const WebSprite* sprite, Rect r, const Vec2* points, int count,
               const Affine& toPixels);
  void DrawLabel(const Text& label, const WebTextBox& box, const Affine& toPixels, Vec2 at,
                 bool snapped, float pixelsPerUnit);
  // The canvas draws every layer as it comes.
  size_t GroupBegin() const { return 0; }
  void GroupEnd(size_t) {}

  WebSprites& sprites_;
  WebTexts& texts_;
  TreeWalk<WebRenderer> walk_{*this};
  CanvasList* out_ = nullptr;
  PixelClip applied_;
  std::vector<Vec2> fan_;
};

}  // namespace engine
