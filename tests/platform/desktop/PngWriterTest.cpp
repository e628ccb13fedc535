#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/desktop/PngWriter.h"

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Size {
  int width, height;
};

// Noise with flat stretches and every alpha, so no band of rows looks like its neighbour.
std::vector<uint8_t> Picture(Size size, int pitch) {
  std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * size.height, 0xEE);
  uint32_t seed = 12345;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width * 4; ++x) {
      seed = seed * 1103515245 + 12345;
      const bool flat = (y / 7) % 3 == 0;
      pixels[static_cast<size_t>(y) * pitch + x] = flat ? uint8_t(x % 4 * 60) : uint8_t(seed >> 16);
    }
  return pixels;
}

// The written file read back as RGBA bytes, the file removed; null when it does not read.
SurfacePtr ReadBackRgba(const fs::path& file) {
  SurfacePtr read(IMG_Load(file.c_str()), SDL_FreeSurface);
  fs::remove(file);
  if (!read) return {nullptr, SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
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
    SurfacePtr rgba = ReadBackRgba(file);
    ASSERT_NE(rgba, nullptr) << IMG_GetError();
    ASSERT_EQ(rgba->w, size.width);
    ASSERT_EQ(rgba->h, size.height);
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      const auto* got = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      const uint8_t* want = pixels.data() + static_cast<size_t>(y) * pitch;
      wrong += std::memcmp(got, want, size.width * 4) != 0;
    }
    EXPECT_EQ(wrong, 0) << "rows differ";
  }
}

// A frame as the screen holds it, blue first, comes out red first; the fourth byte of XRGB is
// not alpha and comes out opaque.
TEST(PngWriterTest, ScreenByteOrdersComeOutAsRgba) {
  const Size size{19, 70};
  const int pitch = size.width * 4;
  const std::vector<uint8_t> screen = Picture(size, pitch);
  for (auto bytes : {engine::PixelBytes::Bgra, engine::PixelBytes::Bgrx}) {
    const bool alpha = bytes == engine::PixelBytes::Bgra;
    SCOPED_TRACE(alpha ? "BGRA" : "BGRX");
    const fs::path file = ShotPath("screen.png");
    std::string error;
    ASSERT_TRUE(
        engine::WriteScreenPng(file, screen.data(), bytes, size.width, size.height, pitch, error))
        << error;
    SurfacePtr rgba = ReadBackRgba(file);
    ASSERT_NE(rgba, nullptr) << IMG_GetError();
    int wrong = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const uint8_t* in = screen.data() + y * pitch + x * 4;
        const uint8_t* out = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        wrong += out[0] != in[2] || out[1] != in[1] || out[2] != in[0] ||
                 out[3] != (alpha ? in[3] : 255);
      }
    EXPECT_EQ(wrong, 0) << "pixels differ";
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

// The writer of shipped pictures: whatever filters it picks, libpng (through SDL_image) must
// read back exactly the pixels it was given.
constexpr int kWidth = 37;  // odd, so rows are no multiple of anything
constexpr int kHeight = 24;
constexpr int kPitch = kWidth * 4 + 12;  // rows apart by more than their pixels, as in a surface

enum Filter { kNone, kSub, kUp, kAverage, kPaeth };

struct Image {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kPitch * kHeight, 0xEE);
  uint8_t* At(int x, int y) { return bytes.data() + y * kPitch + 4 * x; }
};

int PaethOf(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int a = std::abs(p - left), b = std::abs(p - up), c = std::abs(p - upLeft);
  return a <= b && a <= c ? left : (b <= c ? up : upLeft);
}

// A picture whose every byte is `filter`'s guess from its neighbours plus 7 to 11, so that one
// filter leaves a single repeated byte and beats the others by far. The top row and left
// column are noise. `channels` 3 leaves alpha opaque.
Image Predicted(Filter filter, int channels, unsigned seed) {
  std::mt19937 rng(seed);
  Image image;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 4; ++c) {
        if (c >= channels) {
          image.At(x, y)[c] = 255;
          continue;
        }
        const int left = x > 0 ? image.At(x - 1, y)[c] : 0;
        const int up = y > 0 ? image.At(x, y - 1)[c] : 0;
        const int upLeft = x > 0 && y > 0 ? image.At(x - 1, y - 1)[c] : 0;
        int predicted = 0;
        if (filter == kSub) predicted = left;
        if (filter == kUp) predicted = up;
        if (filter == kAverage) predicted = (left + up) / 2;
        if (filter == kPaeth) predicted = PaethOf(left, up, upLeft);
        const bool edge = filter == kSub ? x == 0 : filter == kUp ? y == 0 : x == 0 || y == 0;
        image.At(x, y)[c] =
            static_cast<uint8_t>(edge || filter == kNone ? rng() : predicted + 7 + c + rng() % 2);
      }
    }
  }
  return image;
}

class SmallestPngTest : public ::testing::Test {
 protected:
  fs::path Write(const Image& image, bool smallest) {
    const fs::path file = ShotPath("smallest.png");
    std::string error;
    const auto write = smallest ? engine::WriteSmallestPng : engine::WritePng;
    EXPECT_TRUE(write(file, image.bytes.data(), kWidth, kHeight, kPitch, error)) << error;
    return file;
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove(ShotPath("smallest.png"), ignored);
  }

  static SurfacePtr Read(const fs::path& file) {
    return SurfacePtr(IMG_Load(file.c_str()), SDL_FreeSurface);
  }

