/*
 * Keeps pictures ready to draw at their final size, tint and angle, as textures or, in memory
 * mode, as surfaces. Get finds or prepares one sprite's picture; Flat puts several layers together
 * into one, in memory mode only. Both return nullptr when there is nothing prepared to draw. A new
 * picture adds to bytes_, a flat one to flatBytes_ as well, and the drop functions subtract the
 * same amounts. EndFrame must be called once a frame, as it removes unused pictures, enforces the
 * budgets and moves both tables on to the next frame. changes_ goes up whenever a picture is added
 * or dropped.
 */
#include "platform/desktop/PictureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/desktop/SpriteCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Multiplies every pixel of an ARGB8888 surface by the tint, as the renderer's colour mod does.
void Tint(SDL_Surface* s, uint32_t tint) {
  if (tint == 0xffffffff) return;
  // The tint has its alpha in the lowest byte, while the pixels have it in the highest.
  const uint32_t tr = tint >> 24, tg = (tint >> 16) & 255, tb = (tint >> 8) & 255, ta = tint & 255;
  // Adding 127 rounds to the nearest: 200 under a tint of 128 gives 25727 / 255 = 100, and a tint
  // of 255 leaves the value as it was.
  auto mul = [](uint32_t v, uint32_t t) { return (v * t + 127) / 255; };
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      row[x] = mul(p >> 24, ta) << 24 | mul((p >> 16) & 255, tr) << 16 |
               mul((p >> 8) & 255, tg) << 8 | mul(p & 255, tb);
    }
  }
}

// The nine patches of a sliced picture, each stretched onto its place.
void StretchSliced(SDL_Surface* source, const Sprite& sprite, const PictureKey& key,
                   SDL_Surface* out) {
  const int sw = source->w, sh = source->h, w = key.width, h = key.height;
  // The borders come in the order left, bottom, right, top, and so do the key's cuts.
  const int b[4] = {static_cast<int>(std::lround(sprite.border[0])),
                    static_cast<int>(std::lround(sprite.border[1])),
                    static_cast<int>(std::lround(sprite.border[2])),
                    static_cast<int>(std::lround(sprite.border[3]))};
  // Columns left to right, rows top to bottom, in picture and in screen pixels.
  const int sx[4] = {0, b[0], sw - b[2], sw}, sy[4] = {0, b[3], sh - b[1], sh};
  // Corners go from border size to cut size and the middle takes the rest. With a picture 30 wide,
  // borders of 10 and cuts of 10, a width of 100 gives columns at 0, 10, 90 and 100: the middle 10
  // pixels stretch over 80.
  const int dx[4] = {0, key.cuts[0], w - key.cuts[2], w},
            dy[4] = {0, key.cuts[3], h - key.cuts[1], h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // A border of zero, or borders that meet or overlap, leave patches with no area, which are
      // skipped.
      if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
      SDL_SoftStretchLinear(source, &from, out, &to);
    }
}

// One pixel over another, straight alpha. Over a solid pixel it mixes just as the blitter
// does on screen, so where a group is solid its picture holds the very pixels drawing its
// layers one by one would leave.
uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t sa = s >> 24, da = d >> 24;
  if (sa == 255 || da == 0) return s;
  if (sa == 0) return d;
  uint32_t out = 0;
  if (da == 255) {
    for (int shift = 0; shift < 24; shift += 8) {
      // Divides by 255 with rounding, without a division: 200 at alpha 128 over 100 gives 38300 +
      // 128 = 38428, and the shifts bring it to 150.
      const uint32_t v = ((s >> shift) & 255) * sa + ((d >> shift) & 255) * (255 - sa) + 128;
      out |= ((v + (v >> 8)) >> 8) << shift;
    }
    return out | 0xff000000u;
  }
  // Neither pixel is solid, so the colours are weighted by their share of the joint alpha. Two
  // pixels of alpha 128 give 192. The divisor fo is above zero, since sa is not 0 here.
  const float fs = sa / 255.f, fd = da / 255.f * (1 - fs), fo = fs + fd;
  for (int shift = 0; shift < 24; shift += 8) {
    const float c = (((s >> shift) & 255) * fs + ((d >> shift) & 255) * fd) / fo;
    out |= static_cast<uint32_t>(std::lround(c)) << shift;
  }
  return out | static_cast<uint32_t>(std::lround(fo * 255)) << 24;
}

