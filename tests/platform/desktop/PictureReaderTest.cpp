/*
 * Decodes pictures built in memory and checks the pixels, the size or the refusal that comes back.
 * Painter functions give the colour at each point, so the same function can both build a picture
 * and say what decoding it must return. The three tests cover the kinds of file taken, shrinking
 * to a wanted size, and input that must be turned down with a reason and no pixels.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "platform/desktop/PictureReader.h"
#include "support/PictureBytes.h"

using engine::PictureDecoder;
using engine::PictureReader;
using picturebytes::Rgba;

namespace {

// Red rising to the right, green rising downwards, blue fixed, half the pixels see-through.
Rgba Gradient(int x, int y) {
  // Dividing by 63, the last index of a 64-pixel side, makes the ramp end at exactly 255; x = 17
  // gives 68.
  return {uint8_t(x * 255 / 63), uint8_t(y * 255 / 63), 90, uint8_t((x + y) % 2 ? 255 : 128)};
}
Rgba Opaque(int x, int y) {
  Rgba c = Gradient(x, y);
  c.a = 255;
  return c;
}
Rgba Flat(int, int) {
  return {200, 40, 120, 255};
}

// Rows lie end to end with no padding, four bytes a pixel. The pointer is into `p`, so `p` must
// outlive it.
const uint8_t* PixelAt(const PictureDecoder::Pixels& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// A failed decode is reported here but still returns, so callers assert the size before they index
// the pixels.
PictureDecoder::Pixels Decoded(const std::string& bytes, PictureDecoder::Limits limits = {}) {
  PictureDecoder::Pixels out;
  std::string error;
  EXPECT_TRUE(PictureReader::Decode(bytes, limits, out, error)) << error;
  return out;
}

// Every kind of PNG and JPEG comes out as the same RGBA pixels.
TEST(PictureDecoder, EveryKindOfPngAndJpegBecomesRgba) {
  struct Case {
    const char* name;
    std::string bytes;
    Rgba (*paint)(int, int);
    int tolerance;  // JPEG is lossy
  };
  // Formats that store no alpha are expected back with 255. The 16-bit case may be off by one from
  // rounding to 8 bits. The JPEG cases use one flat colour, which keeps the loss within 4.
  const Case cases[] = {
      {"RGBA", picturebytes::Png(64, 64, PNG_COLOR_TYPE_RGBA, 8, false, Gradient), Gradient, 0},
      {"RGB", picturebytes::Png(64, 64, PNG_COLOR_TYPE_RGB, 8, false, Opaque), Opaque, 0},
      {"16-bit RGBA", picturebytes::Png(64, 64, PNG_COLOR_TYPE_RGBA, 16, false, Gradient), Gradient,
       1},
      {"palette with transparency",
       picturebytes::Png(64, 64, PNG_COLOR_TYPE_PALETTE, 8, false,
                         [](int x, int y) {
                           // Blocks of 8 x 8 pixels give 8 reds times 8 alphas, 64 colours in all,
                           // which fits a palette of 256. Alpha runs from 31 to 255.
                           return Rgba{uint8_t(x / 8 * 32), 0, 0, uint8_t(y / 8 * 32 + 31)};
                         }),
       [](int x, int y) {
         return Rgba{uint8_t(x / 8 * 32), 0, 0, uint8_t(y / 8 * 32 + 31)};
       },
       0},
      {"1-bit grey",
       picturebytes::Png(64, 64, PNG_COLOR_TYPE_GRAY, 1, false,
                         [](int x, int) {
                           return x % 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255};
                         }),
       [](int x, int) {
         // Only red was painted, yet white is expected: the grey files take their level from the
         // red channel.
         return x % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
       },
       0},
      {"grey with alpha",
       picturebytes::Png(64, 64, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false,
                         [](int x, int y) {
                           return Rgba{uint8_t(x), 0, 0, uint8_t(255 - y)};
                         }),
       [](int x, int y) {
         return Rgba{uint8_t(x), uint8_t(x), uint8_t(x), uint8_t(255 - y)};
       },
       0},
      {"interlaced RGB", picturebytes::Png(64, 64, PNG_COLOR_TYPE_RGB, 8, true, Opaque), Opaque, 0},
      {"baseline JPEG", picturebytes::Jpeg(64, 64, false, false, Flat), Flat, 4},
      {"progressive JPEG", picturebytes::Jpeg(64, 64, true, false, Flat), Flat, 4},
      {"grey JPEG", picturebytes::Jpeg(64, 64, false, true, Flat),
       [](int, int) {
         // Grey is the painted red, 200, and not a brightness mixed from the three channels, which
         // would be near 97.
         return Rgba{200, 200, 200, 255};
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureDecoder::Pixels p = Decoded(c.bytes);
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 64);
    // The points take in both alphas of the gradient: x + y is even at (0, 0) and (63, 63), giving
    // 128, and odd at the other two, giving 255.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {17, 40}, {63, 63}}) {
      const Rgba want = c.paint(x, y);
      const uint8_t* got = PixelAt(p, x, y);
      const int wanted[4] = {want.r, want.g, want.b, want.a};
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], wanted[k], c.tolerance) << x << "," << y;
    }
  }
}

// A picture is made at the size it is drawn at, keeping its shape and its colour; a
// small one is not blown up.
TEST(PictureDecoder, APictureIsMadeNoLargerThanItIsDrawn) {
  struct Case {
    const char* name;
    std::string bytes;
    // `fit` is the box to shrink into and `made` the size expected. 300 x 100 in a box of 150 is
    // halved to 150 x 50; a fit of 0 x 0 leaves the size alone.
    PictureDecoder::Size fit, made;
  };
  const Case cases[] = {
      {"2048 x 2048 PNG",
       picturebytes::Png(2048, 2048, PNG_COLOR_TYPE_RGB, 8, false, Flat),
       {200, 200},
       {200, 200}},
      {"wide PNG",
       picturebytes::Png(300, 100, PNG_COLOR_TYPE_RGB, 8, false, Flat),
       {150, 150},
       {150, 50}},
      {"1600 x 1200 JPEG",
       picturebytes::Jpeg(1600, 1200, false, false, Flat),
       {200, 200},
       {200, 150}},
      {"small PNG",
       picturebytes::Png(16, 16, PNG_COLOR_TYPE_RGB, 8, false, Flat),
       {200, 200},
       {16, 16}},
      {"no fit given",
       picturebytes::Png(300, 100, PNG_COLOR_TYPE_RGB, 8, false, Flat),
       {0, 0},
       {300, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 2048 is the longest side taken, so the first case sits exactly on the limit and must pass.
    const PictureDecoder::Pixels p = Decoded(c.bytes, {2048, c.fit});
    ASSERT_EQ(p.width, c.made.width);
    ASSERT_EQ(p.height, c.made.height);
    const uint8_t* middle = PixelAt(p, p.width / 2, p.height / 2);
    EXPECT_NEAR(middle[0], 200, 4);
    EXPECT_NEAR(middle[1], 40, 4);
    EXPECT_NEAR(middle[2], 120, 4);
    EXPECT_EQ(middle[3], 255);
  }
  // See-through pixels lend no colour to their opaque neighbours.
  const auto halves = picturebytes::Png(4, 1, PNG_COLOR_TYPE_RGBA, 8, false, [](int x, int) {
    return x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 0};
  });
  // Four pixels shrink to one. Alpha averages to 510 / 4, rounded to 128, while colour is weighted
  // by alpha, so the clear blue pixels add nothing; a plain average would give half red, half
  // blue.
  const PictureDecoder::Pixels one = Decoded(halves, {2048, {1, 1}});
  ASSERT_EQ(one.width, 1);
  EXPECT_EQ(one.rgba[0], 255);
  EXPECT_EQ(one.rgba[2], 0);
  EXPECT_EQ(one.rgba[3], 128);
}

// Each refusal comes before any pixel is allocated, with its reason.
TEST(PictureDecoder, RefusesWhatIsNotAPngOrJpegOrIsTooLargeWithItsReason) {
  std::string broken = picturebytes::Png(4, 4, {1, 2, 3, 255});
  // The closing IEND chunk takes 12 bytes, so cutting 20 also damages the chunk before it.
  broken.resize(broken.size() - 20);
  std::string jpegBomb = picturebytes::Jpeg(8, 8, false, false, Flat);
  // FF C0 starts the baseline frame header: two bytes of length, one of precision, then height at
  // +5 and width at +7, high byte first. Only the high bytes change, so each side becomes 0x7508,
  // or 29960, as the expected message says.
  const size_t frame = jpegBomb.find("\xFF\xC0");
  jpegBomb[frame + 5] = jpegBomb[frame + 7] = '\x75';  // 30,000 x 30,000
  const struct {
    const char* name;
    std::string bytes;
    // The start of the expected message; the text after "Broken picture: " is left open. Limits
    // are the defaults: 2049 x 1 fails on its width alone, while 1100 x 1000 is within them and is
    // refused for being interlaced at that size.
    const char* reason;
  } cases[] = {
      {"GIF bomb", picturebytes::GifBomb(16, 65535),
       "Picture refused: a GIF picture; PNG or JPEG expected"},
      {"BMP", "BM" + std::string(40, '\0'), "Picture refused: a BMP picture; PNG or JPEG expected"},
      {"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16),
       "Picture refused: a WebP picture; PNG or JPEG expected"},
      {"HTML", "<html>no</html>", "Picture refused: not a picture; PNG or JPEG expected"},
      {"PNG bomb", picturebytes::PngHeader(65535, 65535),
       "Picture of 65535 x 65535 pixels; at most 2048 x 2048 is taken"},
      {"PNG one pixel too wide", picturebytes::PngHeader(2049, 1),
       "Picture of 2049 x 1 pixels; at most 2048 x 2048 is taken"},
      {"JPEG bomb", jpegBomb, "Picture of 29960 x 29960 pixels; at most 2048 x 2048 is taken"},
      {"empty PNG", picturebytes::PngHeader(0, 4), "Picture of 0 x 4 pixels"},
      {"cut short", broken, "Broken picture: "},
      {"large interlaced", picturebytes::Png(1100, 1000, PNG_COLOR_TYPE_RGB, 8, true, Flat),
       "Interlaced picture of 1100 x 1000 pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureDecoder::Pixels out;
    std::string error;
    EXPECT_FALSE(PictureReader::Decode(c.bytes, {}, out, error));
    // `rfind` from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    // This matters most for the cut-short picture, whose header is sound: its failure must leave
    // no half-read pixels behind.
    EXPECT_TRUE(out.rgba.empty());
  }
}

}  // namespace
