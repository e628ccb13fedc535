// Our own readers of the shipped picture kinds, PNG and WebP, against SDL_image.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/PngReader.h"
#include "platform/desktop/WebpReader.h"

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Bytes = std::vector<uint8_t>;

// PNG stores its numbers high byte first: 37 becomes 0, 0, 0, 37.
void PutBigEndian(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the check sum covers type and data together, which is why
// the two are joined first. For IHDR that is a length of 13 and a sum over 17 bytes.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// The value each PNG filter expects from the neighbouring bytes; filter 0 expects nothing.
uint8_t Predict(int filter, int left, int up, int upLeft) {
  switch (filter) {
    case 1:
      return static_cast<uint8_t>(left);
    case 2:
      return static_cast<uint8_t>(up);
    case 3:
      // Added as ints, so the sum doesn't wrap: 200 and 100 give 150, where a byte sum would wrap
      // to 44 and give 22.
      return static_cast<uint8_t>((left + up) / 2);
    case 4: {
      // Takes the neighbour nearest to left + up - upLeft; ties go to left, then up. For left 10,
      // up 20 and upLeft 12 the estimate is 18, the distances are 8, 2 and 6, and up is chosen.
      const int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up),
                pc = std::abs(p - upLeft);
      return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
    }
    default:
      return 0;
  }
}

// A noisy picture whose rows take the five filters in turn, in IDAT chunks of 1000 bytes.
Bytes NoisyPng(int width, int height, int channels, std::vector<Bytes>& chunksExtra) {
  const int rowBytes = width * channels;
  std::vector<Bytes> pixels(height, Bytes(rowBytes));
  uint32_t seed = 99;
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < rowBytes; ++i) {
      // A fixed seed and wrapping unsigned arithmetic give the same picture on every run. The top
      // four bits add noise of 0 to 15 to a slope.
      seed = seed * 1664525 + 1013904223;
      pixels[y][i] = static_cast<uint8_t>(i * 3 + y * 5 + (seed >> 28));
    }
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    const int filter = y % 5;
    raw.push_back(static_cast<uint8_t>(filter));
    for (int i = 0; i < rowBytes; ++i) {
      // Left means the same channel of the pixel before, so it lies `channels` bytes back.
      // Neighbours outside the picture count as 0.
      const int left = i >= channels ? pixels[y][i - channels] : 0;
      const int up = y > 0 ? pixels[y - 1][i] : 0;
      const int upLeft = y > 0 && i >= channels ? pixels[y - 1][i - channels] : 0;
      // The difference wraps to a byte: 5 less 250 is stored as 11, and the reader gets 5 back
      // from 250 + 11.
      raw.push_back(static_cast<uint8_t>(pixels[y][i] - Predict(filter, left, up, upLeft)));
    }
  }
  // compress2 needs the worst-case room up front and writes the true length back into packedSize,
  // to which the buffer is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // Eight bits a channel, colour type 6 for RGBA or 2 for RGB, then compression, filter method and
  // interlacing, all 0.
  header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  PutChunk(png, "IHDR", header);
  // Extra chunks go between header and picture data, which is where a tRNS chunk has to stand.
  for (const Bytes& extra : chunksExtra) png.insert(png.end(), extra.begin(), extra.end());
  // Splits one compressed stream, so 2500 bytes make chunks of 1000, 1000 and 500 that a reader
  // has to join before unpacking.
  for (size_t at = 0; at < packed.size(); at += 1000)
    PutChunk(png, "IDAT",
             Bytes(packed.begin() + at, packed.begin() + std::min(packed.size(), at + 1000)));
  PutChunk(png, "IEND", {});
  return png;
}

// The picture with one byte of its header changed, the header's check sum made to match.
Bytes WithHeaderByte(Bytes png, size_t at, uint8_t value) {
  // Offsets count from the start of the file: 8 bytes of signature, 4 of length and 4 of type put
  // the width at 16, the bit depth at 24, the colour type at 25 and interlacing at 28.
  png[at] = value;
  // The sum covers 17 bytes from the chunk type at 12 and is stored right after them, at 29. Left
  // stale, it would get the file refused as damaged and not for its kind.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

using Reader = SDL_Surface* (*)(const fs::path&);

class AssetReaderTest : public ::testing::Test {
 protected:
  // Removing a file that was never written is no error, so tests that only read shipped pictures
  // can share this.
  void TearDown() override { fs::remove(file_); }

  const fs::path& Write(const Bytes& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before its path is returned. Each call replaces the previous contents.
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file_;
  }

  // Whether the picture reads as SDL_image reads it, pixel for pixel.
  static void ExpectSameAsSdlImage(const fs::path& file, Reader read = engine::ReadPng) {
    SurfacePtr ours(read(file), SDL_FreeSurface);
    ASSERT_NE(ours, nullptr);
    ASSERT_EQ(ours->format->format, SDL_PIXELFORMAT_ARGB8888);
    SurfacePtr loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // SDL_image may return another pixel layout, so its picture is brought to ours before bytes
    // are compared.
    SurfacePtr theirs(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                      SDL_FreeSurface);
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    int rowsDiffering = 0;
    // Compared row by row over width * 4 bytes, because a row's pitch may include padding that
    // isn't part of the picture.
    for (int y = 0; y < ours->h; ++y)
      rowsDiffering += std::memcmp(static_cast<uint8_t*>(ours->pixels) + y * ours->pitch,
                                   static_cast<uint8_t*>(theirs->pixels) + y * theirs->pitch,
                                   size_t(ours->w) * 4) != 0;
    EXPECT_EQ(rowsDiffering, 0);
  }

  // The process id keeps test programs running side by side from writing over each other's file.
  fs::path file_ =
      fs::temp_directory_path() / ("hexdots_read_" + std::to_string(getpid()) + ".png");
};

TEST_F(AssetReaderTest, EveryFilterReadsAsSdlImageReadsIt) {
  std::vector<Bytes> none;
  // A picture one pixel wide has no left neighbour anywhere. With 23 rows each of the five filters
  // comes up at least four times.
  for (int channels : {3, 4})
    for (int width : {1, 37}) {
      SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(width) + " wide");
      ExpectSameAsSdlImage(Write(NoisyPng(width, 23, channels, none)));
    }
}

