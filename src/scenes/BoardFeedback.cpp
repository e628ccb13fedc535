/*
 * Builds the board's feedback objects once, up front, and hands them to the components that
 * animate them. Bursts, floating points and praise are fixed pools made hidden, so play can reuse
 * them instead of creating objects. `Build` takes the board from the game's own object and hangs
 * everything on it.
 */
#include "scenes/BoardFeedback.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/screens/StatisticsRecorder.h"
#include "scenes/ChainRewards.h"
#include "scenes/OutOfMovesNote.h"
#include "scenes/UiKit.h"

using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr engine::Color kOutline = engine::Color::Rgb255(12, 14, 30, 220);

engine::Text& OutlinedLabel(SceneObject& parent, const char* name, float size, Vec2 box) {
  engine::Text& t = UiKit::Label(parent, name, " ", size, UiKit::kWhite, true, kCentre, {0, 0}, box);
  t.outlineWidth = 4;
  t.outlineColor = kOutline;
  t.object().SetActive(false);
  return t;
}

void BuildRewards(Game& game, SceneObject& board, SceneObject& shaken) {
  SceneObject& root = UiKit::Fill(board, "rewards");
  auto& rewards = root.AddComponent<ChainRewards>();
  rewards.game = &game;
  rewards.shaken = &shaken;
  // Each burst is one ring and its sparks: 3 * (1 + 10) = 33 pictures in all.
  for (int i = 0; i < BoardFeedback::kBursts; ++i) {
    ChainRewards::Burst burst;
    SceneObject& ring = UiKit::Node(root, "ring", kCentre, {0, 0}, {110, 110});
    burst.ring = &UiKit::AddImage(ring, "ring", UiKit::kWhite);
    ring.SetActive(false);
    for (int k = 0; k < BoardFeedback::kSparks; ++k) {
      SceneObject& spark = UiKit::Node(root, "spark", kCentre, {0, 0}, {20, 20});
      burst.sparks.push_back(&UiKit::AddImage(spark, "disc", UiKit::kWhite));
      spark.SetActive(false);
    }
    rewards.bursts.push_back(burst);
  }
  // Labels are added after the bursts, so they draw over the rings and sparks.
  for (int i = 0; i < BoardFeedback::kFloaters; ++i)
    rewards.floaters.push_back({&OutlinedLabel(root, "points", 44, {320, 60})});
  rewards.praise = &OutlinedLabel(root, "praise", 50, {460, 70});
}

void BuildOutOfMoves(Game& game, SceneObject& board) {
  SceneObject& note = UiKit::Node(board, "outOfMoves", kCentre, {0, 0}, {540, 120});
  auto& look = note.AddComponent<OutOfMovesNote>();
  look.game = &game;
  // Backing first, then label; unlike the rewards, the note's object is left active here.
  look.graphics.push_back(&UiKit::AddImage(note, "button", UiKit::kDim));
  look.graphics.push_back(&UiKit::Label(note, "label", OutOfMovesNote::kText, 54, UiKit::kWhite,
                                        true, kCentre, {0, 0}, {500, 90}));
}
}  // namespace

void BoardFeedback::Build(Game& game, SceneObject& shaken) {
  SceneObject& board = game.object();
  // Rewards go in before the note, which therefore lies on top of them.
  BuildRewards(game, board, shaken);
  BuildOutOfMoves(game, board);
  board.AddComponent<StatisticsRecorder>().game = &game;
}