void PutOver(const FlatKey::Layer& layer, SDL_Surface* out) {
  const SDL_Surface* from = layer.pixels;
  const uint32_t solid = layer.opaque ? 0xff000000u : 0;  // an opaque one's alpha byte may be 0
  for (int y = 0; y < from->h; ++y) {
    const int outY = layer.y + y;
    // Layers may reach past the edges of the group; rows outside are skipped here and columns by
    // the bounds of the inner loop. A layer at x = -3 starts with its column 3.
    if (outY < 0 || outY >= out->h) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                        y * from->pitch);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + outY * out->pitch);
    for (int x = std::max(0, -layer.x); x < from->w && layer.x + x < out->w; ++x)
      dst[layer.x + x] = Over(src[x] | solid, dst[layer.x + x]);
  }
}

}  // namespace

size_t FlatKeyHash::operator()(const FlatKey& k) const {
  size_t h = static_cast<size_t>(k.count) << 32 ^ static_cast<size_t>(k.width) << 16 ^ k.height;
  for (int i = 0; i < k.count; ++i) {
    const FlatKey::Layer& l = k.layers[i];
    // Layers are told apart by the address of their pixels. A stored flat picture holds a
    // reference to each layer, so such an address cannot be taken by another surface while its key
    // is in the table.
    h ^= std::hash<const void*>()(l.pixels) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    // The casts to 16 bits keep a negative position from spreading its sign over the higher bits.
    h ^= (static_cast<size_t>(static_cast<uint16_t>(l.x)) << 17 |
          static_cast<size_t>(static_cast<uint16_t>(l.y)) << 1 | l.opaque) +
         (h << 6) + (h >> 2);
  }
  return h;
}

size_t PictureKeyHash::operator()(const PictureKey& k) const {
  size_t h = std::hash<const void*>()(k.sprite) ^ k.serial;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height));
  mix(k.tint);
  for (int16_t c : k.cuts) mix(static_cast<uint16_t>(c));
  uint32_t angleBits = 0;
  std::memcpy(&angleBits, &k.angle, sizeof angleBits);
  // The shift makes room for the mirrored bit and pushes out the angle's sign bit, so 0 and -0,
  // which are equal as floats, hash alike.
  mix(angleBits << 1 | (k.mirrored ? 1u : 0u));
  return h;
}

PictureCache::PictureCache(SDL_Renderer* renderer, SpriteCache& sprites,
                           SDL_PixelFormatEnum opaqueFormat, size_t budgetBytes, bool inMemory)
    : renderer_(renderer),
      sprites_(sprites),
      opaqueFormat_(opaqueFormat),
      inMemory_(inMemory),
      referenceBudget_(budgetBytes),
      budget_(budgetBytes) {}

void PictureCache::FollowScreen(int width, int height) {
  // Budgets grow with the screen's area: twice the reference pixels allow twice the bytes, while a
  // small window still gets a quarter. Nothing is dropped here; EndFrame brings the cache down to
  // a smaller budget.
  const double share =
      std::max(0.25, static_cast<double>(width) * height / kReferencePixels);
  budget_ = static_cast<size_t>(static_cast<double>(referenceBudget_) * share);
  flatBudget_ = static_cast<size_t>(static_cast<double>(kFlatBudgetBytes) * share);
}

PictureCache::~PictureCache() {
  Clear();
}

void PictureCache::Free(PreparedPicture& picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  if (picture.pixels) SDL_FreeSurface(picture.pixels);
  picture.texture = nullptr;
  picture.pixels = nullptr;
}

void PictureCache::Clear() {
  // Dropping through the callbacks, instead of just emptying the tables, frees the pictures and
  // keeps the byte counts right.
  flats_.Clear(std::bind_front(&PictureCache::DropFlat, this));
  pictures_.Clear(std::bind_front(&PictureCache::Drop, this));
  ++changes_;
}

