/*
 * Turns a tree of scene objects into a DrawList of copies, fills and triangles in pixels. Draw
 * sets the target list for the length of the walk, and the drawing methods append to it. DrawWhole
 * and DrawGlyphs record a prepared picture that is copied as it is; the other routes queue corners
 * in corners_ and indices_, which Flush or FlushGeometry sends out and empties. applied_ and
 * blend_ carry the current clip and blend mode between methods, so blend_ has to be set before a
 * flush.
 */
#include "platform/desktop/TreeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/desktop/PictureCache.h"
#include "platform/desktop/SpriteCache.h"
#include "platform/desktop/TextCache.h"

namespace engine {
namespace {

Uint8 ToByte(float v) {
  return static_cast<Uint8>(RoundToInt(Clamp01(v) * 255.f));
}
SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
// Tints compare as one number in picture keys: opaque red is 0xFF0000FF. Colours that round to the
// same bytes share a key, and so a prepared picture.
uint32_t Packed(SDL_Color c) {
  return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}
int Px(float v) {
  return RoundToInt(v);
}

SDL_Rect ToSdl(const PixelClip& clip) {
  return {clip.x, clip.y, clip.w, clip.h};
}

}  // namespace

// pictures may be null; DrawWhole and DrawGlyphs then return false and GroupEnd does nothing,
// which leaves the texture routes. The sizes reserved are starting capacities, not limits.
TreeRenderer::TreeRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts,
                           PictureCache* pictures)
    : renderer_(renderer), sprites_(sprites), texts_(texts), pictures_(pictures) {
  corners_.reserve(64);
  indices_.reserve(128);
  vertices_.reserve(64);
  scratch_.reserve(8);
}

void TreeRenderer::Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, DrawList& out) {
  out_ = &out;
  // Scratch textures are handed out from the first again, and turned sliced images are painted
  // onto them during the walk. The list from one Draw therefore has to be executed before the next
  // Draw.
  scratchUsed_ = 0;
  applied_ = {};
  walk_.Draw(roots, screenPixels);
  out_ = nullptr;
}

namespace {

// The named pictures of the images shown in this tree.
void SpritesShown(const SceneObject& object, std::vector<std::string>& names) {
  if (!object.activeInHierarchy()) return;
  for (const SceneObject::Drawn& part : object.drawn()) {
    if (part.role != DrawRole::Picture) continue;
    const auto& image = static_cast<const Image&>(*part.component);
    if (!(image.picture && image.picture->held()) && !image.sprite.empty() && image.color.a > 0)
      names.push_back(image.sprite);
  }
  for (const auto& child : object.children()) SpritesShown(*child, names);
}

}  // namespace

void TreeRenderer::Prefetch(const std::vector<SceneObject*>& roots) {
  std::vector<std::string> names;
  ForEachCanvas(roots, [&](SceneObject& top, float) { SpritesShown(top, names); });
  sprites_.Prefetch(names);
  ForEachCanvas(roots, [&](SceneObject& top, float scale) { MakeLabels(top, scale); });
}

// As DrawLabel asks for them, so the frame finds them made.
void TreeRenderer::MakeLabels(const SceneObject& object, float pixelsPerUnit) {
  if (!object.activeInHierarchy()) return;
  for (const SceneObject::Drawn& part : object.drawn()) {
    if (part.role != DrawRole::Label) continue;
    const auto& label = static_cast<const Text&>(*part.component);
    // Scale and box size are part of what the text cache is asked for, so other values here could
    // make a picture the frame cannot use.
    if (label.color.a > 0 && pixelsPerUnit > 0)
      texts_.Get(label, pixelsPerUnit, label.rect().rect().size().x, label.rect().rect().size().y);
  }
  for (const auto& child : object.children()) MakeLabels(*child, pixelsPerUnit);
}

// Stamps the current clip on the op, replacing whatever clip fields the caller filled in.
// Triangles do not pass through here and set their clip themselves.
void TreeRenderer::Record(DrawOp op) {
  op.clipped = applied_.on;
  if (applied_.on) op.clip = ToSdl(applied_);
  // A fill without see-through needs no blending.
  if (!op.texture && op.kind == DrawOp::Kind::Fill && op.color.a == 255)
    op.blend = SDL_BLENDMODE_NONE;
  out_->Add(op);
}

