/*
 * Checks that a picture budget frees pictures not shown lately and restores them on demand.
 * Download makes a real picture from an in-memory PNG, and the budget gets it together with that
 * file, from which a freed picture is decoded again. Show marks a picture as in use and Poll
 * closes the frame, so the order of these calls decides which pictures stay.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/PlatformServices.h"
#include "engine/net/PictureBudget.h"
#include "engine/ui/Picture.h"
#include "platform/desktop/PictureReader.h"
#include "platform/desktop/SurfacePicture.h"
#include "support/PictureBytes.h"

using engine::Picture;
using engine::PictureBudget;
using engine::PictureDecoder;

namespace {

struct Downloaded {
  std::shared_ptr<const Picture> picture;
  std::string file;
};

Downloaded Download(uint8_t shade) {
  Downloaded d;
  d.file = picturebytes::Png(16, 16, {shade, 0, 0, 255});
  PictureDecoder::Pixels pixels;
  std::string error;
  EXPECT_TRUE(engine::PictureReader::Decode(d.file, {}, pixels, error)) << error;
  d.picture =
      engine::RequiredPlatform().MakePicture(pixels.width, pixels.height, std::move(pixels.rgba));
  return d;
}

std::vector<bool> Held(const std::vector<Downloaded>& pictures) {
  std::vector<bool> held;
  for (const auto& d : pictures) held.push_back(d.picture->held());
  return held;
}

// Pictures shown in the last frame stay; past the budget the least recently shown go, and
// one shown again is made again from its file, off the frame loop.
TEST(PictureBudget, TheLeastRecentlyShownGoAndComeBackWhenShownAgain) {
  std::vector<Downloaded> pictures;
  for (uint8_t i = 0; i < 5; ++i) pictures.push_back(Download(i * 50));
  const size_t file = pictures[0].file.size(), each = pictures[0].picture->bytes() + file;
  // Room for exactly three held pictures: the two let go still cost a file each, and the 16 spare
  // bytes absorb small differences in file size.
  const size_t room = 3 * each + 2 * file + 16;  // the files of those let go are kept too
  PictureBudget budget(room);
  auto work = engine::RequiredPlatform().MakePictureWork();
  for (const auto& d : pictures) budget.Add(d.picture, d.file, {});
  for (const auto& d : pictures) d.picture->Show();
  budget.Poll(*work);
  EXPECT_EQ(Held(pictures), std::vector<bool>(5, true)) << "all five on screen";

  budget.Poll(*work);  // a frame that showed none of them
  EXPECT_EQ(Held(pictures), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_LE(budget.used(), room);

  const uint64_t before = pictures[0].picture->id();
  EXPECT_FALSE(pictures[0].picture->Show()) << "drawn as its placeholder meanwhile";
  // The decode ends at an unknown time, so up to 500 frames are polled, 1 ms apart.
  for (int frame = 0; frame < 500 && !pictures[0].picture->held(); ++frame) {
    budget.Poll(*work);
    pictures[0].picture->Show();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(pictures[0].picture->held());
  EXPECT_NE(pictures[0].picture->id(), before) << "a new id: its textures are made anew";
  EXPECT_EQ(pictures[0].picture->width(), 16);
  // Picture 0 is now the latest shown. Pictures 2, 3 and 4 were last shown in that order, so 2
  // goes.
  budget.Poll(*work);
  EXPECT_EQ(Held(pictures), (std::vector<bool>{true, false, false, true, true}))
      << "the least recently shown of the others made room";
  SDL_Surface* pixels = engine::SurfacePicture::Of(*pictures[0].picture).surface();
  EXPECT_EQ(*static_cast<const uint32_t*>(pixels->pixels), 0xFF000000u) << "its own pixels";
}

TEST(PictureBudget, APictureNoImageHoldsAnyMoreIsForgotten) {
  PictureBudget budget(1 << 20);
  auto work = engine::RequiredPlatform().MakePictureWork();
  {
    Downloaded d = Download(9);
    budget.Add(d.picture, d.file, {});
    EXPECT_GT(budget.used(), d.file.size());
  }
  // The block dropped the test's last reference. With 1 MiB of room nothing is pushed out for
  // space, so only that can empty the count.
  budget.Poll(*work);
  EXPECT_EQ(budget.used(), 0u);
}

}  // namespace