const PreparedPicture* PictureCache::Get(const PictureKey& key) {
  if (key.width <= 0 || key.height <= 0 || !key.sprite) return nullptr;
  if (const PreparedPicture* found = pictures_.Find(key)) return found;
  if (!Worth(key)) return nullptr;
  PreparedPicture made = Prepare(key);
  // A failed preparation is not stored or counted.
  if (!made.texture && !made.pixels) return nullptr;
  bytes_ += made.bytes;
  ++changes_;
  sprites_.DropPixels(*key.sprite);  // read again should another size be wanted
  return &pictures_.Add(key, made);
}

const PreparedPicture* PictureCache::Flat(const FlatKey& key) {
  // Layers are mixed from their pixels, so this needs memory mode, and a single layer would gain
  // nothing.
  if (!inMemory_ || key.count < 2 || key.width <= 0 || key.height <= 0) return nullptr;
  if (const PreparedPicture* found = flats_.Find(key)) return found;
  // A group that changes every frame (a piece growing in) is drawn layer by layer.
  if (!flats_.AskedTwiceRunning(key)) return nullptr;
  // Asked before the work is done, with the pixels alone: 100 by 50 needs 20000 bytes. A group
  // that cannot fit is not built.
  if (!MakeRoomForFlat(static_cast<size_t>(key.width) * key.height * 4)) return nullptr;
  PreparedPicture made = MakeFlat(key);
  if (!made.pixels) return nullptr;
  // Its runs are known once it is made: room for all of it.
  if (!MakeRoomForFlat(made.bytes)) {
    // This picture was not counted yet, so it is released directly; DropFlat would subtract bytes
    // that were never added.
    ReleaseFlat(key, made);
    return nullptr;
  }
  bytes_ += made.bytes;
  flatBytes_ += made.bytes;
  ++changes_;
  return &flats_.Add(key, made);
}

// A board shows its pieces in many states (lit, dimmed, every level, every place), each its own
// picture: the ones least recently drawn make room, and a piece finding none is drawn by layers.
bool PictureCache::MakeRoomForFlat(size_t bytes) {
  // Older pictures go one at a time until the new one fits. False means that none was left to drop
  // and it still does not fit.
  while (flatBytes_ + bytes > flatBudget_)
    if (!flats_.DropOldest(std::bind_front(&PictureCache::DropFlat, this)))
      return false;
  return true;
}

PreparedPicture PictureCache::MakeFlat(const FlatKey& key) const {
  PreparedPicture made;
  made.pixels =
      SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
  // No layer has been referenced yet at this point, so the caller has nothing to release.
  if (!made.pixels) {
    Log::Error(std::string("Pictures: cannot put layers together: ") + SDL_GetError());
    return made;
  }
  // Starts fully transparent, so the first layer's pixels go in unchanged. The layers follow from
  // bottom to top, and their order in the key matters.
  SDL_FillRect(made.pixels, nullptr, 0);
  for (int i = 0; i < key.count; ++i) {
    PutOver(key.layers[i], made.pixels);
    // Each layer gains a reference, which ReleaseFlat gives back. It keeps the surface alive even
    // if the picture it came from is dropped first.
    ++const_cast<SDL_Surface*>(key.layers[i].pixels)->refcount;
  }
  made.width = key.width;
  made.height = key.height;
  made.runs = PixelRuns::Of(made.pixels);
  made.bytes = static_cast<size_t>(key.width) * key.height * 4 + made.runs.bytes();
  return made;
}

void PictureCache::DropFlat(const FlatKey& key, PreparedPicture& flat) {
  bytes_ -= flat.bytes;
  flatBytes_ -= flat.bytes;
  ReleaseFlat(key, flat);
  ++changes_;
}

void PictureCache::ReleaseFlat(const FlatKey& key, PreparedPicture& flat) {
  for (int i = 0; i < key.count; ++i)
    SDL_FreeSurface(const_cast<SDL_Surface*>(key.layers[i].pixels));
  Free(flat);
}

bool PictureCache::Worth(const PictureKey& key) {
  // A sprite's first picture is prepared at once. After that a new size, tint or angle must be
  // asked for twice running, so one that changes every frame does not fill the cache with pictures
  // used once. The flag is set even if the preparation then fails.
  if (!key.sprite->prepared) {  // its first drawing of all
    key.sprite->prepared = true;
    return true;
  }
  return pictures_.AskedTwiceRunning(key);
}

