#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

#include "engine/core/Math.h"
#include "platform/desktop/DrawList.h"
#include "engine/render/TreeWalk.h"

namespace engine {

class Image;
class PictureCache;
class SceneObject;
class SpriteCache;
class Text;
class TextCache;
struct Sprite;
struct TextPicture;

// The desktop's drawing of the tree walk: records each picture, patch and label as SDL's
// renderer (or, in software, our own blitter) draws it, into a DrawList. Pictures come
// prepared from `pictures` where it is given.
class TreeRenderer {
 public:
  TreeRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts,
               PictureCache* pictures = nullptr);

  void Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, DrawList& out);
  // Starts decoding the named pictures the trees show on worker threads and makes their labels
  // meanwhile: the first frame of a scene then waits for little more than its largest picture.
  void Prefetch(const std::vector<SceneObject*>& roots);
  void setPictures(PictureCache* pictures) { pictures_ = pictures; }
  // Frees the renderer's textures held here; before the renderer goes.
  void Clear();

 private:
  friend class TreeWalk<TreeRenderer>;
  using Picture = Sprite;
  using Label = TextPicture;

  struct Corner {
    Vec2 local;  // in the object's frame
    Vec2 uv;     // texture coordinates, v downwards
  };

  // What the walk hands over.
  const Sprite* PictureOf(const Image& image);
  const TextPicture* LabelOf(const Text& label, float pixelsPerUnit, float boxWidth,
                             float boxHeight);
  void SetClip(const PixelClip& clip) { applied_ = clip; }
  bool DrawWhole(const Image& image, const Sprite& sprite, Rect r, const Affine& toPixels);
  void DrawPatch(const Image& image, const Sprite* sprite, const Patch& patch,
                 const Affine& toPixels);
  void DrawSliced(const Image& image, const Sprite& sprite, Rect r, const Patch* patches,
                  int count, const Affine& toPixels);
  void DrawFan(const Image& image, const Sprite* sprite, Rect r, const Vec2* points, int count,
               const Affine& toPixels);
  void DrawLabel(const Text& label, const TextPicture& picture, const Affine& toPixels, Vec2 at,
                 bool snapped, float pixelsPerUnit);
  size_t GroupBegin() const { return out_->size(); }
  void GroupEnd(size_t first);

  void MakeLabels(const SceneObject& object, float pixelsPerUnit);
  // Blending a full-screen opaque picture costs more than the rest of a frame; turned
  // pictures keep blending for their see-through corners.
  void BlendFor(const Image& image, const Sprite* sprite, const Affine& toPixels);
  // Puts the ops from `first` on together into one picture where they are all pictures in memory.
  void Flatten(size_t first);
  bool DrawTurnedSliced(const Sprite& sprite, SDL_Color color, Rect r, const Affine& toPixels);
  SDL_Texture* Scratch(int width, int height);
  void Record(DrawOp op);
  bool DrawGlyphs(const Text& label, const TextPicture& picture, Vec2 topLeft);
  const struct PreparedPicture* Tinted(const Sprite& glyphs, Color color);
  void RecordPicture(const struct PreparedPicture& picture, int x, int y);

  void AddPatch(const Patch& patch);
  void AddQuad(const Corner& min, const Corner& max);
  void Flush(SDL_Texture* texture, SDL_Color color, const Affine& toPixels);
  void FlushGeometry(SDL_Texture* texture, SDL_Color color, const Affine& toPixels);
  void CopyQuad(SDL_Texture* texture, SDL_Color color, const Corner& min, const Corner& max,
                const Affine& toPixels);

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextCache& texts_;
  PictureCache* pictures_;
  TreeWalk<TreeRenderer> walk_{*this};
  DrawList* out_ = nullptr;
  DrawList scratchOps_;
  std::vector<Corner> corners_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> vertices_;
  PixelClip applied_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;  // of the picture being recorded
  // Where turned sliced pictures are put together, one per such drawing in a frame.
  std::vector<SDL_Texture*> scratch_;
  size_t scratchUsed_ = 0;
};

}  // namespace engine
