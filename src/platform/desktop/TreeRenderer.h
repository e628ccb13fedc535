#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

#include "platform/desktop/DrawList.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Image;
class PictureCache;
class SceneObject;
class SpriteCache;
class Text;
struct Sprite;

// Records the drawing of the active interface trees in drawing order: parents
// before their children, siblings in order, each canvas scaled onto the
// screen. Pictures come prepared from `pictures` where it is given.
class TreeRenderer {
 public:
  TreeRenderer(SDL_Renderer* renderer, SpriteCache& sprites, class TextCache& texts,
               PictureCache* pictures = nullptr);

  void Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels, DrawList& out);
  // Starts decoding the named pictures the trees show on worker threads and makes their labels
  // meanwhile: the first frame of a scene then waits for little more than its largest picture.
  void Prefetch(const std::vector<SceneObject*>& roots);
  void setPictures(PictureCache* pictures) { pictures_ = pictures; }
  // Frees the renderer's textures held here; before the renderer goes.
  void Clear();

 private:
  struct Clip {
    bool on = false;
    SDL_Rect rect{};
  };
  struct Corner {
    Vec2 local;  // in the object's frame
    Vec2 uv;     // texture coordinates, v downwards
  };

  template <typename Visit>
  static void ForEachCanvas(const std::vector<SceneObject*>& roots, Visit visit);
  void MakeLabels(const SceneObject& object, float pixelsPerUnit);
  void DrawTree(SceneObject& object, const Affine& parentToPixels, float pixelsPerUnit, Clip clip);
  void DrawObject(SceneObject& object, const Affine& toPixels, float pixelsPerUnit, Clip clip);
  bool DrawsFlat(const SceneObject& object) const;
  // Puts the ops from `first` on together into one picture where they are all pictures in memory.
  void Flatten(size_t first);
  void DrawImage(const Image& image, const Affine& toPixels);
  bool DrawPrepared(const Image& image, const Sprite& sprite, const Affine& toPixels);
  void DrawSimple(const Image& image, const Sprite* sprite, const Affine& toPixels);
  void DrawSliced(const Image& image, const Sprite& sprite, const Affine& toPixels);
  bool DrawTurnedSliced(const Sprite& sprite, SDL_Color color, Rect r, const Affine& toPixels);
  SDL_Texture* Scratch(int width, int height);
  void Record(DrawOp op);
  void DrawRadial(const Image& image, const Sprite* sprite, const Affine& toPixels);
  void DrawLabel(const Text& label, const Affine& toPixels, float pixelsPerUnit);
  bool DrawGlyphs(const Text& label, const struct TextPicture& picture, Vec2 topLeft);
  const struct PreparedPicture* Tinted(const Sprite& glyphs, Color color);
  void RecordPicture(const struct PreparedPicture& picture, int x, int y);
  Clip Narrow(const Clip& clip, const SceneObject& mask, const Affine& toPixels) const;
  void ApplyClip(const Clip& clip);

  void AddQuad(const Corner& min, const Corner& max);
  void AddVertex(const Corner& c);
  void Flush(SDL_Texture* texture, SDL_Color color, const Affine& toPixels);
  void FlushGeometry(SDL_Texture* texture, SDL_Color color, const Affine& toPixels);
  void CopyQuad(SDL_Texture* texture, SDL_Color color, const Corner& min, const Corner& max,
                const Affine& toPixels);

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextCache& texts_;
  PictureCache* pictures_;
  DrawList* out_ = nullptr;
  DrawList scratchOps_;
  std::vector<Corner> corners_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> vertices_;
  Clip applied_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;  // of the picture being recorded
  // Where turned sliced pictures are put together, one per such drawing in a frame.
  std::vector<SDL_Texture*> scratch_;
  size_t scratchUsed_ = 0;
};

}  // namespace engine
