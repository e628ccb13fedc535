// The board's scene objects and the two piece templates, as the game loads them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "game/pieces/TouchBase.h"
#include "scenes/BoardPrefabs.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Builds the board in a real scene of an engine, so the tests see the objects after they have been
// woken and linked. Each test must call Load before it uses `game` or `board`.
class BoardObjects : public ::testing::Test {
 protected:
  // The templates are registered before the scene loads, and the scene callback fills in `game`
  // while LoadSceneNow runs, so both pointers are ready on return. With no `preview` given, the
  // board makes a label of its own.
  void Load(engine::Text* preview = nullptr) {
    RegisterBoardPrefabs(engine.templates());
    engine.scenes().Register("Board", [this, preview](engine::Scene& scene) {
      SceneObject& area = scene.root().CreateChild("boardArea");
      // 606.2 is the width of seven columns of 86.6, the cell width used in the glide test below.
      area.rect().Place({0.5f, 0.5f}, {0, 0}, {606.2f, 650});
      game = &BuildBoardObjects(area, preview);
    });
    engine.scenes().LoadSceneNow("Board");
    board = engine.scenes().active()->Find("boardArea/board");
  }
  // Position of `target` in the drawing order of `root`'s subtree (parents before children).
  static int DrawIndex(const SceneObject& root, const SceneObject& target) {
    // The count goes up for each object passed before the target, so the root is 0. For a root
    // with children A and B, where A has a child A1, the results are A 1, A1 2 and B 3. A hit
    // returns true through all levels, which stops the count, and a target outside the subtree
    // gives -1.
    int index = 0;
    std::function<bool(const SceneObject&)> visit = [&](const SceneObject& o) {
      if (&o == &target) return true;
      ++index;
      for (const auto& child : o.children())
        if (visit(*child)) return true;
      return false;
    };
    return visit(root) ? index : -1;
  }
  // Anchors on the parent's corners with no size difference make the layer as large as the board.
  // With the same centre pivot and no shift, a position means the same point in either layer.
  static bool SharesFrame(const SceneObject& layer) {
    const auto& r = layer.rect();
    return r.anchorMin == Vec2(0, 0) && r.anchorMax == Vec2(1, 1) && r.pivot == Vec2(0.5f, 0.5f) &&
           r.anchoredPosition == Vec2(0, 0) && r.sizeDelta == Vec2(0, 0);
  }

  engine::Engine engine;
  // Plain pointers to objects that the scene holds, null until Load has run.
  Game* game = nullptr;
  SceneObject* board = nullptr;
};

