#include "platform/browser/WebRenderer.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/browser/WebSprites.h"
#include "platform/browser/WebTexts.h"

namespace engine {
namespace {

// The unit square (y down, as pictures are) onto the rectangle [min, max] of a frame whose y is up.
Affine UnitOnto(Vec2 min, Vec2 max) {
  return {max.x - min.x, 0, 0, min.y - max.y, min.x, max.y};
}

}  // namespace

void WebRenderer::Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, CanvasList& out) {
  out_ = &out;
  applied_ = {};
  walk_.Draw(roots, screenPixels);
  SetClip({});
  out_ = nullptr;
}

const WebSprite* WebRenderer::PictureOf(const Image& image) {
  // A downloaded picture let go is drawn as the image's own sprite until it is made again.
  return image.picture && image.picture->Show() ? sprites_.Get(image.picture)
         : image.sprite.empty()                 ? nullptr
                                                : sprites_.Get(image.sprite);
}

const WebTextBox* WebRenderer::LabelOf(const Text& label, float pixelsPerUnit, float boxWidth,
                                       float boxHeight) {
  return texts_.Get(label, pixelsPerUnit, boxWidth, boxHeight);
}

void WebRenderer::SetClip(const PixelClip& clip) {
  if (clip == applied_) return;
  applied_ = clip;
  if (clip.on)
    out_->Clip(static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
               static_cast<float>(clip.h));
  else
    out_->NoClip();
}

void WebRenderer::DrawPatch(const Image& image, const WebSprite* sprite, const Patch& patch,
                            const Affine& toPixels) {
  const Affine unit = toPixels * UnitOnto(patch.min, patch.max);
  if (!sprite) {
    out_->Rect(unit, image.color);
    return;
  }
  const float sx = patch.uv0.x * sprite->width, sy = patch.uv0.y * sprite->height;
  const float sw = (patch.uv1.x - patch.uv0.x) * sprite->width,
              sh = (patch.uv1.y - patch.uv0.y) * sprite->height;
  if (sw <= 0 || sh <= 0) return;
  out_->Picture(sprite->id, unit, sx, sy, sw, sh, image.color);
}

void WebRenderer::DrawSliced(const Image& image, const WebSprite& sprite, Rect,
                             const Patch* patches, int count, const Affine& toPixels) {
  for (int i = 0; i < count; ++i) DrawPatch(image, &sprite, patches[i], toPixels);
}

// The picture drawn clipped to the fan.
void WebRenderer::DrawFan(const Image& image, const WebSprite* sprite, Rect r, const Vec2* points,
                          int count, const Affine& toPixels) {
  fan_.clear();
  for (int i = 0; i < count; ++i)
    fan_.push_back(
        toPixels.Apply({Lerp(r.min.x, r.max.x, points[i].x), Lerp(r.min.y, r.max.y, points[i].y)}));
  out_->ShapeBegin(fan_);
  DrawPatch(image, sprite, {r.min, r.max, {0, 0}, {1, 1}}, toPixels);
  out_->ShapeEnd();
}

void WebRenderer::DrawLabel(const Text& label, const WebTextBox& box, const Affine& toPixels,
                            Vec2 at, bool, float pixelsPerUnit) {
  // The box's pixels, y down from its top-left corner, onto the screen.
  const Affine boxToLocal{1 / pixelsPerUnit, 0, 0, -1 / pixelsPerUnit, at.x, at.y};
  out_->Label(box.id, toPixels * boxToLocal, label.color, box.outlinePixels, label.outlineColor);
}

}  // namespace engine