void PictureCache::Drop(const PictureKey&, PreparedPicture& picture) {
  bytes_ -= picture.bytes;
  Free(picture);
  ++changes_;
}

// Now and then, pictures not drawn for a while go: a label's old text never comes back.
void PictureCache::SweepUnused() {
  constexpr int64_t kUnusedFor = 600;
  flats_.DropUnusedFor(kUnusedFor,
                       std::bind_front(&PictureCache::DropFlat, this));
  pictures_.DropUnusedFor(
      kUnusedFor, std::bind_front(&PictureCache::Drop, this));
}

void PictureCache::EndFrame() {
  constexpr int64_t kSweepEvery = 60;
  // The sweep runs on frames 0, 60, 120 and so on, so the tables are not searched every frame.
  if (pictures_.frame() % kSweepEvery == 0) SweepUnused();
  // Flat normally keeps within this budget itself; the loop matters after FollowScreen has lowered
  // it.
  while (flatBytes_ > flatBudget_ && flats_.DropOldest(std::bind_front(&PictureCache::DropFlat, this))) {
  }
  if (bytes_ > budget_) {
    // Groups put together go first: they hold their layers, and are quick to put together again.
    flats_.DropUnusedFor(0, std::bind_front(&PictureCache::DropFlat, this));
    // Ends when the total fits or DropOldest finds nothing more to drop, so bytes_ can stay above
    // the budget.
    while (bytes_ > budget_ &&
           pictures_.DropOldest(std::bind_front(&PictureCache::Drop, this))) {
    }
  }
  // Comes last, so the sweep and the drops above still work with the number of the frame just
  // drawn.
  pictures_.EndFrame();
  flats_.EndFrame();
}

SDL_Surface* PictureCache::Upright(const PictureKey& key, SDL_Surface* source) const {
  // The caller owns the new surface; the sprite's pixels are only read, so scaling and tinting
  // leave them as they were.
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (key.sprite->sliced()) {
    SDL_FillRect(out, nullptr, 0);
    StretchSliced(source, *key.sprite, key, out);
  } else if (source->w == key.width && source->h == key.height) {
    SDL_BlitSurface(source, nullptr, out, nullptr);  // same format, blending off: a copy
  } else {
    SDL_SoftStretchLinear(source, nullptr, out, nullptr);
  }
  Tint(out, key.tint);
  return out;
}

SDL_Texture* PictureCache::Upload(SDL_Surface* surface, Uint32 format) const {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (!t) return nullptr;
  // The bytes are copied as they are, so format must match the surface's layout. The surface
  // remains the caller's.
  SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch);
  return t;
}