void TreeRenderer::GroupEnd(size_t first) {
  if (pictures_ && pictures_->inMemory()) Flatten(first);
}

// Replaces a group's stacked copies by one copy of a picture that holds them merged. An early
// return leaves the ops as they were recorded.
void TreeRenderer::Flatten(size_t first) {
  const size_t count = out_->size() - first;
  if (count < 2 || count > FlatKey::kMaxLayers) return;
  const DrawOp& bottom = (*out_)[first];
  SDL_Rect box{};
  for (size_t i = first; i < out_->size(); ++i) {
    const DrawOp& op = (*out_)[i];
    const bool sameClip =
        op.clipped == bottom.clipped &&
        (!op.clipped || (op.clip.x == bottom.clip.x && op.clip.y == bottom.clip.y &&
                         op.clip.w == bottom.clip.w && op.clip.h == bottom.clip.h));
    if (!op.pixels || op.kind != DrawOp::Kind::Copy || !sameClip) return;
    const SDL_Rect placed{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                          op.pixels->w, op.pixels->h};
    if (i == first)
      box = placed;
    else
      SDL_UnionRect(&box, &placed, &box);
  }
  if (box.w > INT16_MAX || box.h > INT16_MAX) return;  // offsets in the key are 16-bit
  FlatKey key;
  key.count = static_cast<int>(count);
  key.width = box.w;
  key.height = box.h;
  for (size_t i = 0; i < count; ++i) {
    const DrawOp& op = (*out_)[first + i];
    // Offsets are from the box's corner: layers at (10, 10) and (15, 20) in a box starting at (10,
    // 10) get (0, 0) and (5, 10).
    key.layers[i] = {op.pixels, static_cast<int16_t>(static_cast<int>(op.target.x) - box.x),
                     static_cast<int16_t>(static_cast<int>(op.target.y) - box.y),
                     op.blend == SDL_BLENDMODE_NONE};
  }
  const PreparedPicture* flat = pictures_->Flat(key);
  if (!flat) return;
  // bottom refers into the list, so its clip is copied out before Truncate removes it. Record
  // stamps applied_, which may have moved on since the layers were drawn, so their clip stands in
  // for one call.
  const PixelClip layersClip{bottom.clipped, bottom.clip.x, bottom.clip.y, bottom.clip.w,
                            bottom.clip.h};
  const PixelClip clip = applied_;
  out_->Truncate(first);
  applied_ = layersClip;
  RecordPicture(*flat, box.x, box.y);
  applied_ = clip;
}

const Sprite* TreeRenderer::PictureOf(const Image& image) {
  // A downloaded picture let go is drawn as the image's own sprite until it is made again.
  return image.picture && image.picture->Show() ? sprites_.Get(image.picture)
         : image.sprite.empty()                 ? nullptr
                                                : sprites_.Get(image.sprite);
}

// Leaves the mode in blend_ for the flush that follows. Blending is dropped when nothing beneath
// can show: an opaque sprite, full alpha and no turn.
void TreeRenderer::BlendFor(const Image& image, const Sprite* sprite, const Affine& toPixels) {
  const bool straight = toPixels.b == 0 && toPixels.c == 0;
  blend_ = sprite && sprite->opaque && straight && image.color.a >= 1 ? SDL_BLENDMODE_NONE
                                                                      : SDL_BLENDMODE_BLEND;
}

