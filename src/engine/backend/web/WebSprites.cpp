/*
 * Hands out sprite records for the web page, either by name from PNG files or from in-memory
 * pictures, and tells the page to load each under a number. Both lookups draw from one counter, so
 * the two kinds never share a number. A miss fills the cache entry first and then makes the page
 * call.
 */
#include "engine/backend/web/WebSprites.h"

#include <fstream>

#include "engine/backend/SpriteBorders.h"
#include "engine/backend/web/PageCalls.h"
#include "engine/core/Log.h"
#include "engine/ui/Picture.h"

namespace engine {
namespace {

// A PNG's size sits in its header: signature, then the IHDR chunk's width and height.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  unsigned char h[24];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The type tag must be checked too: bytes 16 to 23 mean width and height only when the first
  // chunk is IHDR.
  if (!std::equal(kSignature, kSignature + 8, h) || std::string(h + 12, h + 16) != "IHDR")
    return false;
  // PNG integers are big-endian, so 00 00 01 00 gives 256; a top bit that is set turns the int
  // negative, which the last test refuses.
  auto big = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  width = big(16);
  height = big(20);
  return width > 0 && height > 0;
}

}  // namespace

WebSprites::WebSprites(std::filesystem::path assetDir) : folder_(std::move(assetDir) / "sprites") {}

const WebSprite* WebSprites::Get(const std::string& name) {
  auto found = sprites_.find(name);
  // A name that failed stays cached without an id, so its file is not read nor its error logged
  // again.
  if (found != sprites_.end()) return found->second.id ? &found->second : nullptr;
  if (!bordersLoaded_) {
    borders_ = LoadSpriteBorders(folder_ / "sprites.json");
    bordersLoaded_ = true;
  }
  WebSprite& sprite = sprites_[name];
  const std::filesystem::path file = folder_ / (name + ".png");
  if (!ReadPngSize(file, sprite.width, sprite.height)) {
    Log::Error("Sprite \"" + name + "\": cannot load " + file.string() + ": not a PNG picture");
    return nullptr;
  }
  sprite.id = nextId_++;
  auto border = borders_.find(name);
  if (border != borders_.end()) {
    const auto& b = border->second;
    if (b[0] + b[2] <= sprite.width && b[1] + b[3] <= sprite.height)
      std::copy(b.begin(), b.end(), sprite.border);
    else
      Log::Error("Sprite \"" + name +
                 "\": 9-slice borders larger than the picture, drawn unsliced");
  }
  hexdots_sprite_load(sprite.id, file.c_str());
  return &sprite;
}

const WebSprite* WebSprites::Get(const std::shared_ptr<const Picture>& picture) {
  auto found = made_.find(picture->id());
  if (found != made_.end()) return &found->second.sprite;
  // Sweeps only on a miss, before the new entry exists: entries whose picture has died are dropped
  // here and on the page.
  std::erase_if(made_, [](auto& entry) {
    if (!entry.second.picture.expired()) return false;
    hexdots_sprite_forget(entry.second.sprite.id);
    return true;
  });
  Made& made = made_[picture->id()];
  made.picture = picture;
  made.sprite.id = nextId_++;
  made.sprite.width = picture->width();
  made.sprite.height = picture->height();
  hexdots_picture_load(made.sprite.id, picture->rgba().data(), picture->width(), picture->height());
  return &made.sprite;
}

}  // namespace engine