// Turned once through the renderer into a picture of the bounding box.
SDL_Texture* PictureCache::Turn(SDL_Surface* upright, const PictureKey& key, int& width,
                                int& height) {
  SDL_Texture* flat = Upload(upright, SDL_PIXELFORMAT_ARGB8888);
  if (!flat) return nullptr;
  const double r = key.angle * M_PI / 180.0;
  const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  // The box that holds the turned picture, with a spare pixel on each side. 100 by 50 at 30
  // degrees needs 111.6 by 93.3, which becomes 114 by 96, and the picture is placed at 7, 23 to
  // sit in the middle.
  width = static_cast<int>(std::ceil(key.width * c + key.height * s)) + 2;
  height = static_cast<int>(std::ceil(key.width * s + key.height * c)) + 2;
  SDL_Texture* turned = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  // The target in use is put back afterwards, so a picture can be prepared in the middle of
  // drawing a frame.
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (turned && SDL_SetRenderTarget(renderer_, turned) == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(flat, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(flat, SDL_ScaleModeLinear);
    SDL_FRect at{(width - key.width) / 2.f, (height - key.height) / 2.f,
                 static_cast<float>(key.width), static_cast<float>(key.height)};
    SDL_RenderCopyExF(renderer_, flat, nullptr, &at, key.angle, nullptr,
                      key.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetRenderTarget(renderer_, before);
  } else if (turned) {
    SDL_DestroyTexture(turned);
    turned = nullptr;
  }
  SDL_DestroyTexture(flat);
  return turned;
}

PreparedPicture PictureCache::Prepare(const PictureKey& key) {
  PreparedPicture made;
  // Without the sprite's pixels the result is empty, and Get returns nullptr.
  SDL_Surface* source = sprites_.PixelsOf(*key.sprite);
  if (!source) return made;
  const bool turned = key.angle != 0 || key.mirrored;
  // XRGB8888 lays its pixels out as ARGB8888 does: an opaque picture goes in as it is.
  const bool sameLayout =
      opaqueFormat_ == SDL_PIXELFORMAT_RGB888 || opaqueFormat_ == SDL_PIXELFORMAT_ARGB8888;
  // A turned picture leaves transparent corners in its box, and a tint with alpha below 255 makes
  // the whole picture see-through, so neither counts as opaque.
  made.opaque = !turned && key.sprite->opaque && (key.tint & 255) == 255;
  const Uint32 screen = opaqueFormat_, argb = SDL_PIXELFORMAT_ARGB8888;
  const Uint32 format = made.opaque && sameLayout ? screen : argb;
  if (!turned && !key.sprite->sliced() && key.tint == 0xffffffff && source->w == key.width &&
      source->h == key.height && (!made.opaque || sameLayout)) {
    // Drawn at its own size: nothing to make, the sprite's own pixels serve.
    if (inMemory_) {
      made.pixels = source;
      ++source->refcount;  // shared with the sprite; freed by whichever goes last
    } else {
      made.texture = Upload(source, format);
    }
    made.width = key.width;
    made.height = key.height;
    return Finish(made);
  }
  SDL_Surface* upright = Upright(key, source);
  if (!upright) {
    Log::Error(std::string("Pictures: cannot prepare a picture: ") + SDL_GetError());
    return made;
  }
  if (turned) {
    made.texture = Turn(upright, key, made.width, made.height);
    // Turning needs the renderer, but memory mode keeps pixels only, so the result is read back
    // and the texture dropped.
    if (inMemory_ && made.texture) {
      made.pixels = ReadBack(made.texture, made.width, made.height);
      SDL_DestroyTexture(made.texture);
      made.texture = nullptr;
    }
  } else if (inMemory_) {
    made.pixels = upright;  // blended pictures stay ARGB8888; opaque ones are copied as they are
    // Ownership has passed to made; clearing the pointer keeps the free below from releasing the
    // same surface.
    upright = nullptr;
    made.width = key.width;
    made.height = key.height;
  } else {
    // Only an opaque picture for a screen with another layout is converted. Should that fail, the
    // upright one goes up instead, and format is ARGB8888 in that case, which fits its pixels.
    SDL_Surface* converted =
        made.opaque && !sameLayout ? SDL_ConvertSurfaceFormat(upright, screen, 0) : nullptr;
    made.texture = Upload(converted ? converted : upright, converted ? screen : format);
    if (converted) SDL_FreeSurface(converted);
    made.width = key.width;
    made.height = key.height;
  }
  if (upright) SDL_FreeSurface(upright);
  return Finish(made);
}

SDL_Surface* PictureCache::ReadBack(SDL_Texture* texture, int width, int height) const {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  // SDL reads pixels from the current render target, so the texture has to be made the target
  // first. The earlier target is restored on failure too.
  if (out && (SDL_SetRenderTarget(renderer_, texture) != 0 ||
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                   out->pitch) != 0)) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_SetRenderTarget(renderer_, before);
  return out;
}

PreparedPicture PictureCache::Finish(PreparedPicture made) const {
  // Preparations that got past the surface step end here, so a failed upload, turn or read back is
  // logged in this one place.
  if (!made.texture && !made.pixels) {
    Log::Error(std::string("Pictures: cannot make a texture: ") + SDL_GetError());
    return made;
  }
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture, made.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The picture already has its final size, so no smoothing is wanted.
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
  }
  // Runs are worked out only for pixels that need blending, and they count towards the picture's
  // bytes. Pixels shared with a sprite are counted in full as well.
  if (made.pixels && !made.opaque) made.runs = PixelRuns::Of(made.pixels);
  made.bytes = static_cast<size_t>(made.width) * made.height * 4 + made.runs.bytes();
  return made;
}

}  // namespace engine