TEST_F(AssetReaderTest, EveryShippedPictureReadsAsSdlImageReadsIt) {
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(HEXDOTS_BINARY_DIR "/assets/sprites")) {
    const fs::path ext = entry.path().extension();
    if (ext != ".png" && ext != ".webp") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ExpectSameAsSdlImage(entry.path(), ext == ".png" ? engine::ReadPng : engine::ReadWebp);
    ++pictures;
  }
  // Without a minimum, an empty or misplaced folder would pass with nothing compared.
  EXPECT_GT(pictures, 40);
}

// RGBA noise, as lossless WebP (with alpha or without) or lossy.
Bytes NoisyWebp(int width, int height, bool alpha, bool lossless) {
  Bytes rgba(size_t(width) * height * 4);
  uint32_t seed = 7;
  for (size_t i = 0; i < rgba.size(); ++i) {
    seed = seed * 1664525 + 1013904223;
    // Each fourth byte is alpha, held at 255 when the picture is to have none.
    rgba[i] = i % 4 == 3 && !alpha ? 255 : static_cast<uint8_t>(i + (seed >> 27));
  }
  uint8_t* out = nullptr;
  // The encoder allocates the output itself, so it is copied and then released with WebPFree, not
  // with delete.
  const size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out)
                               : WebPEncodeRGBA(rgba.data(), width, height, width * 4, 80, &out);
  Bytes webp(out, out + size);
  WebPFree(out);
  return webp;
}

TEST_F(AssetReaderTest, WebpOfEveryKindReadsAsSdlImageReadsIt) {
  for (bool lossless : {true, false})
    for (bool alpha : {true, false}) {
      SCOPED_TRACE(std::string(lossless ? "lossless" : "lossy") + (alpha ? ", alpha" : ""));
      // The file's name ends in .png even here; SDL_image recognises WebP by content.
      ExpectSameAsSdlImage(Write(NoisyWebp(37, 23, alpha, lossless)), engine::ReadWebp);
    }
}

TEST_F(AssetReaderTest, ABrokenWebpIsLeftToSdlImage) {
  const Bytes good = NoisyWebp(16, 16, true, true);
  std::vector<Bytes> none;
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"not a WebP", Bytes(100, 'x')},
      {"a PNG", NoisyPng(16, 16, 4, none)},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Null is the reader's way of declining a file, and a missing one below is treated alike.
    EXPECT_EQ(engine::ReadWebp(Write(c.bytes)), nullptr);
  }
  EXPECT_EQ(engine::ReadWebp(file_.string() + ".missing"), nullptr);
}

// Those SDL_image reads instead: other kinds of PNG, and any damage, which it then reports.
TEST_F(AssetReaderTest, OtherKindsAndBrokenFilesAreLeftToSdlImage) {
  std::vector<Bytes> none;
  const Bytes good = NoisyPng(16, 16, 4, none);
  Bytes colourKey;
  // A tRNS chunk for an RGB picture names one see-through colour, two bytes for each channel.
  PutChunk(colourKey, "tRNS", {0, 1, 0, 2, 0, 3});
  std::vector<Bytes> keyed = {colourKey};
  Bytes flipped = good;
  // Changes one bit and leaves the check sums as they were, unlike WithHeaderByte, so this is
  // damage and not another kind of PNG.
  flipped[flipped.size() / 2] ^= 0x10;
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"a flipped bit", flipped},
      {"16 bits a channel", WithHeaderByte(good, 24, 16)},
      {"a palette", WithHeaderByte(good, 25, 3)},
      {"interlaced", WithHeaderByte(good, 28, 1)},
      {"colour-keyed", NoisyPng(16, 16, 3, keyed)},
      {"not a PNG", Bytes(100, 'x')},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::ReadPng(Write(c.bytes)), nullptr);
  }
  EXPECT_EQ(engine::ReadPng(file_.string() + ".missing"), nullptr);
}

}  // namespace
