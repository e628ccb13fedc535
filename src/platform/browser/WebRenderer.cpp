#include "platform/browser/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawGeometry.h"
#include "platform/browser/WebSprites.h"
#include "platform/browser/WebTexts.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The unit square (y down, as pictures are) onto the rectangle [min, max] of a frame whose y is up.
Affine UnitOnto(Vec2 min, Vec2 max) {
  return {max.x - min.x, 0, 0, min.y - max.y, min.x, max.y};
}

}  // namespace

void WebRenderer::Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, CanvasList& out) {
  RectTransform::ReadPass still;  // drawing moves nothing
  out_ = &out;
  applied_ = {};
  for (SceneObject* root : roots) {
    if (!root->activeInHierarchy()) continue;
    for (size_t i = 0; i < root->children().size(); ++i) {
      SceneObject& top = *root->children()[i];
      auto* canvas = top.GetComponent<Canvas>();
      float scale = canvas ? canvas->scaleFactor() : 1.f;
      // Canvas units, y up, onto pixels, y down.
      Affine toPixels{scale, 0, 0, -scale, 0, screenPixels.y};
      DrawTree(top, toPixels, scale, {});
    }
  }
  ApplyClip({});
  out_ = nullptr;
}

void WebRenderer::DrawTree(SceneObject& object, const Affine& parentToPixels, float pixelsPerUnit,
                           Clip clip) {
  if (!object.activeInHierarchy()) return;
  Affine toPixels = parentToPixels * object.rect().LocalToParent();
  ApplyClip(clip);
  for (const auto& component : object.components()) {
    if (auto* image = dynamic_cast<const Image*>(component.get()))
      DrawImage(*image, toPixels);
    else if (auto* label = dynamic_cast<const Text*>(component.get()))
      DrawLabel(*label, toPixels, pixelsPerUnit);
  }
  if (object.children().empty()) return;
  if (object.GetComponent<RectMask>()) {
    clip = Narrow(clip, object, toPixels);
    if (clip.empty()) return;  // nothing of the children shows
  }
  for (size_t i = 0; i < object.children().size(); ++i)
    DrawTree(*object.children()[i], toPixels, pixelsPerUnit, clip);
}

WebRenderer::Clip WebRenderer::Narrow(const Clip& clip, const SceneObject& mask,
                                      const Affine& toPixels) const {
  Rect r = mask.rect().rect();
  Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  Clip own{true, 1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 c : corners) {
    Vec2 p = toPixels.Apply(c);
    own.x0 = std::min(own.x0, p.x), own.y0 = std::min(own.y0, p.y);
    own.x1 = std::max(own.x1, p.x), own.y1 = std::max(own.y1, p.y);
  }
  // Whole pixels, as the desktop's clip rectangles are.
  own.x0 = std::round(own.x0), own.y0 = std::round(own.y0);
  own.x1 = std::round(own.x1), own.y1 = std::round(own.y1);
  if (!clip.on) return own;
  return {true, std::max(clip.x0, own.x0), std::max(clip.y0, own.y0), std::min(clip.x1, own.x1),
          std::min(clip.y1, own.y1)};
}

