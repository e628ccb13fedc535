/*
 * Writes generated RGBA pictures with engine::WritePng, loads them again through SDL_image and
 * compares each row with the source bytes. The pixel generator takes the row pitch as well as the
 * size, so the padding goes through the writer too. A second test passes input that cannot be
 * written and checks the result and, in two cases, the error text.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backend/PngWriter.h"

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Size {
  int width, height;
};

// Noise with flat stretches and every alpha, so no band of rows looks like its neighbour.
std::vector<uint8_t> Picture(Size size, int pitch) {
  // Bytes past width * 4 in a row keep 0xEE, so a writer that ignored the pitch would pull padding
  // into the next row and fail the comparison.
  std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * size.height, 0xEE);
  uint32_t seed = 12345;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width * 4; ++x) {
      seed = seed * 1103515245 + 12345;
      // Rows 0 to 6 are flat (0, 60, 120, 180 in every pixel), rows 7 to 20 are noise, and row 21
      // is flat again.
      const bool flat = (y / 7) % 3 == 0;
      pixels[static_cast<size_t>(y) * pitch + x] = flat ? uint8_t(x % 4 * 60) : uint8_t(seed >> 16);
    }
  return pixels;
}

fs::path ShotPath(const char* name) {
  return fs::temp_directory_path() / ("hexdots_png_" + std::to_string(getpid()) + name);
}

// From a picture of one row to one of many more rows than the writer has threads; rows padded
// beyond the picture's width, as a renderer's surfaces are.
TEST(PngWriterTest, WhatIsWrittenReadsBackPixelForPixel) {
  for (Size size : {Size{1, 1}, Size{5, 63}, Size{17, 130}, Size{720, 1280}, Size{33, 4097}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const int pitch = size.width * 4 + 12;
    std::vector<uint8_t> pixels = Picture(size, pitch);
    const fs::path file = ShotPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(engine::WritePng(file, pixels.data(), size.width, size.height, pitch, error))
        << error;
    SurfacePtr read(IMG_Load(file.c_str()), SDL_FreeSurface);
    // Removed before the assertions, so a failed check leaves no file behind.
    fs::remove(file);
    ASSERT_NE(read, nullptr) << IMG_GetError();
    // RGBA32 means R, G, B, A in memory order on either endianness, which makes the row memcmp
    // valid whatever format the loader chose.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0),
                    SDL_FreeSurface);
    ASSERT_EQ(rgba->w, size.width);
    ASSERT_EQ(rgba->h, size.height);
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      const auto* got = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      const uint8_t* want = pixels.data() + static_cast<size_t>(y) * pitch;
      // Counts differing rows, so a broken picture gives one failure instead of thousands.
      wrong += std::memcmp(got, want, size.width * 4) != 0;
    }
    EXPECT_EQ(wrong, 0) << "rows differ";
  }
}

TEST(PngWriterTest, NothingToWriteOrNowhereToWriteItIsAnError) {
  std::vector<uint8_t> pixels(16 * 16 * 4, 0x80);
  std::string error;
  EXPECT_FALSE(engine::WritePng(ShotPath("none.png"), nullptr, 16, 16, 64, error));
  EXPECT_EQ(error, "no picture");
  EXPECT_FALSE(engine::WritePng(ShotPath("empty.png"), pixels.data(), 0, 16, 64, error));
  EXPECT_FALSE(fs::exists(ShotPath("empty.png")));
  EXPECT_FALSE(
      engine::WritePng(ShotPath("missing") / "folder.png", pixels.data(), 16, 16, 64, error));
  EXPECT_EQ(error, "the file cannot be written");
}

}  // namespace
