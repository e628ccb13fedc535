/*
 * Keeps one sprite per file name and one per Picture, converted to ARGB8888, and makes their
 * textures on first use. Get finds or creates the entry; PixelsOf and TextureOf then supply what
 * drawing needs, with PixelsOf decoding the file again after DropPixels released the pixels. The
 * cache owns every sprite and its surfaces, so returned pointers end with Clear or, for a Picture,
 * once it is gone and its entry is dropped. Clear must run while the renderer still exists.
 */
#include "engine/backend/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/SpriteBorders.h"
#include "engine/core/Log.h"
#include "engine/ui/Picture.h"

namespace engine {
namespace {

// On an ARGB8888 surface.
bool Opaque(const SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetDir)
    : renderer_(renderer), folder_(std::move(assetDir) / "sprites") {}

SpriteCache::~SpriteCache() {
  Clear();
}

void SpriteCache::Free(Sprite& sprite) {
  if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  if (sprite.pixels) SDL_FreeSurface(sprite.pixels);
  sprite.texture = nullptr;
  sprite.pixels = nullptr;
}

void SpriteCache::Clear() {
  for (auto& [name, sprite] : sprites_)
    if (sprite) Free(*sprite);
  sprites_.clear();
  for (auto& [id, made] : made_)
    if (made.sprite) Free(*made.sprite);
  made_.clear();
}

const Sprite* SpriteCache::Get(const std::string& name) {
  auto found = sprites_.find(name);
  // A failed load is stored as null and found here too, so a missing file is tried and logged once
  // until Clear.
  if (found != sprites_.end()) return found->second.get();
  // Load looks the borders up, so they have to be read before the first sprite.
  if (!bordersLoaded_) LoadBorders();
  auto& slot = sprites_[name];
  slot = Load(name);
  return slot.get();
}

const Sprite* SpriteCache::Get(const std::shared_ptr<const Picture>& picture) {
  auto found = made_.find(picture->id());
  if (found != made_.end()) return found->second.sprite.get();
  // Done before the new entry goes in: its weak reference counts as expired until it is assigned.
  DropUnusedPictures();
  auto& made = made_[picture->id()];
  made.picture = picture;
  made.sprite = MakeSprite(picture->surface(), "Downloaded picture");
  return made.sprite.get();
}

void SpriteCache::DropUnusedPictures() {
  std::erase_if(made_, [](auto& entry) {
    if (!entry.second.picture.expired()) return false;
    if (entry.second.sprite) Free(*entry.second.sprite);
    return true;
  });
}

std::unique_ptr<Sprite> SpriteCache::MakeSprite(SDL_Surface* surface, const std::string& what) {
  // Conversion makes a new surface, so the caller still owns and frees the one it passed in.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!pixels) {
    Log::Error(what + ": cannot convert the picture: " + SDL_GetError());
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->pixels = pixels;
  // The counter is not reset by Clear, so a sprite loaded again gets a new number.
  sprite->serial = ++serials_;
  sprite->width = pixels->w;
  sprite->height = pixels->h;
  sprite->opaque = Opaque(pixels);
  return sprite;
}

SDL_Surface* SpriteCache::PixelsOf(const Sprite& sprite) {
  // Without a file, as for a Picture's sprite, there is nothing to decode again and the present
  // pixels are the answer, null or not.
  if (sprite.pixels || sprite.file.empty()) return sprite.pixels;
  auto& own = const_cast<Sprite&>(sprite);  // every Sprite is owned here
  SDL_Surface* decoded = IMG_Load(own.file.c_str());
  own.pixels = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (decoded) SDL_FreeSurface(decoded);
  // Width and height have already been given out, so a file that changed size is refused like an
  // unreadable one. Clearing the file name makes that final.
  if (!own.pixels || own.pixels->w != own.width || own.pixels->h != own.height) {
    Log::Error("Sprite: cannot read " + own.file + " again; it reads as missing from now on");
    if (own.pixels) SDL_FreeSurface(own.pixels);
    own.pixels = nullptr;
    own.file.clear();
  }
  return own.pixels;
}

void SpriteCache::DropPixels(const Sprite& sprite) {
  constexpr int kLarge = 1 << 18;  // pixels: a full-screen background, not an icon
  // Only pixels that can be read again are dropped. The limit is 262144 pixels: a 512 by 512
  // picture just reaches it and goes, a 256 by 256 one stays.
  if (!sprite.pixels || sprite.file.empty() || sprite.width * sprite.height < kLarge) return;
  auto& own = const_cast<Sprite&>(sprite);
  SDL_FreeSurface(own.pixels);  // a prepared picture sharing them keeps its own reference
  own.pixels = nullptr;
}

SDL_Texture* SpriteCache::TextureOf(const Sprite& sprite) {
  // An existing texture is returned without touching the pixels, so it outlives DropPixels.
  if (sprite.texture || !PixelsOf(sprite)) return sprite.texture;
  auto& own = const_cast<Sprite&>(sprite);
  own.texture = SDL_CreateTextureFromSurface(renderer_, sprite.pixels);
  ++texturesMade_;
  if (!own.texture) {
    Log::Error(std::string("Sprite: cannot make a texture: ") + SDL_GetError());
    SDL_FreeSurface(own.pixels);  // reported once: from now on it reads as missing
    own.pixels = nullptr;
    return nullptr;
  }
  SDL_SetTextureBlendMode(own.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(own.texture, SDL_ScaleModeLinear);
  return own.texture;
}

std::unique_ptr<Sprite> SpriteCache::Load(const std::string& name) {
  const std::filesystem::path file = folder_ / (name + ".png");
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Error("Sprite \"" + name + "\": cannot load " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  // The decoded copy goes at once: only the converted one is kept.
  auto sprite = MakeSprite(surface, "Sprite \"" + name + "\"");
  SDL_FreeSurface(surface);
  if (!sprite) return nullptr;
  sprite->file = file.string();
  auto border = borders_.find(name);
  if (border != borders_.end()) {
    const auto& b = border->second;
    // Opposite borders may meet but not overlap: left 60 and right 50 on a picture 100 wide make
    // 110 and are refused.
    if (b[0] + b[2] <= sprite->width && b[1] + b[3] <= sprite->height)
      std::copy(b.begin(), b.end(), sprite->border);
    else
      Log::Error("Sprite \"" + name +
                 "\": 9-slice borders larger than the picture, drawn unsliced");
  }
  return sprite;
}

void SpriteCache::LoadBorders() {
  // Set whatever the outcome, so a missing sprites.json is not looked for again with each new
  // sprite.
  bordersLoaded_ = true;
  borders_ = LoadSpriteBorders(folder_ / "sprites.json");
}

}  // namespace engine