void WebRenderer::ApplyClip(const Clip& clip) {
  if (clip == applied_) return;
  applied_ = clip;
  if (clip.on)
    out_->Clip(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
  else
    out_->NoClip();
}

void WebRenderer::Patch(const WebSprite* sprite, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1,
                        Color color, const Affine& toPixels) {
  if (max.x <= min.x || max.y <= min.y) return;
  Affine unit = toPixels * UnitOnto(min, max);
  if (!sprite) {
    out_->Rect(unit, color);
    return;
  }
  float sx = uv0.x * sprite->width, sy = uv0.y * sprite->height;
  float sw = (uv1.x - uv0.x) * sprite->width, sh = (uv1.y - uv0.y) * sprite->height;
  if (sw <= 0 || sh <= 0) return;
  out_->Picture(sprite->id, unit, sx, sy, sw, sh, color);
}

void WebRenderer::DrawImage(const Image& image, const Affine& toPixels) {
  if (image.color.a <= 0) return;
  const WebSprite* sprite = image.picture          ? sprites_.Get(image.picture)
                            : image.sprite.empty() ? nullptr
                                                   : sprites_.Get(image.sprite);
  switch (image.fillMethod) {
    case Image::Fill::Radial360:
      DrawRadial(image, sprite, toPixels);
      return;
    case Image::Fill::Horizontal:
      DrawSimple(image, sprite, toPixels);
      return;
    case Image::Fill::None:
      if (sprite && sprite->sliced())
        DrawSliced(image, *sprite, toPixels);
      else
        DrawSimple(image, sprite, toPixels);
      return;
  }
}

void WebRenderer::DrawSimple(const Image& image, const WebSprite* sprite, const Affine& toPixels) {
  Rect r = image.rect().rect();
  if (sprite && image.preserveAspect)
    r = KeepAspect(r, image.rect().pivot, sprite->width, sprite->height);
  float fill = image.fillMethod == Image::Fill::Horizontal ? Clamp01(image.fillAmount) : 1.f;
  if (fill <= 0) return;
  Patch(sprite, r.min, {Lerp(r.min.x, r.max.x, fill), r.max.y}, {0, 0}, {fill, 1}, image.color,
        toPixels);
}

void WebRenderer::DrawSliced(const Image& image, const WebSprite& sprite, const Affine& toPixels) {
  Rect r = image.rect().rect();
  const float* b = sprite.border;  // left, bottom, right, top
  float xs[4], ys[4];
  SliceEdges(b, r, xs, ys);
  float us[4] = {0, b[0] / sprite.width, 1 - b[2] / sprite.width, 1};
  float vs[4] = {1, 1 - b[1] / sprite.height, b[3] / sprite.height, 0};  // v down
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      Patch(&sprite, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1]},
            {us[col + 1], vs[row]}, image.color, toPixels);
}

// A fan from the centre, starting at the bottom, through every corner the sweep
// passes: the picture is drawn clipped to it.
void WebRenderer::DrawRadial(const Image& image, const WebSprite* sprite, const Affine& toPixels) {
  float fill = Clamp01(image.fillAmount);
  if (fill <= 0) return;
  Rect r = image.rect().rect();
  if (sprite && image.preserveAspect)
    r = KeepAspect(r, image.rect().pivot, sprite->width, sprite->height);
  auto corner = [&](Vec2 unit) {
    return toPixels.Apply({Lerp(r.min.x, r.max.x, unit.x), Lerp(r.min.y, r.max.y, unit.y)});
  };
  fan_.clear();
  RadialFan(fill, image.fillClockwise, [&](Vec2 unit) { fan_.push_back(corner(unit)); });
  out_->ShapeBegin(fan_);
  Patch(sprite, r.min, r.max, {0, 0}, {1, 1}, image.color, toPixels);
  out_->ShapeEnd();
}

void WebRenderer::DrawLabel(const Text& label, const Affine& toPixels, float pixelsPerUnit) {
  if (label.color.a <= 0 || pixelsPerUnit <= 0) return;
  Rect r = label.rect().rect();
  const WebTextBox* box = texts_.Get(label, pixelsPerUnit, r.size().x);
  if (!box) return;
  Vec2 size{box->width / pixelsPerUnit, box->height / pixelsPerUnit};
  const auto [left, top] = LabelTopLeft(label, r, size);
  Affine m = toPixels;
  SnapToPixels(m, {left, top}, pixelsPerUnit);
  // The box's pixels, y down from its top-left corner, onto the screen.
  Affine boxToLocal{1 / pixelsPerUnit, 0, 0, -1 / pixelsPerUnit, left, top};
  out_->Label(box->id, m * boxToLocal, label.color, box->outlinePixels, label.outlineColor);
}

}  // namespace engine
