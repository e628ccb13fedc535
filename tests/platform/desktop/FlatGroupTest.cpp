// A group of pictures drawn as one looks as its layers drawn one by one.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "HeadlessFixture.h"
#include "engine/ui/FlatGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;

namespace {

class FlatGroupTest : public HeadlessFixture {
 protected:
  // A board piece's layers: a solid square, a see-through finish and a shade reaching past it
  // (see-through over see-through), and an outlined number.
  SceneObject& Piece(SceneObject& canvas, Vec2 centre, bool flat) {
    SceneObject& piece = canvas.CreateChild(flat ? "flat" : "layered");
    piece.rect().Place({0, 0}, centre, {80, 80});
    if (flat) piece.AddComponent<engine::FlatGroup>();
    Image& base = piece.AddComponent<Image>();
    base.sprite = "block";
    base.color = Color::Rgb255(200, 60, 40);
    Layer(piece, "finish", {40, 40}, {100, 100}, Color::Rgb255(255, 240, 200, 160));
    Layer(piece, "shade", {40, 10}, {130, 50}, Color::Rgb255(0, 40, 160, 140));
    SceneObject& number = piece.CreateChild("number");
    number.rect().Place({0, 0}, {40, 40}, {80, 50});
    auto& label = number.AddComponent<engine::Text>();
    label.text = "64";
    label.bold = true;
    label.fontSize = 30;
    label.alignment = engine::TextAlign::MiddleCenter;
    label.outlineColor = Color::Rgb255(60, 0, 0);
    label.outlineWidth = 3;
    return piece;
  }

  void Layer(SceneObject& piece, const char* name, Vec2 centre, Vec2 size, Color color) {
    SceneObject& o = piece.CreateChild(name);
    o.rect().Place({0, 0}, centre, size);
    Image& image = o.AddComponent<Image>();
    image.sprite = "half";
    image.color = color;
  }

  SceneObject& Background(SceneObject& canvas) {
    SceneObject& bg = canvas.CreateChild("bg");
    bg.rect().Place({0, 0}, {360, 640}, {720, 1280});
    Image& image = bg.AddComponent<Image>();
    image.sprite = "block";
    image.color = Color::Rgb255(40, 80, 120);
    return bg;
  }

  // The largest difference of a channel between the flat piece at `x` and the layered one
  // 300 pixels to its right, over the pieces' boxes.
  int LargestDifference() const {
    int largest = 0;
    for (int y = 560; y < 720; ++y)
      for (int x = 120; x < 280; ++x) {
        const SDL_Color a = At(static_cast<float>(x), static_cast<float>(y));
        const SDL_Color b = At(static_cast<float>(x + 300), static_cast<float>(y));
        largest =
            std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    return largest;
  }
};

TEST_F(FlatGroupTest, LooksAsItsLayersDrawnOneByOne) {
  SceneObject& canvas = Start();
  Background(canvas);
  Piece(canvas, {200, 640}, true);
  Piece(canvas, {500, 640}, false);
  for (int i = 0; i < 3; ++i) DrawFrame();
  EXPECT_EQ(backend_->pictures().flatCount(), 1u) << "only the flat piece is put together";
  // Where the piece is solid the pixels are the very same; see-through over see-through rounds.
  EXPECT_LE(LargestDifference(), 2);
}

TEST_F(FlatGroupTest, ShowsWhatItsLayersShowNowAndIsNotPutTogetherWhileTheyChange) {
  SceneObject& canvas = Start();
  Background(canvas);
  SceneObject& flat = Piece(canvas, {200, 640}, true);
  SceneObject& layered = Piece(canvas, {500, 640}, false);
  for (int i = 0; i < 3; ++i) DrawFrame();
  const struct {
    const char* what;
    std::function<void(SceneObject&)> change;
  } changes[] = {
      {"tinted",
       [](SceneObject& o) { o.GetComponent<Image>()->color = Color::Rgb255(20, 160, 60); }},
      {"its number",
       [](SceneObject& o) { o.child(2)->GetComponent<engine::Text>()->text = "128"; }},
      {"a layer hidden", [](SceneObject& o) { o.child(0)->SetActive(false); }},
  };
  for (const auto& c : changes) {
    c.change(flat);
    c.change(layered);
    for (int i = 0; i < 3; ++i) {
      DrawFrame();
      EXPECT_LE(LargestDifference(), 2) << c.what << ", frame " << i;
    }
  }
  const size_t made = backend_->pictures().flatCount();
  for (int i = 0; i < 8; ++i) {  // growing: every frame its layers are new
    flat.rect().sizeDelta += Vec2{2, 2};
    layered.rect().sizeDelta += Vec2{2, 2};
    DrawFrame();
    EXPECT_LE(LargestDifference(), 2) << "growing, frame " << i;
  }
  EXPECT_EQ(backend_->pictures().flatCount(), made);
}

// A board shows many pieces, each state its own picture: those put together stay within their
// room, the least recently drawn give theirs up, and a piece finding none is drawn by layers.
TEST_F(FlatGroupTest, PiecesPutTogetherStayWithinTheirRoomAndTheOldestMakeWay) {
  SceneObject& canvas = Start();
  Background(canvas);
  const auto board = [&](int tint) {
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 48; ++i) {
      SceneObject& piece = Piece(canvas, {80.f + 140 * (i % 5), 100.f + 110 * (i / 5)}, true);
      piece.GetComponent<Image>()->color = Color::Rgb255(tint + i, 60, 40);
      pieces.push_back(&piece);
    }
    return pieces;
  };
  const size_t room = backend_->pictures().flatBudget();
  const std::vector<SceneObject*> first = board(0);
  for (int i = 0; i < 3; ++i) DrawFrame();
  const size_t made = backend_->pictures().flatCount();
  EXPECT_GT(made, 0u);
  EXPECT_LT(made, first.size()) << "more pieces than fit: the rest are drawn by layers";
  EXPECT_LE(backend_->pictures().flatBytes(), room);

  for (SceneObject* piece : first) piece->SetActive(false);
  const std::vector<SceneObject*> second = board(100);
  for (int i = 0; i < 3; ++i) DrawFrame();
  EXPECT_LE(backend_->pictures().flatBytes(), room);
  EXPECT_EQ(backend_->pictures().flatCount(), made) << "the hidden pieces made way for the new";
}

}  // namespace
