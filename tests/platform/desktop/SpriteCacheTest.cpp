#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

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
// and a JPEG under a PNG's name, which only SDL_image reads.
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
    std::ofstream(dir_ / "sprites" / "sprites.json") << R"({"sliced": {"border": [5, 6, 7, 8]}})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Save(const std::string& name, int w, int h, int alpha, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = Uint8(x * 7), p[1] = Uint8(y * 11), p[2] = Uint8(x * y), p[3] = Uint8(alpha);
      }
    const std::string file = (dir_ / "sprites" / (name + ".png")).string();
    jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }

  fs::path dir_ = fs::temp_directory_path() / ("hexdots_sprites_" + std::to_string(getpid()));
};

void ExpectSame(const engine::Sprite* got, const engine::Sprite* want) {
  ASSERT_NE(got, nullptr);
  ASSERT_NE(want, nullptr);
  EXPECT_EQ(got->width, want->width);
  EXPECT_EQ(got->height, want->height);
  EXPECT_EQ(got->opaque, want->opaque);
  EXPECT_TRUE(std::equal(got->border, got->border + 4, want->border));
  ASSERT_EQ(got->pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < got->height; ++y)
    ASSERT_EQ(std::memcmp(static_cast<Uint8*>(got->pixels->pixels) + y * got->pixels->pitch,
                          static_cast<Uint8*>(want->pixels->pixels) + y * want->pixels->pitch,
                          size_t(got->width) * 4),
              0)
        << "row " << y;
}

TEST_F(SpriteCacheTest, PicturesDecodedAheadAreThoseLoadedWhenFirstDrawn) {
  engine::SpriteCache ahead(nullptr, dir_), onDemand(nullptr, dir_);
  ahead.Prefetch({"wide", "sliced", "clear", "photo", "wide", "neverDrawn"});
  ahead.Prefetch({"sliced"});  // already on its way
  for (const char* name : {"photo", "sliced", "wide", "clear"}) {
    SCOPED_TRACE(name);
    ExpectSame(ahead.Get(name), onDemand.Get(name));
  }
  EXPECT_TRUE(ahead.Get("sliced")->sliced());
  EXPECT_TRUE(ahead.Get("wide")->opaque);
  EXPECT_FALSE(ahead.Get("clear")->opaque);
  EXPECT_TRUE(engine::Log::Lines().empty());
  // "neverDrawn" is still decoded ahead as the cache goes: it is let go without a report.
}

TEST_F(SpriteCacheTest, AMissingPictureDecodedAheadIsReportedOnceWhenFirstDrawn) {
  engine::SpriteCache sprites(nullptr, dir_);
  sprites.Prefetch({"gone"});
  EXPECT_TRUE(engine::Log::Lines().empty());
  EXPECT_EQ(sprites.Get("gone"), nullptr);
  EXPECT_EQ(sprites.Get("gone"), nullptr);
  EXPECT_EQ(engine::Log::Count("Sprite \"gone\": cannot load"), 1);
  sprites.Prefetch({"gone"});  // known to be missing: not tried again
  EXPECT_EQ(sprites.Get("gone"), nullptr);
  EXPECT_EQ(engine::Log::Count("Sprite \"gone\""), 1);
}

}  // namespace
