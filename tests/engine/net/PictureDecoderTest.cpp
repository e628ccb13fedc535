#include <gtest/gtest.h>

#include <string>

#include "engine/net/PictureDecoder.h"

using engine::PictureDecoder;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Sizes come from the header alone, for every format taken; anything else is refused.
TEST(PictureDecoder, ReadsTheSizeFromTheHeaderOfEachFormat) {
  const std::string png =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + Bytes({0, 0, 0x4E, 0x20, 0, 0, 0, 0x30});
  const std::string jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 1, 2,  // APP0, skipped
                                  0xFF, 0xC2, 0, 11, 8, 0x01, 0x00, 0x02, 0x80});
  const std::string gif = "GIF89a" + Bytes({0x20, 0x03, 0x10, 0x00});
  std::string bmp = "BM" + std::string(16, '\0') + Bytes({64, 0, 0, 0, 0xC0, 0xFF, 0xFF, 0xFF});
  bmp += std::string(8, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"png", png, 20000, 48},
      {"progressive jpeg", jpeg, 640, 256},
      {"gif", gif, 800, 16},
      {"bottom-up bmp", bmp, 64, 64},
  };
  for (const auto& c : cases) {
    auto size = PictureDecoder::ReadSize(c.bytes);
    ASSERT_TRUE(size) << c.name;
    EXPECT_EQ(size->width, c.width) << c.name;
    EXPECT_EQ(size->height, c.height) << c.name;
  }
  for (const std::string& other :
       {std::string("<html>"), std::string(), png.substr(0, 20),
        Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 40}), std::string("RIFFxxxxWEBP")})
    EXPECT_FALSE(PictureDecoder::ReadSize(other)) << other;
}

TEST(PictureDecoder, RefusesAnOversizedOrBrokenPictureBeforeDecoding) {
  const std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                           Bytes({0, 0, 0x08, 0x01, 0, 0, 0, 1}) + std::string(32, '\0');
  std::string error;
  EXPECT_FALSE(PictureDecoder::Decode(huge, 2048, error));
  EXPECT_EQ(error, "Picture of 2049 x 1 pixels; at most 2048 x 2048 is taken");
  const std::string broken = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                             Bytes({0, 0, 0, 4, 0, 0, 0, 4}) + std::string(32, '\x55');
  EXPECT_FALSE(PictureDecoder::Decode(broken, 2048, error));
  EXPECT_NE(error.find("Broken picture"), std::string::npos) << error;
}

}  // namespace