// The picture made once at its size, tint, slicing and turn, drawn as a plain copy.
bool TreeRenderer::DrawWhole(const Image& image, const Sprite& sprite, Rect r, const Affine& m) {
  if (!pictures_) return false;
  const bool orthogonal = std::fabs(m.a * m.c + m.b * m.d) < 1e-3f;
  if (!orthogonal) return false;
  PictureKey key;
  key.sprite = &sprite;
  key.serial = sprite.serial;
  key.tint = Packed(ToSdl(image.color));
  float xs[4], ys[4];
  if (sprite.sliced()) SliceEdges(sprite.border, r, xs, ys);
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
    // Upright, on whole pixels. The picture is made as if its corner fell on a pixel's, so
    // neither its size nor where its slices meet depends on where it stands: a picture gliding
    // between pixels is one prepared picture, copied.
    const float sx = m.a, sy = -m.d;
    const int x0 = Px(m.a * r.min.x + m.tx), y0 = Px(m.d * r.max.y + m.ty);
    key.width = Px(r.size().x * sx), key.height = Px(r.size().y * sy);
    if (sprite.sliced()) {
      // The far cuts are what remains after the rounded inner edge. At scale 1.3, a width of 101
      // gives 131 and an inner edge at 89 gives 116, so the right cut is 15, where its own 12
      // units would have rounded to 16.
      key.cuts[0] = static_cast<int16_t>(Px((xs[1] - xs[0]) * sx));
      key.cuts[1] = static_cast<int16_t>(key.height - Px((ys[3] - ys[1]) * sy));
      key.cuts[2] = static_cast<int16_t>(key.width - Px((xs[2] - xs[0]) * sx));
      key.cuts[3] = static_cast<int16_t>(Px((ys[3] - ys[2]) * sy));
    }
    op.target = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(key.width),
                 static_cast<float>(key.height)};
  } else {
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    key.width = Px(r.size().x * sx), key.height = Px(r.size().y * sy);
    if (sprite.sliced()) {
      key.cuts[0] = static_cast<int16_t>(Px((xs[1] - xs[0]) * sx));
      key.cuts[1] = static_cast<int16_t>(Px((ys[1] - ys[0]) * sy));
      key.cuts[2] = static_cast<int16_t>(Px((xs[3] - xs[2]) * sx));
      key.cuts[3] = static_cast<int16_t>(Px((ys[3] - ys[2]) * sy));
    }
    // SDL mirrors before turning, so the turn is read off the axis the mirroring reversed.
    key.mirrored = m.a * m.d - m.b * m.c > 0;
    const float xAxisX = key.mirrored ? -m.a : m.a, xAxisY = key.mirrored ? -m.b : m.b;
    key.angle = static_cast<float>(std::atan2(xAxisY, xAxisX) * 180.0 / 3.14159265358979);
  }
  const PreparedPicture* picture = pictures_->Get(key);
  if (!picture) return false;
  // A turned picture can differ in size from the image's own rectangle, so it is placed by its
  // centre: 120 pixels wide around x = 200 starts at 140.
  if (key.angle != 0 || key.mirrored) {
    Vec2 c = m.Apply(r.center());
    RecordPicture(*picture, Px(c.x - picture->width / 2.f), Px(c.y - picture->height / 2.f));
  } else {
    RecordPicture(*picture, static_cast<int>(op.target.x), static_cast<int>(op.target.y));
  }
  return true;
}

// The tint is already in the prepared pixels, so the op is given no colour. pixels and runs are
// borrowed from the picture, which has to live until the list is executed.
void TreeRenderer::RecordPicture(const PreparedPicture& picture, int x, int y) {
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  op.texture = picture.texture;
  op.pixels = picture.pixels;
  op.runs = &picture.runs;
  op.blend = picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  op.source = {0, 0, picture.width, picture.height};
  op.target = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(picture.width),
               static_cast<float>(picture.height)};
  Record(op);
}

const PreparedPicture* TreeRenderer::Tinted(const Sprite& glyphs, Color color) {
  PictureKey key;
  key.sprite = &glyphs;
  // A Sprite in the text cache is refilled in place when its label changes, so the address alone
  // would find the old glyphs; the serial tells them apart.
  key.serial = glyphs.serial;
  key.width = glyphs.width;
  key.height = glyphs.height;
  key.tint = Packed(ToSdl(color));
  return pictures_->Get(key);
}

// Upright type at its own size, from glyphs kept in memory: tinted once, then copied.
bool TreeRenderer::DrawGlyphs(const Text& label, const TextPicture& picture, Vec2 topLeft) {
  if (!pictures_ || !picture.glyphs.pixels) return false;
  const bool outlined = picture.outline && label.outlineColor.a > 0;
  if (outlined && !picture.outlineGlyphs.pixels) return false;
  // Both pictures are fetched before either is recorded, so a false return leaves no outline
  // without its glyphs, and DrawLabel can fall back to the textures.
  const PreparedPicture* outline =
      outlined ? Tinted(picture.outlineGlyphs, label.outlineColor) : nullptr;
  const PreparedPicture* glyphs = Tinted(picture.glyphs, label.color);
  if (!glyphs || (outlined && !outline)) return false;
  const int x = Px(topLeft.x), y = Px(topLeft.y);
  if (outline) RecordPicture(*outline, x - picture.outlinePixels, y - picture.outlinePixels);
  RecordPicture(*glyphs, x, y);
  return true;
}

