// A frame that would look like the last one is not drawn; any change draws again.
#include <cstring>
#include <vector>

#include "HeadlessFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class FrameSkipTest : public HeadlessFixture {
 protected:
  std::vector<SDL_Color> Captured() const {
    std::vector<SDL_Color> pixels;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) pixels.push_back(backend_->CapturedPixel(x, y));
    return pixels;
  }

  engine::Image& Add(const char* sprite, engine::Vec2 centre, engine::Vec2 size,
                     engine::Color color = engine::Color::White()) {
    engine::SceneObject& o = scene_->CreateChild(sprite);
    o.rect().Place({0, 0}, centre, size);
    engine::Image& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
  }

  // Frames 3, 7, 11 ... of a scene where pictures move, grow, turn and fill every frame.
  std::vector<std::vector<SDL_Color>> DrawnFrames(bool background, int& partial) {
    engine_.reset();
    engine::SceneObject& canvas = Start();
    if (background) Add("block", {360, 640}, {720, 1280}, engine::Color::Rgb255(30, 60, 90));
    Add("frame", {360, 640}, {300, 300});
    // Drawn by SDL, scaled, and never changing: the mover passes over its edge.
    engine::Image& part = Add("split", {330, 500}, {210, 130}, engine::Color::Rgb255(200, 90, 90));
    part.fillMethod = engine::Image::Fill::Horizontal;
    part.fillAmount = 0.7f;
    // Turned by SDL straight over the steady start, then pictures in memory over it.
    engine::Image& spinner = Add("split", {480, 760}, {120, 60});
    engine::Image& mover = Add("half", {200, 500}, {90, 90}, engine::Color::Rgb255(250, 200, 0));
    // Rising over the middle of the scaled picture, where its colours blend.
    engine::Image& climber = Add("half", {330, 420}, {24, 24}, engine::Color::Rgb255(0, 250, 0));
    engine::Image& grower = Add("half", {360, 640}, {40, 40});
    Add("half", {500, 770}, {60, 60}, engine::Color::Rgb255(240, 240, 240));  // over the spinner
    engine::Image& sweep = Add("block", {250, 780}, {100, 100}, engine::Color::Rgb255(0, 200, 90));
    sweep.fillMethod = engine::Image::Fill::Radial360;
    engine::Text& label = canvas.CreateChild("label").AddComponent<engine::Text>();
    label.rect().Place({0, 0}, {220, 520}, {200, 60});
    label.text = "1024";
    Add("half", {300, 600}, {160, 40}, engine::Color::Rgb255(90, 0, 200));  // over the movers
    // Far from the others, so drawn in boxes of their own: two see-through pictures rising with
    // their corners overlapping (boxes that overlap), a steady one over that corner, a steady
    // opaque one beneath, and one that comes and goes (the frames then differ in length).
    Add("split", {600, 200}, {140, 140});
    engine::Image& riser = Add("half", {560, 170}, {90, 90}, engine::Color::Rgb255(0, 90, 250));
    engine::Image& partner = Add("half", {640, 250}, {90, 90}, engine::Color::Rgb255(250, 0, 90));
    Add("half", {600, 210}, {40, 40}, engine::Color::Rgb255(250, 250, 0));
    engine::Image& blinker = Add("frame", {100, 1150}, {80, 80});
    std::vector<std::vector<SDL_Color>> frames;
    partial = 0;
    layered_ = 0;
    boxed_ = 0;
    for (int frame = 0; frame < 24; ++frame) {
      mover.rect().anchoredPosition.x += 3;
      grower.rect().sizeDelta += engine::Vec2{2, 3};
      spinner.rect().rotation += 7;
      sweep.fillAmount = 0.1f + 0.035f * frame;
      climber.rect().anchoredPosition.y += 3;
      riser.rect().anchoredPosition.y += 2;
      partner.rect().anchoredPosition.y += 2;
      blinker.object().SetActive(frame % 8 < 4);
      if (frame % 4 != 3) {
        engine_->Step(1.f / 60);
        continue;
      }
      DrawFrame();
      const SDL_Rect redrawn = backend_->composer().redrawn();
      if (redrawn.w > 0 && redrawn.w * redrawn.h < 720 * 1280) ++partial;
      if (backend_->composer().staticOps() > 0) ++layered_;
      if (backend_->composer().redrawnBoxes().size() > 1) ++boxed_;
      frames.push_back(Captured());
    }
    return frames;
  }

  static void ExpectSameFrames(const std::vector<std::vector<SDL_Color>>& drawn,
                               const std::vector<std::vector<SDL_Color>>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f) {
      size_t differing = 0;
      for (size_t i = 0; i < expected[f].size(); ++i)
        if (std::memcmp(&drawn[f][i], &expected[f][i], sizeof(SDL_Color)) != 0) ++differing;
      EXPECT_EQ(differing, 0u) << "frame " << f * 4 + 3;
    }
  }

  int layered_ = 0;  // frames of the last DrawnFrames drawn over a static layer
  int boxed_ = 0;    // and drawn in several boxes
};

}  // namespace

namespace {

// Drawing only where this frame differs from the last, in one box or several, shows exactly the
// frame drawn whole: pictures prepared or drawn by SDL, turned, filled, sliced, see-through, over
// a covering background or over a cleared screen.
TEST_F(FrameSkipTest, DrawingOnlyTheChangedAreaShowsTheWholeFrame) {
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "over a background" : "over a cleared screen");
    int partial = 0, none = 0;
    const auto changedOnly = DrawnFrames(background, partial);
    EXPECT_GE(boxed_, static_cast<int>(changedOnly.size()) / 2) << "drew several boxes";
    frames_.changedAreaOnly = false;
    const auto whole = DrawnFrames(background, none);
    frames_.changedAreaOnly = true;
    EXPECT_GE(partial, static_cast<int>(changedOnly.size()) - 1) << "drew their changed area";
    EXPECT_EQ(none, 0);
    ExpectSameFrames(changedOnly, whole);
  }
}

// A picture SDL scales, drawn first over the static layer and under pictures in memory, shows
// the same as with every picture drawn each frame on a cleared screen.
TEST_F(FrameSkipTest, DrawingOverTheStaticLayerShowsWhatDrawingEveryPictureShows) {
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "over a background" : "over a cleared screen");
    int partial = 0;
    const auto overLayer = DrawnFrames(background, partial);
    EXPECT_GE(layered_, static_cast<int>(overLayer.size()) - 1) << "drew over the layer";
    EXPECT_GE(boxed_, static_cast<int>(overLayer.size()) / 2) << "drew several boxes";
    frames_.staticLayer = false;
    const auto everyPicture = DrawnFrames(background, partial);
    frames_.staticLayer = true;
    EXPECT_EQ(layered_, 0);
    ExpectSameFrames(overLayer, everyPicture);
  }
}

}  // namespace
