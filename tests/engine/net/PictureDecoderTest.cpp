/*
 * Feeds handmade headers to the size reader and plain numbers to the fitting rule, so neither test
 * decodes any pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/net/PictureDecoder.h"
#include "support/PictureBytes.h"

using engine::PictureDecoder;

namespace {

// Takes ints because values such as 0xFF would be a narrowing error in a braced list of signed
// chars.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(PictureDecoder, ReadsTheSizeFromTheHeaderOfThePngOrJpeg) {
  // The length 16 is needed because the literal contains zero bytes. Width is 0x4E20 = 20000,
  // height 0x30 = 48.
  const std::string png =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + Bytes({0, 0, 0x4E, 0x20, 0, 0, 0, 0x30});
  // A JPEG frame header stores height before width: 0x0100 = 256, then 0x0280 = 640.
  const std::string jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 1, 2,  // APP0, skipped
                                  0xFF, 0xC2, 0, 11, 8, 0x01, 0x00, 0x02, 0x80});
  auto size = PictureDecoder::ReadSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 20000);
  EXPECT_EQ(size->height, 48);
  size = PictureDecoder::ReadSize(jpeg);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 256);
  // The 20-byte PNG ends before its height, and the JPEG segment claims 40 bytes that are not
  // there.
  for (const std::string& other :
       {std::string("<html>"), std::string(), png.substr(0, 20), picturebytes::GifBomb(16, 16),
        Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 40}), std::string("RIFFxxxxWEBP")})
    EXPECT_FALSE(PictureDecoder::ReadSize(other)) << other;
}

TEST(PictureDecoder, APictureIsMadeNoLargerThanItIsDrawnKeepingItsShape) {
  EXPECT_EQ(PictureDecoder::Fitted({2048, 2048}, {200, 200}).width, 200);
  EXPECT_EQ(PictureDecoder::Fitted({300, 100}, {150, 150}).height, 50);
  EXPECT_EQ(PictureDecoder::Fitted({16, 16}, {200, 200}).width, 16) << "never blown up";
  EXPECT_EQ(PictureDecoder::Fitted({300, 100}, {0, 0}).width, 300) << "no size asked";
  EXPECT_EQ(PictureDecoder::Fitted({4000, 1}, {100, 100}).height, 1) << "at least a pixel";
}

}  // namespace
