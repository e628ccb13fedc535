// What the board looks like, read from rendered frames: pieces stay inside the board's
// backdrop, numbers stand out from their discs and discs from every backdrop.
#include <vector>

#include "LookFixture.h"
#include "engine/ui/Text.h"
#include "game/data/Res.h"
#include "game/screens/BkgPanel.h"
#include "scenes/MainScene.h"

using engine::Vec2;

namespace {

class BoardLookTest : public LookFixture {
 protected:
  // Top edge of the board's backdrop, in canvas units.
  float BackdropTop() {
    engine::SceneObject* backdrop = Find("board/backdrop");
    const engine::Rect r = backdrop->rect().rect();
    return backdrop->rect().LocalToWorld().Apply(r.max).y;
  }
  // Every captured pixel of the rows from `fromY` up to the top of the screen.
  std::vector<SDL_Color> RowsAbove(float fromY) {
    std::vector<SDL_Color> pixels;
    for (float y = fromY; y < 1280; y += 1)
      for (float x = 0; x < 720; x += 1) pixels.push_back(At({x, y}));
    return pixels;
  }
  static int Differing(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::abs(a[i].r - b[i].r) > 3 || std::abs(a[i].g - b[i].g) > 3 ||
          std::abs(a[i].b - b[i].b) > 3)
        ++n;
    return n;
  }
  // Every level of the colour table on the board, the rest of it the levels above.
  void LayOutColourTable() {
    std::vector<int> levels;
    for (int i = 0; i < Board().cellSizeX * Board().cellSizeY; ++i) levels.push_back(i);
    LayOut(levels);
    Run(0.3f);
  }
  Dot* DotOfLevel(int level) {
    for (auto& column : Board().dots)
      for (Dot* d : column)
        if (d && d->numberLevel == level) return d;
    return nullptr;
  }
};

TEST_F(BoardLookTest, FallingDotsAreNeverDrawnAboveTheBackdrop) {
  StartGame();
  Board().status = PLAYSTATUS::STOP;  // the clock stands still, so only the dots could change
  Run(0.5f);
  const float top = BackdropTop() + 1;
  Shot();
  const std::vector<SDL_Color> still = RowsAbove(top);

  Game& game = Board();
  for (int x = 0; x < game.cellSizeX; ++x)
    for (int y = 0; y < game.cellSizeY; ++y) {
      game.dots[x][y]->Clear(false);
      game.dots[x][y] = nullptr;
    }
  game.FillDots(false);
  int framesWithDotsAbove = 0;
  for (int frame = 0; frame < 40; ++frame) {
    bool above = false;
    for (auto& column : game.dots)
      for (Dot* d : column) above = above || Canvas(d->rect().anchoredPosition).y - 30 > top;
    framesWithDotsAbove += above;
    Shot(frame == 3 ? "refill" : "");
    ASSERT_EQ(Differing(still, RowsAbove(top)), 0) << "frame " << frame;
  }
  EXPECT_GT(framesWithDotsAbove, 10) << "the refill must start above the board for this to show";
}

// For each level: the label's glyphs (the pixels that change when the label shows and come
// near its colour) against the pixels two away from them, its outline or its disc.
TEST_F(BoardLookTest, EveryLabelStandsOutFromWhatBordersItsGlyphs) {
  StartGame();
  LayOutColourTable();
  Shot("every_level");
  struct Frame {
    std::vector<SDL_Color> pixels;
  };
  auto grab = [&](Vec2 centre, int half) {
    std::vector<SDL_Color> px;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx)
        px.push_back(At({centre.x + dx + 0.5f, centre.y + dy + 0.5f}));
    return px;
  };
  const int half = static_cast<int>(Board().cellWidth * 0.4f);
  const int side = 2 * half + 1;
  std::vector<Frame> withLabels, without;
  for (int level = 0; level < Res::kLevelColorCount; ++level)
    withLabels.push_back({grab(Canvas(DotOfLevel(level)->rect().anchoredPosition), half)});
  for (auto& column : Board().dots)
    for (Dot* d : column) d->labDot->object().SetActive(false);
  Shot();
  for (int level = 0; level < Res::kLevelColorCount; ++level)
    without.push_back({grab(Canvas(DotOfLevel(level)->rect().anchoredPosition), half)});

  for (int level = 0; level < Res::kLevelColorCount; ++level) {
    const auto& a = withLabels[level].pixels;
    const auto& b = without[level].pixels;
    std::vector<char> glyph(a.size(), 0);
    double glyphLum = 0;
    int glyphs = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const bool changed =
          std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 30;
      if (changed && Luminance(a[i]) > 0.8) {
        glyph[i] = 1;
        glyphLum += Luminance(a[i]);
        ++glyphs;
      }
    }
    ASSERT_GT(glyphs, 20) << "level " << level << " shows no label";
    glyphLum /= glyphs;
    std::vector<double> border;
    for (int y = 2; y < side - 2; ++y)
      for (int x = 2; x < side - 2; ++x) {
        if (glyph[y * side + x]) continue;
        bool nearGlyph = false, touching = false;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const bool g = glyph[(y + dy) * side + x + dx];
            nearGlyph = nearGlyph || g;
            if (std::abs(dx) <= 1 && std::abs(dy) <= 1) touching = touching || g;
          }
        if (nearGlyph && !touching) border.push_back(Luminance(a[y * side + x]));
      }
    ASSERT_FALSE(border.empty());
    std::sort(border.begin(), border.end());
    const double typical = border[border.size() / 2];
    EXPECT_GE(Contrast(glyphLum, typical), 4.5)
        << "level " << level << " (" << DotOfLevel(level)->labDot->text << ")";
  }
}

// The rim against the backdrop of every theme, on a circle just inside the disc's edge.
TEST_F(BoardLookTest, EveryDiscRimStandsOutFromTheDarkestBackdrop) {
  StartGame();
  LayOutColourTable();
  engine::SceneObject* backdrop = Find("board/backdrop");
  const engine::Rect r = backdrop->rect().rect();
  const Vec2 corner = backdrop->rect().LocalToWorld().Apply(r.min) + Vec2{6, 6};
  const float rimRadius = Board().cellWidth * 0.44f * 0.92f;
  for (int theme = 0; theme < MainScene::kThemeCount; ++theme) {
    UIManager::selfInstance->bkgPanel->SelectTheme(theme);
    Shot("every_level_theme" + std::to_string(theme));
    const double backdropLum = Luminance(At(corner));
    for (int level = 0; level < Res::kLevelColorCount; ++level) {
      const Vec2 c = Canvas(DotOfLevel(level)->rect().anchoredPosition);
      std::vector<double> rim;
      for (int k = 0; k < 72; ++k) {
        const float a = k * 3.14159265f / 36;
        rim.push_back(Luminance(At(c + Vec2{std::cos(a), std::sin(a)} * rimRadius)));
      }
      std::sort(rim.begin(), rim.end());
      EXPECT_GE(Contrast(rim[rim.size() / 2], backdropLum), 3.0)
          << "level " << level << " on theme " << theme;
    }
  }
}

}  // namespace