  // Pixels read back as RGBA, compared byte for byte with what was written.
  static void ExpectSamePixels(const fs::path& file, Image& image) {
    SurfacePtr loaded = Read(file);
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                    SDL_FreeSurface);
    ASSERT_EQ(rgba->w, kWidth);
    ASSERT_EQ(rgba->h, kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int i = 0; i < kWidth * 4; ++i) wrong += row[i] != image.At(0, y)[i];
    }
    EXPECT_EQ(wrong, 0);
  }

  // The filter byte of each row, from the file's IDAT inflated.
  static std::vector<int> RowFilters(const fs::path& file, int bytesPerPixel) {
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string idat;
    for (size_t at = 8; at + 8 <= png.size();) {
      const uint32_t size = (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) |
                            (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
      if (png.compare(at + 4, 4, "IDAT") == 0) idat += png.substr(at + 8, size);
      at += 12 + size;
    }
    const size_t stride = static_cast<size_t>(kWidth) * bytesPerPixel + 1;
    std::vector<uint8_t> rows(stride * kHeight);
    uLongf length = static_cast<uLongf>(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &length, reinterpret_cast<const Bytef*>(idat.data()),
                         static_cast<uLong>(idat.size())),
              Z_OK);
    EXPECT_EQ(length, rows.size());
    std::vector<int> filters;
    for (int y = 0; y < kHeight; ++y) filters.push_back(rows[y * stride]);
    return filters;
  }
};

TEST_F(SmallestPngTest, ReadsBackTheExactPixelsAndLeavesAlphaOutOnlyWhenAllIsOpaque) {
  struct Case {
    const char* what;
    int channels;
    bool oneSeeThroughPixel;
  };
  const Case cases[] = {
      {"see-through", 4, false}, {"opaque", 3, false}, {"opaque but one pixel", 3, true}};
  for (const Case& c : cases) {
    for (Filter shape : {kNone, kSub, kUp, kAverage, kPaeth}) {
      SCOPED_TRACE(std::string(c.what) + ", picture shaped for filter " + std::to_string(shape));
      Image image = Predicted(shape, c.channels, 40 + shape);
      if (c.oneSeeThroughPixel) image.At(kWidth - 1, kHeight - 1)[3] = 254;
      const fs::path file = Write(image, true);
      ExpectSamePixels(file, image);
      SurfacePtr loaded = Read(file);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(loaded->format->format),
                c.channels == 4 || c.oneSeeThroughPixel);
    }
  }
}

TEST_F(SmallestPngTest, WritesEachPictureUnderTheFilterThatSuitsIt) {
  for (int channels : {3, 4}) {
    for (Filter shape : {kSub, kUp, kAverage, kPaeth}) {
      SCOPED_TRACE(std::to_string(channels) + " channels, filter " + std::to_string(shape));
      Image image = Predicted(shape, channels, 7 + shape);
      const std::vector<int> rows = RowFilters(Write(image, true), channels);
      // The top row is noise but for "sub" pictures; every row below is the one filter.
      const std::set<int> below(rows.begin() + 1, rows.end());
      EXPECT_EQ(below, std::set<int>{shape});
    }
  }
}

TEST_F(SmallestPngTest, MixesFiltersRowByRowWhereThePictureChangesHalfway) {
  std::mt19937 rng(3);
  Image image;
  const int half = kHeight / 2;
  // The upper half: gentle ramps from a different start each row, which only "sub" predicts.
  for (int y = 0; y < half; ++y) {
    const uint8_t start = rng(), slope = 1 + rng() % 4;
    for (int i = 0; i < kWidth * 4; ++i) image.At(0, y)[i] = uint8_t(start + slope * (i / 4));
  }
  // The lower half: a row of noise, then each row the one above plus a little noise ("up").
  for (int i = 0; i < kWidth * 4; ++i) image.At(0, half)[i] = uint8_t(rng());
  for (int y = half + 1; y < kHeight; ++y)
    for (int i = 0; i < kWidth * 4; ++i)
      image.At(0, y)[i] = uint8_t(image.At(0, y - 1)[i] + rng() % 4);
  const fs::path file = Write(image, true);
  ExpectSamePixels(file, image);
  const std::vector<int> rows = RowFilters(file, 4);
  // Above, "sub" or a filter that reads the same off a ramp (Paeth, the first byte aside).
  EXPECT_EQ(std::set<int>(rows.begin(), rows.begin() + half).count(kUp), 0u);
  EXPECT_EQ(std::set<int>(rows.begin() + half + 1, rows.end()), std::set<int>{kUp});
}

TEST_F(SmallestPngTest, IsSmallerThanAScreenshotOfTheSamePixels) {
  Image image = Predicted(kAverage, 4, 9);
  const auto fast = fs::file_size(Write(image, false));
  const auto smallest = fs::file_size(Write(image, true));
  EXPECT_LT(smallest, fast);
}

TEST_F(SmallestPngTest, FailsAsTheScreenshotWriterDoes) {
  Image image;
  std::string error;
  EXPECT_FALSE(engine::WriteSmallestPng("/nonexistent-dir/x.png", image.bytes.data(), kWidth,
                                        kHeight, kPitch, error));
  EXPECT_EQ(error, "the file cannot be written");
  EXPECT_FALSE(
      engine::WriteSmallestPng(ShotPath("none.png"), nullptr, kWidth, kHeight, kPitch, error));
  EXPECT_EQ(error, "no picture");
}

}  // namespace
