/*
 * Turns sprite names and in-memory pictures into ARGB8888 surfaces, and into textures once
 * TextureOf asks for them. Prefetch hands files to worker threads and keeps their futures; Get by
 * name collects such a result or decodes on the spot, then attaches the borders and stores the
 * sprite. A picture's sprite is dropped once the picture is no longer held, a file's stays until
 * Clear. DropPixels releases a large file sprite's surface, and PixelsOf reads the file again when
 * it is needed. The maps have no lock, since workers touch only their tasks.
 */
#include "platform/desktop/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/SpriteBorders.h"
#include "engine/ui/Picture.h"
#include "platform/desktop/PngReader.h"
#include "platform/desktop/SurfacePicture.h"
#include "platform/desktop/WebpReader.h"

namespace engine {
namespace {

// On an ARGB8888 surface.
bool Opaque(const SDL_Surface* surface) {
  // Stops at the first pixel whose top byte, the alpha, is below 255. Rows are found by pitch, as
  // they may be padded.
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

// Decoding ahead takes a few cores, not the whole machine.
constexpr size_t kMostWorkers = 4;

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path assetDir)
    : renderer_(renderer),
      folder_(std::move(assetDir) / "sprites"),
      drawingFormat_(SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)) {}

// Clear destroys textures, so it has to run while the renderer still exists.
SpriteCache::~SpriteCache() {
  Clear();
  SDL_FreeFormat(drawingFormat_);
}

// Gives up one reference to the surface, which others may share. The pointers are reset so that a
// second call does nothing.
void SpriteCache::Free(Sprite& sprite) {
  if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  if (sprite.pixels) SDL_FreeSurface(sprite.pixels);
  sprite.texture = nullptr;
  sprite.pixels = nullptr;
}

void SpriteCache::WaitForWorkers() {
  for (auto& worker : workers_) worker.wait();
  workers_.clear();
}

void SpriteCache::Clear() {
  WaitForWorkers();
  // A future that was never collected still owns its surface; get() hands it over here, and a
  // failed decode gives a null that SDL ignores.
  for (auto& [name, decoding] : ahead_) SDL_FreeSurface(decoding.get().pixels);
  ahead_.clear();
  for (auto& [name, sprite] : sprites_)
    if (sprite) Free(*sprite);
  sprites_.clear();
  for (auto& [id, made] : made_)
    if (made.sprite) Free(*made.sprite);
  made_.clear();
}

// A name that failed to load keeps a null entry, so later calls return nullptr at once without
// decoding or logging again.
const Sprite* SpriteCache::Get(const std::string& name) {
  auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second.get();
  if (!bordersLoaded_) LoadBorders();
  auto ahead = ahead_.find(name);
  Decoded decoded;
  if (ahead != ahead_.end()) {
    // Blocks until the worker is done with this file. A future gives its result once, hence the
    // erase.
    decoded = ahead->second.get();
    ahead_.erase(ahead);
    if (!decoded.pixels) decoded = DecodeWithSdlImage(FileOf(name));
  } else {
    decoded = Decode(FileOf(name));
  }
  auto& slot = sprites_[name];
  slot = Load(name, std::move(decoded));
  return slot.get();
}

void SpriteCache::Prefetch(const std::vector<std::string>& names) {
  // Forgets workers that have finished, without waiting for the others.
  std::erase_if(workers_, [](const std::future<void>& worker) {
    return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  struct File {
    std::string name;
    std::filesystem::path path;
    uintmax_t size;
  };
  std::vector<File> files;
  for (const std::string& name : names) {
    if (sprites_.count(name) || ahead_.count(name) ||
        std::any_of(files.begin(), files.end(), [&](const File& f) { return f.name == name; }))
      continue;
    std::error_code unknown;  // a missing file is reported when it is drawn
    const uintmax_t size = std::filesystem::file_size(FileOf(name), unknown);
    // On failure file_size returns the largest uintmax_t, which would sort a missing file first; 0
    // puts it last.
    files.push_back({name, FileOf(name), unknown ? 0 : size});
  }
  // Largest first: a full-screen background is what a first frame waits for longest.
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return a.size > b.size; });
  // Shared with the workers, which may outlive this call. The list is complete before any worker
  // starts, so it never grows under them.
  auto tasks = std::make_shared<std::vector<std::packaged_task<Decoded()>>>();
  for (const File& file : files) {
    tasks->emplace_back([path = file.path] { return DecodeOurs(path); });
    ahead_[file.name] = tasks->back().get_future();
  }
  auto next = std::make_shared<std::atomic<size_t>>(0);
  auto work = [tasks, next] {
    // The atomic counter gives each index to one thread: with three tasks, two workers might take
    // 0 and 1, and whoever finishes first takes 2.
    for (size_t task; (task = (*next)++) < tasks->size();) (*tasks)[task]();
  };
  // Ten files on eight cores get four workers, two files get two. hardware_concurrency() may
  // return 0, which counts as one.
  const size_t count = std::min(
      {tasks->size(), kMostWorkers, size_t{std::max(1u, std::thread::hardware_concurrency())}});
  try {
    for (size_t i = 0; i < count; ++i)
      workers_.push_back(std::async(std::launch::async, [work] {
        work();
        SDL_TLSCleanup();  // a failed decode left its error text in the thread's SDL state
      }));
  } catch (const std::system_error&) {
    work();  // no thread to be had: what no worker took is decoded here and now
  }
}

const Sprite* SpriteCache::Get(const std::shared_ptr<const Picture>& picture) {
  auto found = made_.find(picture->id());
  if (found != made_.end()) return found->second.sprite.get();
  // Frees sprites of released pictures before adding one, so pointers to those sprites must not be
  // kept across calls.
  DropUnusedPictures();
  auto& made = made_[picture->id()];
  made.picture = picture;
  // Pictures are made in the drawing format: the sprite shares their pixels.
  SDL_Surface* pixels = SurfacePicture::Of(*picture).surface();
  if (pixels->format->format == SDL_PIXELFORMAT_ARGB8888)
    ++pixels->refcount;
  else
    pixels = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
  if (pixels)
    made.sprite = MakeSprite(pixels, Opaque(pixels));
  else
    Log::Error(std::string("Downloaded picture: cannot convert the picture: ") + SDL_GetError());
  return made.sprite.get();
}

void SpriteCache::DropUnusedPictures() {
  std::erase_if(made_, [](auto& entry) {
    const auto picture = entry.second.picture.lock();
    // An entry stays only while its picture is alive, held and still under the id it was stored
    // by.
    if (picture && picture->held() && picture->id() == entry.first) return false;
    if (entry.second.sprite) Free(*entry.second.sprite);
    return true;
  });
}

// Takes over the caller's reference to `pixels`, which must not be null.
std::unique_ptr<Sprite> SpriteCache::MakeSprite(SDL_Surface* pixels, bool opaque) {
  auto sprite = std::make_unique<Sprite>();
  sprite->pixels = pixels;
  sprite->serial = ++serials_;
  sprite->width = pixels->w;
  sprite->height = pixels->h;
  sprite->opaque = opaque;
  return sprite;
}

// WebP wins when both files exist. The PNG path is returned unchecked, so a missing picture only
// shows when decoding fails.
std::filesystem::path SpriteCache::FileOf(const std::string& name) const {
  std::filesystem::path webp = folder_ / (name + ".webp");
  std::error_code none;
  return std::filesystem::is_regular_file(webp, none) ? webp : folder_ / (name + ".png");
}

// Runs on workers too, so it uses no cache state. Null pixels without an error text tell the
// caller to try SDL_image.
SpriteCache::Decoded SpriteCache::DecodeOurs(const std::filesystem::path& file) {
  Decoded out;
  out.pixels = file.extension() == ".webp" ? ReadWebp(file) : ReadPng(file);
  if (out.pixels) out.opaque = Opaque(out.pixels);
  return out;
}

// Any other kind of picture, or a broken one: SDL_image reads it or says why not. On the main
// thread only, where SDL keeps its error texts.
SpriteCache::Decoded SpriteCache::DecodeWithSdlImage(const std::filesystem::path& file) {
  Decoded out;
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (!decoded) {
    out.error = "cannot load " + file.string() + ": " + IMG_GetError();
    return out;
  }
  out.pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!out.pixels) {
    out.error = std::string("cannot convert the picture: ") + SDL_GetError();
    return out;
  }
  out.opaque = Opaque(out.pixels);
  return out;
}