TEST_F(BoardObjects, BoardCarriesItsControllerTouchSourceAndLayers) {
  Load();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(&game->object(), board);
  EXPECT_EQ(board->rect().pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(Game::main, game) << "woken as it was attached";
  EXPECT_EQ(game->touchBase, board->GetComponent<TouchBase>());
  EXPECT_TRUE(game->touchBase->onTouched) << "the board registered its touch handler";

  SceneObject* lines = board->Find("lines");
  SceneObject* dots = board->Find("dots");
  ASSERT_NE(lines, nullptr);
  ASSERT_NE(dots, nullptr);
  EXPECT_LT(lines->siblingIndex(), dots->siblingIndex()) << "bars draw under the discs";
  EXPECT_TRUE(SharesFrame(*lines));
  EXPECT_TRUE(SharesFrame(*dots));
  EXPECT_EQ(game->linesParent, lines);
  EXPECT_EQ(game->dotsParent, dots);
  EXPECT_EQ(game->cellHeight, 100.f);
  EXPECT_EQ(game->offset, Vec2(0, 0));
  ASSERT_NE(game->text, nullptr);
  // No label was passed to Load, so the text must be the one inside the board's own preview.
  EXPECT_EQ(&game->text->object(), board->Find("preview/disc/text"));
}

TEST_F(BoardObjects, GivenPreviewLabelIsUsedInsteadOfItsOwn) {
  engine::Text label;
  Load(&label);
  EXPECT_EQ(game->text, &label);
  EXPECT_EQ(board->Find("preview"), nullptr);
}

TEST_F(BoardObjects, DotTemplateHoldsRingDiscLabelAndWarning) {
  Load();
  SceneObject* made = engine.templates().Instantiate(Res::GAME_DOT, *game->dotsParent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "dot");
  Dot* dot = made->GetComponent<Dot>();
  ASSERT_NE(dot, nullptr);
  // The checks below follow these pointers, so a missing part has to end the test here.
  ASSERT_TRUE(dot->baseDotTran && dot->waveDot && dot->imgDot && dot->labDot && dot->warnDot);
  EXPECT_EQ(made->rect().anchorMin, Vec2(0.5f, 0.5f)) << "anchored position = board position";
  EXPECT_EQ(made->rect().anchorMax, Vec2(0.5f, 0.5f));
  EXPECT_EQ(dot->imgDot->sprite, "disc");
  EXPECT_EQ(dot->waveDot->sprite, "ring");
  EXPECT_EQ(dot->warnDot->sprite, "warn");
  EXPECT_EQ(dot->labDot->color, engine::Color::White());
  EXPECT_TRUE(dot->labDot->bold);
  EXPECT_TRUE(dot->labDot->bestFit) << "shrinks long values such as 1099B into the disc";
  EXPECT_FALSE(dot->waveDot->object().activeSelf());
  EXPECT_FALSE(dot->warnDot->object().activeSelf());
  for (auto* part : {&dot->waveDot->object(), &dot->imgDot->object(), &dot->labDot->object(),
                     &dot->warnDot->object(), &dot->baseDotTran->object()}) {
    // Walks from each part up through its parents. A pointer that led to a part of some other
    // object would pass the null check above but never reach `made`.
    bool inside = false;
    for (SceneObject* p = part; p; p = p->parent()) inside |= p == made;
    EXPECT_TRUE(inside) << part->name() << " belongs to this dot";
  }
  // Drawing order: the ring behind the disc, the warning over the label.
  auto order = [made](const engine::Component* c) { return DrawIndex(*made, c->object()); };
  EXPECT_LT(order(dot->waveDot), order(dot->imgDot));
  EXPECT_LT(order(dot->imgDot), order(dot->labDot));
  EXPECT_LT(order(dot->labDot), order(dot->warnDot));
}

TEST_F(BoardObjects, LineTemplateTurnsItsBarAboutItsLeftEnd) {
  Load();
  SceneObject* made = engine.templates().Instantiate(Res::GAME_LINE, *game->linesParent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "line");
  Line* line = made->GetComponent<Line>();
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->baseLineTran && line->baseLineImg);
  // The image and the rect sit on one object, so stretching or turning the rect does the same to
  // the drawn bar.
  EXPECT_EQ(&line->baseLineImg->object(), &line->baseLineTran->object());
  EXPECT_EQ(line->baseLineImg->sprite, "line");
  const auto& bar = *line->baseLineTran;
  // With the pivot in the middle of the left edge, a wider bar grows away from the line's origin
  // and a rotation swings it about that point.
  EXPECT_EQ(bar.pivot, Vec2(0, 0.5f));
  EXPECT_EQ(bar.PivotInParent(), Vec2(0, 0)) << "the bar starts on the line's origin";
  EXPECT_GT(bar.size().y, 10.f);
  EXPECT_TRUE(line->linkDots.empty());
  EXPECT_EQ(line->targetPos, Vec2(0, 0));
}

TEST_F(BoardObjects, BoardStepGlidesTheDotsItTakes) {
  Load();
  // The layout is set by hand, with the even origin 50 above the odd one, half of the cell height
  // of 100.
  game->cellWidth = 86.6f;
  game->zeroOddPos = {-259.8f, -275};
  game->zeroEvenPos = {-259.8f, -225};
  // The first argument picks the value: 4 shows "32", which is 2 to the power 5. The dot starts at
  // height 700 and glides to column 3, row 2.
  Dot* dot = game->NewDot(4, 3, 2, {0, 700});
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->rect().size(), Vec2(86.6f, 86.6f));
  EXPECT_EQ(dot->labDot->text, "32");
  for (int frame = 0; frame < 90; ++frame) engine.Step(1.f / 60);
  // Column 3 counts from zeroEvenPos, so the target is x = -259.8 + 259.8, about 0, and y = -225 +
  // 200 = -25. The 90 frames last 1.5 s, long enough to come to rest exactly there.
  EXPECT_EQ(dot->rect().anchoredPosition, Vec2(-259.8f + 3 * 86.6f, -225 + 200));
  Line* line = game->NewLine(dot);
  // The end lies 70 units straight above the dot, so a single step must give the bar a length of
  // 70 and a turn of 90 degrees.
  line->targetPos = dot->rect().anchoredPosition + Vec2{0, 70};
  engine.Step(1.f / 60);
  EXPECT_NEAR(line->baseLineTran->size().x, 70, 1e-3f);
  EXPECT_NEAR(line->baseLineTran->rotation, 90, 1e-3f);
}

}  // namespace
