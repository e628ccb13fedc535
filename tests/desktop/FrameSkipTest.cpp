// A frame that would look like the last one is not drawn; any change draws again.
#include "HeadlessFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class FrameSkipTest : public HeadlessFixture {};

TEST_F(FrameSkipTest, OnlyAChangedFrameIsDrawn) {
  engine::SceneObject& canvas = Start();
  engine::SceneObject& o = canvas.CreateChild("picture");
  o.rect().Place({0, 0}, {100, 100}, {80, 80});
  engine::Image& image = o.AddComponent<engine::Image>();
  image.sprite = "half";
  engine::Text& label = canvas.CreateChild("label").AddComponent<engine::Text>();
  label.text = "1";
  auto drawn = [&] {
    engine_->Step(1.f / 60);
    return backend_->frameDrawn();
  };
  // A picture drawn at a new size or tint in two frames running is prepared in the second, so
  // that one is drawn too.
  auto settled = [&] {
    drawn();
    return !drawn() && !drawn();
  };
  EXPECT_TRUE(drawn()) << "the first frame";
  EXPECT_TRUE(settled()) << "nothing changed";
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"moved", [&] { o.rect().anchoredPosition.x += 1; }},
      {"tinted", [&] { image.color = engine::Color::Rgb255(10, 200, 30); }},
      {"another picture", [&] { image.sprite = "block"; }},
      {"hidden", [&] { o.SetActive(false); }},
      {"a label's text", [&] { label.text = "2"; }},
  };
  for (const auto& c : changes) {
    c.change();
    EXPECT_TRUE(drawn()) << c.what;
    EXPECT_TRUE(settled()) << c.what << ", then nothing";
  }
  backend_->RequestCapture();
  EXPECT_TRUE(drawn()) << "a capture draws the frame whatever changed";
  EXPECT_TRUE(backend_->hasCapture());
}

}  // namespace
