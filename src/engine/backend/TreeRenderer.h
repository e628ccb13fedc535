#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Image;
class SceneObject;
class SpriteCache;
class Text;
struct Sprite;

// Draws the active interface trees in drawing order: parents before their
// children, siblings in order, each canvas scaled onto the screen.
class TreeRenderer {
 public:
  TreeRenderer(SDL_Renderer* renderer, SpriteCache& sprites, class TextCache& texts);

  void Draw(const std::vector<SceneObject*>& roots, Vec2 screenPixels);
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

  void DrawTree(SceneObject& object, const Affine& parentToPixels, float pixelsPerUnit, Clip clip);
  void DrawImage(const Image& image, const Affine& toPixels);
  void DrawSimple(const Image& image, const Sprite* sprite, const Affine& toPixels);
  void DrawSliced(const Image& image, const Sprite& sprite, const Affine& toPixels);
  bool DrawTurnedSliced(const Sprite& sprite, SDL_Color color, Rect r, const Affine& toPixels);
  SDL_Texture* Scratch(int width, int height);
  void DrawRadial(const Image& image, const Sprite* sprite, const Affine& toPixels);
  void DrawLabel(const Text& label, const Affine& toPixels, float pixelsPerUnit);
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
  std::vector<Corner> corners_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> vertices_;
  Clip applied_;
  SDL_Texture* scratch_ = nullptr;  // where turned sliced pictures are put together
};

}  // namespace engine
