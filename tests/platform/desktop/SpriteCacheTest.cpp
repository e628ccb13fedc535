/*
 * Checks that pictures decoded ahead of use are the same, byte for byte, as those loaded on
 * demand, and that missing or broken ones are reported once. Each test gets a folder of small
 * pictures written by SetUp() and removed by TearDown(). Prefetch() only announces names; Get()
 * hands out the sprite, or null, and it is there that a failure reaches the log. The caches are
 * made without a renderer, so the comparison is done on the surfaces' pixels.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/encode.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/SpriteCache.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// An asset folder of pictures of several sizes: an opaque one, a sliced one, a see-through one,
// a JPEG under a PNG's name, which only SDL_image reads, a lossless WebP, and a broken one.
class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    fs::create_directories(dir_ / "sprites");
    Save("wide", 300, 40, 255, false);
    Save("sliced", 30, 30, 200, false);
    Save("clear", 64, 64, 0, false);
    Save("photo", 50, 20, 255, true);
    SaveWebp("packed", 33, 17);
    // The text contains zero bytes, so it is written by its array size, less the closing zero;
    // printing it as a string would stop at the first one.
    const char broken[] = "RIFF\x10\0\0\0WEBPVP8L broken";
    std::ofstream(dir_ / "sprites" / "broken.webp").write(broken, sizeof broken - 1);
    // Gives only "sliced" a border, which makes its sliced() true.
    std::ofstream(dir_ / "sprites" / "sprites.json") << R"({"sliced": {"border": [5, 6, 7, 8]}})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // With jpeg set, the file holds JPEG data but still ends in .png, so a loader must go by the
  // content rather than the name.
  void Save(const std::string& name, int w, int h, int alpha, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        // The values wrap at 256 (x = 40 gives 280, stored as 24), so the colours vary from pixel
        // to pixel and shifted or swapped rows would show.
        p[0] = Uint8(x * 7), p[1] = Uint8(y * 11), p[2] = Uint8(x * y), p[3] = Uint8(alpha);
      }
    const std::string file = (dir_ / "sprites" / (name + ".png")).string();
    jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }

  void SaveWebp(const std::string& name, int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // The alpha bytes follow the same pattern, the first being 3 x 13 = 39, so this picture is not
    // opaque.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13);
    uint8_t* out = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
    std::ofstream(dir_ / "sprites" / (name + ".webp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(out), std::streamsize(size));
    // The encoder allocates the buffer itself, so it has to be released with the library's own
    // function.
    WebPFree(out);
  }

  fs::path dir_ = fs::temp_directory_path() / ("hexdots_sprites_" + std::to_string(getpid()));
};

// A failed ASSERT leaves only this function, not the calling test, which goes on with the next
// picture.
void ExpectSame(const engine::Sprite* got, const engine::Sprite* want) {
  ASSERT_NE(got, nullptr);
  ASSERT_NE(want, nullptr);
  EXPECT_EQ(got->width, want->width);
  EXPECT_EQ(got->height, want->height);
  EXPECT_EQ(got->opaque, want->opaque);
  EXPECT_TRUE(std::equal(got->border, got->border + 4, want->border));
  ASSERT_EQ(got->pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
  // Compared row by row over the width alone, since the pitch may include padding with undefined
  // content.
  for (int y = 0; y < got->height; ++y)
    ASSERT_EQ(std::memcmp(static_cast<Uint8*>(got->pixels->pixels) + y * got->pixels->pitch,
                          static_cast<Uint8*>(want->pixels->pixels) + y * want->pixels->pitch,
                          size_t(got->width) * 4),
              0)
        << "row " << y;
}

TEST_F(SpriteCacheTest, PicturesDecodedAheadAreThoseLoadedWhenFirstDrawn) {
  // Two separate caches, so that neither can hand the other's sprite back and make the comparison
  // meaningless.
  engine::SpriteCache ahead(nullptr, dir_), onDemand(nullptr, dir_);
  // "wide" is named twice and "neverDrawn" has no file; neither may cause a log line.
  ahead.Prefetch({"wide", "sliced", "clear", "photo", "packed", "wide", "neverDrawn"});
  ahead.Prefetch({"sliced"});  // already on its way
  // Asked for in a different order than prefetched, so each result must be matched by its name.
  for (const char* name : {"photo", "sliced", "wide", "clear", "packed"}) {
    SCOPED_TRACE(name);
    ExpectSame(ahead.Get(name), onDemand.Get(name));
  }
  EXPECT_TRUE(ahead.Get("sliced")->sliced());
  EXPECT_TRUE(ahead.Get("wide")->opaque);
  EXPECT_FALSE(ahead.Get("clear")->opaque);
  EXPECT_EQ(ahead.Get("packed")->width, 33);
  EXPECT_FALSE(ahead.Get("packed")->opaque);
  EXPECT_TRUE(engine::Log::Lines().empty());
  // "neverDrawn" is still decoded ahead as the cache goes: it is let go without a report.
}

TEST_F(SpriteCacheTest, AMissingOrBrokenPictureDecodedAheadIsReportedOnceWhenFirstDrawn) {
  for (const std::string name : {"gone", "broken"}) {
    SCOPED_TRACE(name);
    engine::Log::Clear();
    engine::SpriteCache sprites(nullptr, dir_);
    sprites.Prefetch({name});
    EXPECT_TRUE(engine::Log::Lines().empty());
    EXPECT_EQ(sprites.Get(name), nullptr);
    // The second call must remember the failure: it gives null again but adds no report.
    EXPECT_EQ(sprites.Get(name), nullptr);
    EXPECT_EQ(engine::Log::Count("Sprite \"" + name + "\": cannot load"), 1);
    sprites.Prefetch({name});  // known to be missing: not tried again
    EXPECT_EQ(sprites.Get(name), nullptr);
    // Searches for the name alone, so a message about this sprite with any other wording would
    // raise the count too.
    EXPECT_EQ(engine::Log::Count("Sprite \"" + name + "\""), 1);
  }
}

}  // namespace