void TreeRenderer::DrawPatch(const Image& image, const Sprite* sprite, const Patch& patch,
                             const Affine& toPixels) {
  BlendFor(image, sprite, toPixels);
  AddPatch(patch);
  Flush(sprite ? sprites_.TextureOf(*sprite) : nullptr, ToSdl(image.color), toPixels);
}

void TreeRenderer::DrawSliced(const Image& image, const Sprite& sprite, Rect r,
                              const Patch* patches, int count, const Affine& toPixels) {
  BlendFor(image, &sprite, toPixels);
  // The corners are queued before the turned route is tried: it takes them when it succeeds, and
  // when it returns false they are still there for the Flush below.
  for (int i = 0; i < count; ++i) AddPatch(patches[i]);
  const bool straight = toPixels.b == 0 && toPixels.c == 0 && toPixels.a > 0 && toPixels.d < 0;
  const bool orthogonal = std::fabs(toPixels.a * toPixels.c + toPixels.b * toPixels.d) < 1e-3f;
  if (!straight && orthogonal && DrawTurnedSliced(sprite, ToSdl(image.color), r, toPixels)) return;
  Flush(sprites_.TextureOf(sprite), ToSdl(image.color), toPixels);
}

// Patches turned one by one would not quite meet; put them together upright in a
// scratch picture first, then turn that as one.
bool TreeRenderer::DrawTurnedSliced(const Sprite& sprite, SDL_Color color, Rect r,
                                    const Affine& toPixels) {
  SDL_Texture* texture = sprites_.TextureOf(sprite);
  float sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);
  int w = static_cast<int>(std::ceil(r.size().x * sx)),
      h = static_cast<int>(std::ceil(r.size().y * sy));
  SDL_Texture* scratch = texture && w > 0 && h > 0 ? Scratch(w, h) : nullptr;
  if (!scratch || SDL_SetRenderTarget(renderer_, scratch) != 0) return false;
  // The patches go straight onto the scratch picture, now; the frame only copies it.
  DrawList* frame = out_;
  // With out_ and applied_ swapped, Record and Flush work unchanged on the scratch list, and the
  // frame's clip does not cut the patches. Both are put back below.
  const PixelClip clip = applied_;
  out_ = &scratchOps_;
  applied_ = {};
  scratchOps_.Clear();
  Record({DrawOp::Kind::Fill,
          SDL_BLENDMODE_NONE,
          nullptr,
          {0, 0, 0, 0},
          false,
          {},
          {},
          {0, 0, static_cast<float>(w), static_cast<float>(h)}});
  // Blending onto clear pixels would multiply the colours by alpha here and again when the result
  // is copied, darkening soft edges.
  blend_ = SDL_BLENDMODE_NONE;  // copy the patches' alpha as it is
  // Puts the rectangle's top left at the scratch picture's origin: with r from (0, 0) to (100, 40)
  // at scale 2, y = 40 lands on row 0 and y = 0 on row 80.
  Affine upright{sx, 0, 0, -sy, -r.min.x * sx, r.max.y * sy};
  // White leaves the patches untinted; the colour goes on once, in the final copy.
  Flush(texture, {255, 255, 255, 255}, upright);
  scratchOps_.Execute(renderer_, 0, scratchOps_.size());
  SDL_SetRenderTarget(renderer_, nullptr);
  out_ = frame;
  applied_ = clip;
  blend_ = SDL_BLENDMODE_BLEND;
  int tw = 0, th = 0;
  SDL_QueryTexture(scratch, nullptr, nullptr, &tw, &th);
  // The scratch texture may be larger than asked, so the copy is limited to the used part: 200 x
  // 80 in one of 256 x 128 ends at u = 0.78125 and v = 0.625.
  CopyQuad(scratch, color, {r.min, {0, static_cast<float>(h) / th}},
           {r.max, {static_cast<float>(w) / tw, 0}}, toPixels);
  return true;
}

