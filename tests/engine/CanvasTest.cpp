/*
 * Checks how a canvas scales itself to the screen and how screen pixels convert to and from the
 * local units of rectangles below it. The fixture builds one canvas with a 600 x 600 board on it;
 * most tests set a screen size, run a frame and then compare sizes or converted points. One table
 * of screens drives both the scaling test and the first conversion test, so the expected scales
 * are stated once.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace enginetest;

namespace {

struct ScreenCase {
  const char* name;
  Vec2 screen;  // pixels
  float scale;
  Vec2 canvasSize;  // canvas units
};

// The scale is the smaller of width / 720 and height / 1280, and the canvas size is the pixels
// divided by it. For 1080 x 2400 that is min(1.5, 1.875) = 1.5, which gives 720 x 1600.
const ScreenCase kScreens[] = {
    {"reference 720 x 1280", {720, 1280}, 1, {720, 1280}},
    {"1080 x 1920", {1080, 1920}, 1.5f, {720, 1280}},
    {"1440 x 2560", {1440, 2560}, 2, {720, 1280}},
    {"tall 1080 x 2400", {1080, 2400}, 1.5f, {720, 1600}},
    {"wide 1280 x 720", {1280, 720}, 0.5625f, {1280 / 0.5625f, 1280}},
};

class CanvasTest : public EngineFixture {
 protected:
  CanvasTest()
      : canvasObject(root().CreateChild("Canvas")), canvas(canvasObject.AddComponent<Canvas>()) {
    board = &canvasObject.CreateChild("board");
    board->rect().Place({0.5f, 0.5f}, {0, -100}, {600, 600});
  }
  void UseScreen(Vec2 pixels) {
    // The frame lets the canvas take up the new size before a test reads it.
    backend().setScreenSize(pixels);
    Frames(1);
  }
  Vec2 ToLocal(const SceneObject& o, Vec2 px) {
    // A start value far from the expected points, so an output that was never written cannot pass
    // for a result such as {0, 0}.
    Vec2 local{-999, -999};
    EXPECT_TRUE(ScreenPointToLocalPointInRectangle(o.rect(), px, local));
    return local;
  }

  // Must stay declared before `canvas`, whose initialiser uses it.
  SceneObject& canvasObject;
  Canvas& canvas;
  SceneObject* board;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CanvasTest, TheScalerKeepsTheWholeReferenceVisible) {
  for (const auto& c : kScreens) {
    SCOPED_TRACE(c.name);
    UseScreen(c.screen);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
    ExpectNear(canvas.size(), c.canvasSize);
    ExpectNear(canvasObject.rect().size(), c.canvasSize);
  }
}

TEST_F(CanvasTest, ScreenPointsConvertIntoARectangleOnAScaledCanvas) {
  for (const auto& c : kScreens) {
    SCOPED_TRACE(c.name);
    UseScreen(c.screen);
    // The board sits 100 canvas units below the canvas centre.
    Vec2 centre{c.screen.x / 2, c.screen.y / 2 - 100 * c.scale};
    ExpectNear(ToLocal(*board, centre), {0, 0});
    ExpectNear(ToLocal(*board, centre + Vec2{300, -150} * c.scale), {300, -150});
    // The screen's corner lies half a canvas left of and below the canvas centre, and the board's
    // origin is 100 units below that centre. On 720 x 1280 the result is {-360, -640 + 100} =
    // {-360, -540}.
    ExpectNear(ToLocal(*board, {0, 0}), Vec2{0, 0} - c.canvasSize / 2 + Vec2{0, 100});
    ExpectNear(LocalPointToScreenPoint(board->rect(), {300, 300}),
               centre + Vec2{300, 300} * c.scale);
  }
}

TEST_F(CanvasTest, ConversionGoesThroughMovedRotatedAndScaledParents) {
  UseScreen({1080, 1920});
  board->rect().rotation = 30;
  board->rect().SetUniformScale(0.8f);
  SceneObject& cell = board->CreateChild("cell");
  cell.rect().Place({0, 0}, {50, 70}, {100, 100}, {0, 0});
  cell.rect().localScale = {2, 0.5f};
  // The last point lies outside the 100 x 100 cell: conversion is not limited to the rectangle's
  // area.
  const Vec2 points[] = {{0, 0}, {10, -20}, {100, 100}, {-350, 12.5f}};
  for (Vec2 p : points) {
    // A round trip still passes if both directions share one mistake, so the check against the
    // board's corner below is needed too.
    Vec2 screen = LocalPointToScreenPoint(cell.rect(), p);
    ExpectNear(ToLocal(cell, screen), p);
  }
  // The cell's own origin is its lower-left corner, 50 and 70 units into the board's lower-left.
  Vec2 boardCorner = LocalPointToScreenPoint(board->rect(), {-300 + 50, -300 + 70});
  ExpectNear(ToLocal(cell, boardCorner), {0, 0});
}

TEST_F(CanvasTest, NoCanvasAboveOrAZeroScaleMakesTheConversionFail) {
  SceneObject& loose = root().CreateChild("loose");
  Vec2 local{7, 7};
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(loose.rect(), {10, 10}, local));
  // A zero scale cannot be inverted, so no local point exists for any pixel.
  board->rect().SetUniformScale(0);
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(board->CreateChild("c").rect(), {10, 10}, local));
  // Neither failed call may touch the output.
  EXPECT_EQ(local, (Vec2{7, 7}));
}

TEST_F(CanvasTest, CanvasOfFindsTheNearestCanvasAbove) {
  SceneObject& deep = board->CreateChild("a").CreateChild("b");
  EXPECT_EQ(Canvas::Of(deep), &canvas);
  // An object that carries a canvas itself counts as its own nearest one.
  EXPECT_EQ(Canvas::Of(canvasObject), &canvas);
  EXPECT_EQ(Canvas::Of(root()), nullptr);
}

TEST_F(CanvasTest, ACanvasHiddenWhileTheScreenChangesFitsTheNewScreenWhenShown) {
  UseScreen({1080, 1920});
  canvasObject.SetActive(false);
  UseScreen({1280, 720});
  canvasObject.SetActive(true);
  // No frame runs after the canvas is shown, so the refit cannot wait for the next one.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5625f);
  ExpectNear(canvas.size(), {1280 / 0.5625f, 1280});
}

}  // namespace
