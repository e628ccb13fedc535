#include "engine/backend/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Picture.h"

namespace engine {
namespace {

bool Opaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w && opaque; ++x) opaque = row[x * 4 + 3] == 255;
  }
  SDL_FreeSurface(rgba);
  return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetDir)
    : renderer_(renderer), folder_(std::move(assetDir) / "sprites") {}

SpriteCache::~SpriteCache() {
  Clear();
}

void SpriteCache::Clear() {
  for (auto& [name, sprite] : sprites_)
    if (sprite) SDL_DestroyTexture(sprite->texture);
  sprites_.clear();
  for (auto& [id, made] : made_)
    if (made.sprite) SDL_DestroyTexture(made.sprite->texture);
  made_.clear();
}

const Sprite* SpriteCache::Get(const std::string& name) {
  auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second.get();
  if (!bordersLoaded_) LoadBorders();
  auto& slot = sprites_[name];
  slot = Load(name);
  return slot.get();
}

const Sprite* SpriteCache::Get(const std::shared_ptr<const Picture>& picture) {
  auto found = made_.find(picture->id());
  if (found != made_.end()) return found->second.sprite.get();
  DropUnusedPictures();
  auto& made = made_[picture->id()];
  made.picture = picture;
  made.sprite = MakeTexture(picture->surface(), "Downloaded picture");
  return made.sprite.get();
}

void SpriteCache::DropUnusedPictures() {
  std::erase_if(made_, [](auto& entry) {
    if (!entry.second.picture.expired()) return false;
    if (entry.second.sprite) SDL_DestroyTexture(entry.second.sprite->texture);
    return true;
  });
}

std::unique_ptr<Sprite> SpriteCache::MakeTexture(SDL_Surface* surface, const std::string& what) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) {
    Log::Error(what + ": cannot make a texture: " + SDL_GetError());
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->width = surface->w;
  sprite->height = surface->h;
  sprite->opaque = Opaque(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  sprite->texture = texture;
  return sprite;
}

std::unique_ptr<Sprite> SpriteCache::Load(const std::string& name) {
  const std::filesystem::path file = folder_ / (name + ".png");
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Error("Sprite \"" + name + "\": cannot load " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  auto sprite = MakeTexture(surface, "Sprite \"" + name + "\"");
  SDL_FreeSurface(surface);
  if (!sprite) return nullptr;
  auto border = borders_.find(name);
  if (border != borders_.end()) {
    const auto& b = border->second;
    if (b[0] + b[2] <= sprite->width && b[1] + b[3] <= sprite->height)
      std::copy(b.begin(), b.end(), sprite->border);
    else
      Log::Error("Sprite \"" + name +
                 "\": 9-slice borders larger than the picture, drawn unsliced");
  }
  return sprite;
}

void SpriteCache::LoadBorders() {
  bordersLoaded_ = true;
  const std::filesystem::path file = folder_ / "sprites.json";
  std::ifstream in(file);
  if (!in) return;  // no sliced pictures
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("Sprites: " + file.string() + " is not a JSON object; no picture is sliced");
    return;
  }
  for (const auto& [name, entry] : doc.items()) {
    const auto* border = entry.is_object() && entry.contains("border") ? &entry["border"] : nullptr;
    bool valid = border && border->is_array() && border->size() == 4;
    std::array<float, 4> values{};
    for (size_t i = 0; valid && i < 4; ++i) {
      valid = (*border)[i].is_number() && (*border)[i].get<double>() >= 0;
      if (valid) values[i] = (*border)[i].get<float>();
    }
    if (!valid) {
      Log::Error("Sprites: entry \"" + name + "\" needs \"border\": [left, bottom, right, top]");
      continue;
    }
    borders_[name] = values;
  }
}

}  // namespace engine
