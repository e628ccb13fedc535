/*
 * Gives each picture an id for the page's canvas code to draw by, along with its size. A named
 * sprite has its header read from disk and its file loaded by the page; a run-time picture is
 * keyed by its own id and its pixels are handed over. Both kinds take ids from one counter, so
 * they cannot clash. Run-time entries are swept by EndFrame, while named ones stay as long as the
 * object does.
 */
#include "platform/browser/WebSprites.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteBorders.h"
#include "platform/browser/PageCalls.h"
#include "platform/browser/RgbaPicture.h"

namespace engine {
namespace {

uint32_t Big(const unsigned char* b) {
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}
uint32_t Little(const unsigned char* b, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
  return v;
}

// A picture's size sits in its header: a PNG's IHDR chunk, or a WebP's first chunk
// (VP8X: the canvas; VP8L: lossless; VP8: the lossy key frame).
bool ReadPictureSize(const std::filesystem::path& file, int& width, int& height) {
  // Thirty bytes reach the end of the last field read below; a shorter file fails here.
  unsigned char h[30] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const std::string chunk(h + 12, h + 16);
  if (std::equal(kPng, kPng + 8, h) && chunk == "IHDR") {
    width = static_cast<int>(Big(h + 16));
    height = static_cast<int>(Big(h + 20));
  } else if (std::string(h, h + 4) == "RIFF" && std::string(h + 8, h + 12) == "WEBP") {
    if (chunk == "VP8X") {
      width = static_cast<int>(Little(h + 24, 3)) + 1;
      height = static_cast<int>(Little(h + 27, 3)) + 1;
    } else if (chunk == "VP8L" && h[20] == 0x2f) {
      // Two 14-bit fields, each holding the side less one: 802915 is 99 + (49 << 14), so 100 by
      // 50.
      const uint32_t bits = Little(h + 21, 4);
      width = static_cast<int>(bits & 0x3fff) + 1;
      height = static_cast<int>((bits >> 14) & 0x3fff) + 1;
    } else if (chunk == "VP8 ") {
      width = static_cast<int>(Little(h + 26, 2) & 0x3fff);
      height = static_cast<int>(Little(h + 28, 2) & 0x3fff);
    }
  }
  // An unknown format leaves the caller's sizes as they were, and the zeros Get passes in then
  // fail here.
  return width > 0 && height > 0;
}

}  // namespace

WebSprites::WebSprites(std::filesystem::path assetDir) : folder_(std::move(assetDir) / "sprites") {}

const WebSprite* WebSprites::Get(const std::string& name) {
  auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second.id ? &found->second : nullptr;
  if (!bordersLoaded_) {
    borders_ = LoadSpriteBorders(folder_ / "sprites.json");
    bordersLoaded_ = true;
  }
  // Entered before the file is read, so a failure leaves id 0 behind and later calls neither read
  // nor log again.
  WebSprite& sprite = sprites_[name];
  // The page's large pictures are WebP; the rest PNG, as on the desktop.
  std::filesystem::path file = folder_ / (name + ".webp");
  if (!std::filesystem::exists(file)) file = folder_ / (name + ".png");
  if (!ReadPictureSize(file, sprite.width, sprite.height)) {
    Log::Error("Sprite \"" + name + "\": cannot load " + file.string() +
               ": not a PNG or WebP picture");
    return nullptr;
  }
  sprite.id = nextId_++;
  auto border = borders_.find(name);
  if (border != borders_.end()) {
    const auto& b = border->second;
    // Left plus right must fit the width, bottom plus top the height: 12 + 12 on a picture 20 wide
    // is refused.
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
  // Must come before the new entry is made: one with no picture set yet would be swept too.
  EndFrame();
  Made& made = made_[picture->id()];
  made.picture = picture;
  made.sprite.id = nextId_++;
  made.sprite.width = picture->width();
  made.sprite.height = picture->height();
  hexdots_picture_load(made.sprite.id, RgbaPicture::Of(*picture).rgba().data(), picture->width(),
                       picture->height());
  return &made.sprite;
}

void WebSprites::EndFrame() {
  std::erase_if(made_, [](auto& entry) {
    const auto picture = entry.second.picture.lock();
    // A picture whose id has changed no longer matches its key, so the page's copy under the old
    // id goes.
    if (picture && picture->held() && picture->id() == entry.first) return false;
    hexdots_sprite_forget(entry.second.sprite.id);
    return true;
  });
}

}  // namespace engine