// Hands out a different texture for each call within a Draw, since the list copies from them
// later. The pixels are not cleared here; that is left to the caller.
SDL_Texture* TreeRenderer::Scratch(int w, int h) {
  if (scratchUsed_ < scratch_.size()) {
    SDL_Texture*& have = scratch_[scratchUsed_];
    int hw = 0, hh = 0;
    SDL_QueryTexture(have, nullptr, nullptr, &hw, &hh);
    if (hw >= w && hh >= h) return scratch_[scratchUsed_++];
    SDL_DestroyTexture(have);
    have = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             std::max(w, hw), std::max(h, hh));
  } else {
    scratch_.push_back(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  }
  SDL_Texture* made = scratch_[scratchUsed_];
  if (!made) {
    scratch_.erase(scratch_.begin() + static_cast<long>(scratchUsed_));
    return nullptr;
  }
  ++scratchUsed_;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  return made;
}

// A list that still copies from a scratch texture cannot be executed after this.
void TreeRenderer::Clear() {
  for (SDL_Texture* t : scratch_) SDL_DestroyTexture(t);
  scratch_.clear();
  scratchUsed_ = 0;
}

void TreeRenderer::DrawFan(const Image& image, const Sprite* sprite, Rect r, const Vec2* points,
                           int count, const Affine& toPixels) {
  BlendFor(image, sprite, toPixels);
  // Points are fractions of the rectangle with y up, while v runs down: (0.25, 0.75) takes its
  // texel from (0.25, 0.25).
  for (int i = 0; i < count; ++i)
    corners_.push_back({{Lerp(r.min.x, r.max.x, points[i].x), Lerp(r.min.y, r.max.y, points[i].y)},
                        {points[i].x, 1 - points[i].y}});
  // Triangles fan out from point 0: four points give 0 1 2 and 0 2 3. Indices start at 0, so
  // corners_ has to be empty on entry; fewer than three points draw nothing.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  FlushGeometry(sprite ? sprites_.TextureOf(*sprite) : nullptr, ToSdl(image.color), toPixels);
}

const TextPicture* TreeRenderer::LabelOf(const Text& label, float pixelsPerUnit, float boxWidth,
                                         float boxHeight) {
  return texts_.Get(label, pixelsPerUnit, boxWidth, boxHeight);
}

void TreeRenderer::DrawLabel(const Text& label, const TextPicture& picture, const Affine& m,
                             Vec2 at, bool snapped, float pixelsPerUnit) {
  blend_ = SDL_BLENDMODE_BLEND;
  if (snapped && DrawGlyphs(label, picture, m.Apply(at))) return;
  const Vec2 size{picture.width / pixelsPerUnit, picture.height / pixelsPerUnit};
  if (picture.outline && label.outlineColor.a > 0) {
    // The outline picture is the glyphs grown on every side: it starts that much up and left.
    const float grow = picture.outlinePixels / pixelsPerUnit;
    AddQuad({{at.x - grow, at.y - size.y - grow}, {0, 1}},
            {{at.x + size.x + grow, at.y + grow}, {1, 0}});
    Flush(picture.outline, ToSdl(label.outlineColor), m);
  }
  AddQuad({{at.x, at.y - size.y}, {0, 1}}, {{at.x + size.x, at.y}, {1, 0}});
  Flush(picture.texture, ToSdl(label.color), m);
}

void TreeRenderer::AddPatch(const Patch& p) {
  AddQuad({p.min, {p.uv0.x, p.uv1.y}}, {p.max, {p.uv1.x, p.uv0.y}});
}

