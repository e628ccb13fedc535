#pragma once
// The one walk of the active interface trees every platform draws with: parents before their
// children, siblings in order, each canvas scaled onto the screen, masks clipping their
// children. Where each picture, patch and label lands is worked out here; how it becomes
// pixels is the platform's `Painter`:
//
//   using Picture = ...;  // what the platform keeps of a picture: width, height, border[4],
//                         // sliced()
//   using Label = ...;    // a label as the platform made it: width, height (pixels)
//   const Picture* PictureOf(const Image&);     // nullptr: a plain rectangle in the colour
//   const Label* LabelOf(const Text&, float pixelsPerUnit, float boxWidth, float boxHeight);
//                                                                       // nullptr: none
//   void SetClip(const PixelClip&);             // for what follows
//   // The whole picture in `r` as one prepared copy; false: drawn by patches or fans instead.
//   bool DrawWhole(const Image&, const Picture&, Rect r, const Affine& toPixels);
//   void DrawPatch(const Image&, const Picture*, const Patch&, const Affine& toPixels);
//   void DrawSliced(const Image&, const Picture&, Rect r, const Patch* patches, int count,
//                   const Affine& toPixels);
//   // The part of `r` inside the fan of `points` (in the unit square of `r`, the centre first).
//   void DrawFan(const Image&, const Picture*, Rect r, const Vec2* points, int count,
//                const Affine& toPixels);
//   // `at`: the label's top-left corner in its object's frame; `snapped`: `toPixels` puts it
//   // on a pixel corner, upright and at the canvas's scale.
//   void DrawLabel(const Text&, const Label&, const Affine& toPixels, Vec2 at, bool snapped,
//                  float pixelsPerUnit);
//   size_t GroupBegin();          // a flat group's layers follow...
//   void GroupEnd(size_t begun);  // ...up to here
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// A clip rectangle in whole screen pixels.
struct PixelClip {
  bool on = false;
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return on && (w <= 0 || h <= 0); }
  bool operator==(const PixelClip&) const = default;
};

// A part of an object's frame [min, max] showing the part [uv0, uv1] of its picture, v down.
struct Patch {
  Vec2 min, max;
  Vec2 uv0, uv1;
};

// A turn too small to move any pixel counts as none: the straight copy is exact and cheap.
inline Affine Straightened(Affine m) {
  const float scale = std::max(std::fabs(m.a) + std::fabs(m.b), std::fabs(m.c) + std::fabs(m.d));
  if (std::fabs(m.b) <= 1e-5f * scale && std::fabs(m.c) <= 1e-5f * scale) m.b = m.c = 0;
  return m;
}

// Each top object of the active roots, in drawing order, with its canvas's pixels per unit.
template <typename Visit>
void ForEachCanvas(const std::vector<SceneObject*>& roots, Visit visit) {
  for (SceneObject* root : roots) {
    if (!root->activeInHierarchy()) continue;
    for (size_t i = 0; i < root->children().size(); ++i) {
      SceneObject& top = *root->children()[i];
      const Canvas* canvas = top.has(DrawRole::Canvas) ? top.GetComponent<Canvas>() : nullptr;
      visit(top, canvas ? canvas->scaleFactor() : 1.f);
    }
  }
}

template <class Painter>
class TreeWalk {
 public:
  explicit TreeWalk(Painter& painter) : painter_(painter) { fan_.reserve(8); }