SpriteCache::Decoded SpriteCache::Decode(const std::filesystem::path& file) {
  Decoded out = DecodeOurs(file);
  return out.pixels ? out : DecodeWithSdlImage(file);
}

SDL_Surface* SpriteCache::PixelsOf(const Sprite& sprite) {
  // Sprites made from pictures have no file to read again, so they return whatever they hold.
  if (sprite.pixels || sprite.file.empty()) return sprite.pixels;
  auto& own = const_cast<Sprite&>(sprite);  // every Sprite is owned here
  own.pixels = Decode(own.file).pixels;
  // Width and height were fixed at the first load, so a file that now has another size is refused.
  // Clearing the path below stops further attempts.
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
  // 512 x 512 is exactly 262144 pixels and is dropped; 500 x 500 is 250000 and stays. Without a
  // file the pixels could not be restored.
  if (!sprite.pixels || sprite.file.empty() || sprite.width * sprite.height < kLarge) return;
  auto& own = const_cast<Sprite&>(sprite);
  SDL_FreeSurface(own.pixels);  // a prepared picture sharing them keeps its own reference
  own.pixels = nullptr;
}

SDL_Texture* SpriteCache::TextureOf(const Sprite& sprite) {
  // An existing texture is returned before PixelsOf is asked, so dropped pixels are not decoded
  // again for it.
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

std::unique_ptr<Sprite> SpriteCache::Load(const std::string& name, Decoded decoded) {
  if (!decoded.pixels) {
    Log::Error("Sprite \"" + name + "\": " + decoded.error);
    return nullptr;
  }
  auto sprite = MakeSprite(decoded.pixels, decoded.opaque);
  sprite->file = FileOf(name).string();
  auto border = borders_.find(name);
  if (border != borders_.end()) {
    const auto& b = border->second;
    // Opposite borders may meet but not overlap: 12 and 12 fit a width of 24, not one of 20.
    if (b[0] + b[2] <= sprite->width && b[1] + b[3] <= sprite->height)
      std::copy(b.begin(), b.end(), sprite->border);
    else
      Log::Error("Sprite \"" + name +
                 "\": 9-slice borders larger than the picture, drawn unsliced");
  }
  return sprite;
}

void SpriteCache::LoadBorders() {
  // Set before reading, so the list is read once whatever comes of it.
  bordersLoaded_ = true;
  borders_ = LoadSpriteBorders(folder_ / "sprites.json");
}

}  // namespace engine