// Corners go round from min, which puts max two places after it; Flush relies on that to take a
// rectangle from entries i and i + 2.
void TreeRenderer::AddQuad(const Corner& min, const Corner& max) {
  int base = static_cast<int>(corners_.size());
  corners_.push_back(min);
  corners_.push_back({{max.local.x, min.local.y}, {max.uv.x, min.uv.y}});
  corners_.push_back(max);
  corners_.push_back({{min.local.x, max.local.y}, {min.uv.x, max.uv.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Rectangles that stay rectangles on screen go through the renderer's copy
// path: exact, filtered and, on the software renderer, many times faster than
// triangles. Sheared ones fall back to triangles.
void TreeRenderer::Flush(SDL_Texture* texture, SDL_Color color, const Affine& toPixels) {
  const bool orthogonal = std::fabs(toPixels.a * toPixels.c + toPixels.b * toPixels.d) < 1e-3f;
  if (!orthogonal) {
    FlushGeometry(texture, color, toPixels);
    return;
  }
  // This holds for quads from AddQuad, not for a fan, which is why DrawFan goes to FlushGeometry
  // itself.
  for (size_t i = 0; i + 3 < corners_.size(); i += 4)
    CopyQuad(texture, color, corners_[i], corners_[i + 2], toPixels);
  corners_.clear();
  indices_.clear();
}

void TreeRenderer::CopyQuad(SDL_Texture* texture, SDL_Color color, const Corner& min,
                            const Corner& max, const Affine& m) {
  SDL_Rect source{};
  if (texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Both edges are rounded, not start and size, so neighbouring slices share a texel border. A
    // slice with no whole texel left is not drawn.
    source.x = Px(min.uv.x * tw);
    source.y = Px(max.uv.y * th);
    source.w = Px(max.uv.x * tw) - source.x;
    source.h = Px(min.uv.y * th) - source.y;
    if (source.w <= 0 || source.h <= 0) return;
  }
  const bool axisAligned = m.b == 0 && m.c == 0;
  if (axisAligned && m.a > 0 && m.d < 0) {
    // Edges on whole pixels: neighbouring slices neither overlap nor leave a seam.
    Vec2 p0 = m.Apply({min.local.x, max.local.y}), p1 = m.Apply({max.local.x, min.local.y});
    // Edges at 10.4 and 20.6 become 10 and 21, and the next slice starts at 21; one from 10.1 to
    // 10.4 rounds to nothing and is dropped.
    float x0 = std::round(p0.x), y0 = std::round(p0.y), x1 = std::round(p1.x),
          y1 = std::round(p1.y);
    if (x1 <= x0 || y1 <= y0) return;
    Record({texture ? DrawOp::Kind::Copy : DrawOp::Kind::Fill,
            texture ? blend_ : SDL_BLENDMODE_BLEND,
            texture,
            color,
            false,
            {},
            source,
            {x0, y0, x1 - x0, y1 - y0}});
    return;
  }
  // A turned (or mirrored) rectangle: its size along the object's axes, turned about its centre.
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  Vec2 size{(max.local.x - min.local.x) * sx, (max.local.y - min.local.y) * sy};
  if (size.x <= 0 || size.y <= 0) return;
  Vec2 centre = m.Apply((min.local + max.local) * 0.5f);
  SDL_FRect target{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  // The canvas flips y; a second flip mirrors. SDL mirrors the picture before turning it,
  // so the turn is read off the axis the mirroring reversed.
  const bool mirrored = m.a * m.d - m.b * m.c > 0;
  const float xAxisX = mirrored ? -m.a : m.a, xAxisY = mirrored ? -m.b : m.b;
  double angle = std::atan2(xAxisY, xAxisX) * 180.0 / 3.14159265358979;
  if (!texture) {
    Vec2 local[4] = {min.local, {max.local.x, min.local.y}, max.local, {min.local.x, max.local.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{m.Apply(local[i]).x, m.Apply(local[i]).y}, color, {0, 0}};
    static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
    DrawOp op{DrawOp::Kind::Geometry, SDL_BLENDMODE_BLEND, nullptr, color, applied_.on,
              ToSdl(applied_)};
    out_->AddGeometry(op, v, 4, kTwoTriangles, 6);
    return;
  }
  DrawOp op{DrawOp::Kind::CopyTurned,
            SDL_BLENDMODE_BLEND,
            texture,
            color,
            false,
            {},
            source,
            target,
            angle,
            mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
  Record(op);
}

void TreeRenderer::FlushGeometry(SDL_Texture* texture, SDL_Color color, const Affine& toPixels) {
  vertices_.clear();
  for (const Corner& c : corners_) {
    Vec2 p = toPixels.Apply(c.local);
    vertices_.push_back({{p.x, p.y}, color, {c.uv.x, c.uv.y}});
  }
  DrawOp op{DrawOp::Kind::Geometry, texture ? blend_ : SDL_BLENDMODE_BLEND, texture, color,
            applied_.on, ToSdl(applied_)};
  if (!indices_.empty())
    out_->AddGeometry(op, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                      static_cast<int>(indices_.size()));
  // Emptied even when nothing was drawn, so the next shape starts from index 0.
  corners_.clear();
  indices_.clear();
}

}  // namespace engine