  void Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels) {
    RectTransform::ReadPass still;  // drawing moves nothing
    ForEachCanvas(roots, [&](SceneObject& top, float scale) {
      // Canvas units, y up, onto pixels, y down.
      DrawTree(top, {scale, 0, 0, -scale, 0, screenPixels.y}, scale, {});
    });
  }

 private:
  using Picture = typename Painter::Picture;

  void DrawTree(const SceneObject& object, const Affine& parentToPixels, float pixelsPerUnit,
                PixelClip clip, bool panel = false) {
    if (!object.activeInHierarchy()) return;
    Affine toPixels = Straightened(parentToPixels * object.rect().LocalToParent());
    const bool flat = object.has(DrawRole::Flat) && !object.children().empty();
    // A panel (an object right on its canvas) has its top-left corner on a pixel's while
    // upright: wherever it glides, all it holds keeps its pixels to one another, so each picture
    // stays a copy of its prepared one and the frame's start one picture moved. At rest on whole
    // pixels nothing moves.
    if (panel && toPixels.b == 0 && toPixels.c == 0) {
      const Rect r = object.rect().rect();
      const Vec2 corner = toPixels.Apply({r.min.x, r.max.y});
      toPixels.tx += std::round(corner.x) - corner.x;
      toPixels.ty += std::round(corner.y) - corner.y;
    }
    const size_t begun = flat ? painter_.GroupBegin() : 0;
    DrawObject(object, toPixels, pixelsPerUnit, clip);
    if (flat) painter_.GroupEnd(begun);
  }

  void DrawObject(const SceneObject& object, const Affine& toPixels, float pixelsPerUnit,
                  PixelClip clip) {
    painter_.SetClip(clip);
    for (const SceneObject::Drawn& part : object.drawn()) {
      if (part.role == DrawRole::Picture)
        DrawImage(static_cast<const Image&>(*part.component), toPixels);
      else
        DrawLabel(static_cast<const Text&>(*part.component), toPixels, pixelsPerUnit);
    }
    if (object.children().empty()) return;
    if (object.has(DrawRole::Mask)) {
      clip = Narrow(clip, object, toPixels);
      if (clip.empty()) return;  // nothing of the children shows
    }
    const bool panels = object.has(DrawRole::Canvas);
    for (size_t i = 0; i < object.children().size(); ++i)
      DrawTree(*object.children()[i], toPixels, pixelsPerUnit, clip, panels);
  }

  // The mask's rectangle on screen, on whole pixels, inside the clip it is drawn in.
  static PixelClip Narrow(const PixelClip& clip, const SceneObject& mask, const Affine& toPixels) {
    const Rect r = mask.rect().rect();
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : corners) {
      const Vec2 p = toPixels.Apply(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
    int left = RoundToInt(x0), top = RoundToInt(y0);
    int right = RoundToInt(x1), bottom = RoundToInt(y1);
    if (clip.on) {
      left = std::max(left, clip.x), top = std::max(top, clip.y);
      right = std::min(right, clip.x + clip.w), bottom = std::min(bottom, clip.y + clip.h);
    }
    if (right <= left || bottom <= top) return {true, 0, 0, 0, 0};
    return {true, left, top, right - left, bottom - top};
  }

  void DrawImage(const Image& image, const Affine& toPixels) {
    if (image.color.a <= 0) return;
    const Picture* picture = painter_.PictureOf(image);
    const Rect r = image.rect().rect();
    // A picture that keeps its aspect is fitted inside its rectangle; a sliced one drawn whole
    // or by slices fills it.
    const Rect fitted = picture && image.preserveAspect
                            ? KeepAspect(r, image.rect().pivot, picture->width, picture->height)
                            : r;
    const bool whole = image.fillMethod == Image::Fill::None ||
                       (image.fillMethod == Image::Fill::Horizontal && image.fillAmount >= 1);
    if (picture && whole &&
        painter_.DrawWhole(image, *picture, picture->sliced() ? r : fitted, toPixels))
      return;
    switch (image.fillMethod) {
      case Image::Fill::Radial360:
        DrawRadial(image, picture, fitted, toPixels);
        return;
      case Image::Fill::Horizontal:
        DrawSimple(image, picture, fitted, toPixels);
        return;
      case Image::Fill::None:
        if (picture && picture->sliced())
          DrawSliced(image, *picture, r, toPixels);
        else
          DrawSimple(image, picture, fitted, toPixels);
        return;
    }
  }

  void DrawSimple(const Image& image, const Picture* picture, Rect r, const Affine& toPixels) {
    const float fill =
        image.fillMethod == Image::Fill::Horizontal ? Clamp01(image.fillAmount) : 1.f;
    if (fill <= 0) return;
    const Patch patch{r.min, {Lerp(r.min.x, r.max.x, fill), r.max.y}, {0, 0}, {fill, 1}};
    painter_.DrawPatch(image, picture, patch, toPixels);
  }

  // Nine patches: the corners keep their size, the edges and the middle stretch.
  void DrawSliced(const Image& image, const Picture& picture, Rect r, const Affine& toPixels) {
    const float* b = picture.border;  // left, bottom, right, top
    float xs[4], ys[4];
    SliceEdges(b, r, xs, ys);
    const float us[4] = {0, b[0] / picture.width, 1 - b[2] / picture.width, 1};
    const float vs[4] = {1, 1 - b[1] / picture.height, b[3] / picture.height, 0};  // v down
    Patch patches[9];
    int count = 0;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
        patches[count++] = {{xs[col], ys[row]},
                            {xs[col + 1], ys[row + 1]},
                            {us[col], vs[row + 1]},
                            {us[col + 1], vs[row]}};
      }
    painter_.DrawSliced(image, picture, r, patches, count, toPixels);
  }

  // A fan from the centre, starting at the bottom, through every corner the sweep passes.
  void DrawRadial(const Image& image, const Picture* picture, Rect r, const Affine& toPixels) {
    const float fill = Clamp01(image.fillAmount);
    if (fill <= 0) return;
    fan_.clear();
    RadialFan(fill, image.fillClockwise, [&](Vec2 unit) { fan_.push_back(unit); });
    painter_.DrawFan(image, picture, r, fan_.data(), static_cast<int>(fan_.size()), toPixels);
  }

  void DrawLabel(const Text& label, const Affine& toPixels, float pixelsPerUnit) {
    if (label.color.a <= 0 || pixelsPerUnit <= 0) return;
    const Rect r = label.rect().rect();
    const auto* made = painter_.LabelOf(label, pixelsPerUnit, r.size().x, r.size().y);
    if (!made) return;
    const Vec2 size{made->width / pixelsPerUnit, made->height / pixelsPerUnit};
    const Vec2 at = LabelTopLeft(label, r, size);
    Affine m = toPixels;
    const bool snapped = SnapToPixels(m, at, pixelsPerUnit);
    painter_.DrawLabel(label, *made, m, at, snapped, pixelsPerUnit);
  }

  Painter& painter_;
  std::vector<Vec2> fan_;
};

}  // namespace engine
