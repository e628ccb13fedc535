/*
 * Draws small scenes through the engine and reads pixels back to check what reached the screen. A
 * test calls Start for the canvas, adds objects under it, calls DrawFrame and then compares the
 * pixels from At with expected colours; a change to an object needs another DrawFrame before it
 * can be seen. Positions are canvas units with y growing upwards, equal to pixels except where a
 * test starts with a smaller screen. Expected points are worked out from each rectangle's centre
 * and size, usually a few units either side of an edge.
 */
#include <cmath>

#include "HeadlessFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "platform/desktop/SurfacePicture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;

namespace {

class RenderTest : public HeadlessFixture {
 protected:
  // The centre is measured from the parent's lower left corner, not from the screen's, which
  // matters for images nested in other objects. The returned reference is to a component of the
  // new object, so it must not be used once that object is destroyed.
  Image& AddImage(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                  const std::string& sprite = "") {
    SceneObject& o = parent.CreateChild(name);
    o.rect().Place({0, 0}, centre, size);
    Image& image = o.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
  }
};

TEST_F(RenderTest, TintedImagesShowTheirColourAndOpacityOverBlack) {
  SceneObject& canvas = Start();
  AddImage(canvas, "plain", {100, 100}, {80, 80}, Color::Rgb255(200, 40, 20));
  AddImage(canvas, "sprite", {300, 100}, {80, 80}, Color::Rgb255(20, 200, 100), "block");
  // Opacity 128 of 255 over black leaves about half the tint: 200 * 128 / 255 is about 100.
  AddImage(canvas, "faded", {500, 100}, {80, 80}, Color::Rgb255(200, 200, 200, 128), "block");
  // The tint is opaque here, so the drop from 255 to 128 has to come from the picture's own
  // opacity.
  AddImage(canvas, "seeThrough", {100, 300}, {80, 80}, Color::Rgb255(0, 0, 255), "half");
  DrawFrame();
  EXPECT_TRUE(Near(At(100, 100), {200, 40, 20, 255}));
  EXPECT_TRUE(Near(At(300, 100), {20, 200, 100, 255}));
  EXPECT_TRUE(Near(At(500, 100), {100, 100, 100, 255}));
  EXPECT_TRUE(Near(At(100, 300), {0, 0, 128, 255}));
  EXPECT_TRUE(Near(At(100, 150), kBlack));  // just above the first one
  // The first image spans 60 to 140 both ways, so 145 lies 5 units past its right edge.
  EXPECT_TRUE(Near(At(145, 100), kBlack));
}

TEST_F(RenderTest, RotationAndScaleTurnAboutThePivot) {
  SceneObject& canvas = Start();
  Image& bar = AddImage(canvas, "bar", {360, 640}, {300, 40}, Color::White(), "block");
  // Upright, the bar spans 490 to 790 in y and 340 to 380 in x, so 760 and 520 are near its ends
  // and x = 460 is clear of it.
  bar.rect().rotation = 90;  // now standing upright
  Image& grown = AddImage(canvas, "grown", {150, 200}, {50, 50}, Color::Rgb255(255, 255, 0));
  // Doubling about the centre gives x from 100 to 200 and y from 150 to 250, so x = 210 is just
  // outside.
  grown.rect().SetUniformScale(2);
  Image& leaning = AddImage(canvas, "leaning", {550, 200}, {200, 20}, Color::White(), "block");
  // A positive angle turns counterclockwise: the point 50 right and 50 up is about 71 units along
  // the bar, within its half length of 100. The mirrored point below shows that it did not turn
  // the other way.
  leaning.rect().rotation = 45;
  DrawFrame();
  EXPECT_TRUE(Near(At(360, 760), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(360, 520), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(460, 640), kBlack));              // where it lay before turning
  EXPECT_TRUE(Near(At(195, 240), {255, 255, 0, 255}));  // inside 100 x 100, outside 50 x 50
  EXPECT_TRUE(Near(At(210, 200), kBlack));
  EXPECT_TRUE(Near(At(550 + 50, 200 + 50), {255, 255, 255, 255}));  // along the diagonal
  EXPECT_TRUE(Near(At(550 + 50, 200 - 50), kBlack));
}

TEST_F(RenderTest, NegativeScaleMirrorsThePicture) {
  SceneObject& canvas = Start();
  const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  struct Case {
    Vec2 scale;
    float rotation;
    SDL_Color left, right;
  };
  // Only left and right are compared, so a vertical flip alone changes nothing. A half turn swaps
  // the sides, and together with a horizontal mirror it swaps them back, as the last case expects.
  const Case cases[] = {
      {{1, 1}, 0, red, blue},   {{-1, 1}, 0, blue, red},  {{1, -1}, 0, red, blue},
      {{-1, -1}, 0, blue, red}, {{1, 1}, 180, blue, red}, {{-1, 1}, 180, red, blue},
  };
  Image& image = AddImage(canvas, "split", {360, 640}, {200, 100}, Color::White(), "split");
  for (const Case& c : cases) {
    // Scale and rotation are both set on every pass, because the one image is reused and would
    // otherwise keep the previous case's values.
    image.rect().localScale = c.scale;
    image.rect().rotation = c.rotation;
    DrawFrame();
    EXPECT_TRUE(Near(At(300, 640), c.left))
        << c.scale.x << ", " << c.scale.y << " @ " << c.rotation;
    EXPECT_TRUE(Near(At(420, 640), c.right))
        << c.scale.x << ", " << c.scale.y << " @ " << c.rotation;
  }
}

TEST_F(RenderTest, FillsShowOnlyTheirPart) {
  SceneObject& canvas = Start();
  Image& bar = AddImage(canvas, "bar", {200, 600}, {200, 50}, Color::White(), "block");
  bar.fillMethod = Image::Fill::Horizontal;
  // The bar spans 100 to 300 in x and fills from the left, so half of it ends at 200: 120 is lit
  // and 280 is not.
  bar.fillAmount = 0.5f;
  // Clockwise from the bottom: a quarter covers the lower left.
  Image& clock = AddImage(canvas, "clock", {500, 600}, {200, 200}, Color::White(), "block");
  clock.fillMethod = Image::Fill::Radial360;
  clock.fillAmount = 0.25f;
  Image& back = AddImage(canvas, "back", {500, 300}, {200, 200}, Color::White());
  back.fillMethod = Image::Fill::Radial360;
  back.fillAmount = 0.25f;
  // Counterclockwise from the bottom, the same quarter covers the lower right instead: (550, 250)
  // is lit and (450, 250) is not.
  back.fillClockwise = false;
  Image& none = AddImage(canvas, "none", {200, 300}, {100, 100}, Color::White());
  none.fillMethod = Image::Fill::Horizontal;
  // An amount of zero must draw nothing at all, so the image's very centre is checked.
  none.fillAmount = 0;
  DrawFrame();
  EXPECT_TRUE(Near(At(120, 600), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(280, 600), kBlack));
  EXPECT_TRUE(Near(At(450, 550), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(550, 550), kBlack));
  EXPECT_TRUE(Near(At(450, 650), kBlack));
  EXPECT_TRUE(Near(At(550, 250), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(450, 250), kBlack));
  EXPECT_TRUE(Near(At(200, 300), kBlack));
}

TEST_F(RenderTest, SlicedPictureKeepsItsBordersAtAnySize) {
  SceneObject& canvas = Start();
  AddImage(canvas, "wide", {360, 640}, {300, 100}, Color::White(), "frame");
  // Two 10-unit borders can't fit in 10 units, so they take the whole rectangle and even its
  // centre is red.
  AddImage(canvas, "small", {100, 100}, {10, 10}, Color::White(), "frame");
  DrawFrame();
  SDL_Color red{255, 0, 0, 255}, white{255, 255, 255, 255};
  // The left edge is at 360 - 150 = 210 and the border ends at 220.
  EXPECT_TRUE(Near(At(215, 640), red));    // 5 units inside the left edge
  EXPECT_TRUE(Near(At(225, 640), white));  // past the 10-unit border: not stretched
  EXPECT_TRUE(Near(At(360, 640), white));
  EXPECT_TRUE(Near(At(360, 685), red));  // top border
  EXPECT_TRUE(Near(At(100, 100), red));  // borders shrink into a small rectangle
}

// Red border, white middle: any mix of the two keeps red full, a seam would not.
TEST_F(RenderTest, TurnedSlicedPictureHasNoSeams) {
  SceneObject& canvas = Start();
  for (float degrees : {30.f, 90.f, 137.f}) {
    Image& bar = AddImage(canvas, "bar", {360, 640}, {300, 40}, Color::White(), "frame");
    bar.rect().rotation = degrees;
    DrawFrame();
    float r = degrees * 3.14159265f / 180.f;
    // The bar reaches 150 along and 20 across from its centre, so the samples stay 4 units inside
    // its outer edges, where blending with the black background can't be taken for a seam. Steps
    // of half a unit keep a thin seam from falling between two samples.
    for (float along = -146; along <= 146; along += 0.5f)
      for (float across : {-16.f, 0.f, 16.f}) {
        // Turns the offset within the bar counterclockwise by r and adds the centre, giving the
        // canvas point that shows that part of the bar.
        float x = 360 + along * std::cos(r) - across * std::sin(r);
        float y = 640 + along * std::sin(r) + across * std::cos(r);
        ASSERT_GT(At(x, y).r, 200) << degrees << " degrees, at " << along << ", " << across;
      }
    EXPECT_TRUE(Near(At(360, 640), {255, 255, 255, 255}));
    // Without this the next bar would be drawn over the old one, whose red and white could show
    // through a seam and hide it.
    engine_->Destroy(bar.object());
  }
}

TEST_F(RenderTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
  SceneObject& canvas = Start();
  Image& under = AddImage(canvas, "under", {200, 200}, {100, 100}, Color::Rgb255(255, 0, 0));
  // The two images overlap from x = 200 to 250, so the sample at 230 shows which was drawn last.
  AddImage(canvas, "over", {250, 200}, {100, 100}, Color::Rgb255(0, 255, 0));
  Image& child = AddImage(under.object(), "child", {20, 20}, {20, 20}, Color::Rgb255(0, 0, 255));
  (void)child;
  Image& hidden = AddImage(canvas, "hidden", {600, 600}, {100, 100}, Color::White());
  hidden.object().SetActive(false);
  DrawFrame();
  EXPECT_TRUE(Near(At(160, 200), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(230, 200), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(At(170, 170), {0, 0, 255, 255}));  // child sits at its parent's corner
  EXPECT_TRUE(Near(At(600, 600), kBlack));
}

TEST_F(RenderTest, RectMaskClipsItsChildren) {
  SceneObject& canvas = Start();
  SceneObject& view = canvas.CreateChild("view");
  view.rect().Place({0, 0}, {360, 640}, {200, 100});
  view.AddComponent<engine::RectMask>();
  // The content is centred in the view but far larger, covering 160 to 560 by 440 to 840, while
  // the view covers 260 to 460 by 590 to 690. The points at (360, 700) and (480, 640) would both
  // be white without the mask.
  AddImage(view, "content", {100, 50}, {400, 400}, Color::White());
  DrawFrame();
  EXPECT_TRUE(Near(At(360, 640), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(455, 680), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(360, 700), kBlack));
  EXPECT_TRUE(Near(At(480, 640), kBlack));
}

TEST_F(RenderTest, CanvasScalesTheReferenceLayoutOntoTheScreen) {
  SceneObject& canvas = Start({360, 640});
  AddImage(canvas, "middle", {360, 640}, {100, 100}, Color::Rgb255(255, 0, 255));
  DrawFrame();
  // Half the reference size: canvas (360, 640) is pixel (180, 320); 100 units are 50 pixels.
  EXPECT_TRUE(Near(At(180, 320), {255, 0, 255, 255}));
  // The image covers pixels 155 to 205 across. Moved but not scaled, it would reach 230 and light
  // the pixel at 210 as well.
  EXPECT_TRUE(Near(At(200, 320), {255, 0, 255, 255}));
  EXPECT_TRUE(Near(At(210, 320), kBlack));
}

TEST_F(RenderTest, MissingPictureIsReportedOnceAndDrawnAsItsTint) {
  SceneObject& canvas = Start();
  AddImage(canvas, "lost", {100, 100}, {50, 50}, Color::Rgb255(0, 200, 0), "nowhere");
  DrawFrame();
  // A second frame needs the missing sprite again, so a report made on every draw would count 2.
  DrawFrame();
  EXPECT_EQ(engine::Log::Count("Sprite \"nowhere\""), 1);
  EXPECT_TRUE(Near(At(100, 100), {0, 200, 0, 255}));
}

// Bright pixels of a label inside its rectangle, and none outside it.
TEST_F(RenderTest, LabelDrawsItsTextWhereItStands) {
  SceneObject& canvas = Start();
  SceneObject& o = canvas.CreateChild("label");
  o.rect().Place({0, 0}, {360, 640}, {400, 100});
  auto& label = o.AddComponent<engine::Text>();
  label.text = "HEXDOTS 2048";
  label.fontSize = 48;
  label.color = Color::Rgb255(255, 255, 0);
  DrawFrame();
  int inside = 0, outside = 0;
  // The label covers 160 to 560 by 590 to 690. The scan goes 60 pixels further at the sides and 50
  // above and below, to catch type that spills over, and takes every second pixel both ways to
  // save reads.
  for (int y = 540; y < 740; y += 2)
    for (int x = 100; x < 620; x += 2) {
      SDL_Color c = At(static_cast<float>(x), static_cast<float>(y));
      bool lit = c.r > 128 && c.g > 128 && c.b < 64;  // yellow type
      bool within = x >= 160 && x < 560 && y >= 590 && y < 690;
      (within ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, LabelIsRedrawnOnlyWhenWhatItShowsChanges) {
  SceneObject& canvas = Start();
  SceneObject& o = canvas.CreateChild("label");
  o.rect().Place({0, 0}, {360, 640}, {400, 100});
  auto& label = o.AddComponent<engine::Text>();
  label.text = "12";
  DrawFrame();
  DrawFrame();
  // The second frame shows the same text, so it has to reuse the first one's rendering.
  EXPECT_EQ(backend_->texts().rendersDone(), 1);
  label.color = Color::Rgb255(255, 0, 0);  // colour is applied when drawing
  DrawFrame();
  EXPECT_EQ(backend_->texts().rendersDone(), 1);
  int red = 0;
  for (int x = 330; x < 390; ++x)
    for (int y = 620; y < 660; ++y) red += At(static_cast<float>(x), static_cast<float>(y)).r > 200;
  EXPECT_GT(red, 20);
  label.text = "24";
  DrawFrame();
  label.fontSize = 20;
  DrawFrame();
  // One rendering for the first text, one for the new text and one for the new size; the change of
  // colour adds none.
  EXPECT_EQ(backend_->texts().rendersDone(), 3);
}

TEST_F(RenderTest, BestFitShrinksTextToTheBoxWidth) {
  SceneObject& canvas = Start();
  SceneObject& o = canvas.CreateChild("label");
  o.rect().Place({0, 0}, {360, 640}, {100, 100});
  auto& label = o.AddComponent<engine::Text>();
  label.text = "123456789";
  label.fontSize = 60;
  label.bestFit = true;
  DrawFrame();
  int lit = 0, spill = 0;
  for (int x = 200; x < 520; ++x) {
    SDL_Color c = At(static_cast<float>(x), 640);
    // The box spans 310 to 410, and 2 pixels of slack on each side allow for smoothed glyph edges.
    // The row at y = 640 runs through the middle of the box, so it crosses the digits.
    if (c.r > 128) (x >= 308 && x < 412 ? lit : spill)++;
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(spill, 0);
}

}  // namespace

namespace {

// A picture made at run time, as a download gives it: red left half, blue right half.
std::shared_ptr<const engine::Picture> SplitPicture(SDL_Color left, SDL_Color right) {
  // RGBA32 names the order of the bytes in memory, so the four writes below put red first whatever
  // the machine's byte order.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const SDL_Color c = x < 4 ? left : right;
      // Rows are pitch bytes apart, which may be more than the 8 * 4 bytes of their pixels, so the
      // row offset can't be worked out from the width.
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  return engine::SurfacePicture::FromSurface(s);
}

TEST_F(RenderTest, RunTimePictureIsDrawnInsteadOfTheNamedSpriteAndCanBeSwapped) {
  SceneObject& canvas = Start();
  Image& icon = AddImage(canvas, "icon", {200, 200}, {160, 160}, Color::White(), "block");
  // The sprite name stays set, so this also shows that a picture takes precedence over it. The
  // icon spans 120 to 280 and its halves meet at 200, which puts the samples at 150 and 250 well
  // inside each colour.
  icon.picture = SplitPicture({255, 0, 0, 255}, {0, 0, 255, 255});
  DrawFrame();
  EXPECT_TRUE(Near(At(150, 200), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(250, 200), {0, 0, 255, 255}));
  // Same image and same size but a new picture: anything kept for drawing the old one must not be
  // used again.
  icon.picture = SplitPicture({0, 255, 0, 255}, {0, 255, 0, 255});
  DrawFrame();
  EXPECT_TRUE(Near(At(150, 200), {0, 255, 0, 255}));
  // With no picture the image goes back to its named sprite, drawn white by the white tint.
  icon.picture = nullptr;
  DrawFrame();
  EXPECT_TRUE(Near(At(150, 200), {255, 255, 255, 255}));
}

}  // namespace
