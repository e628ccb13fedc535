#pragma once

namespace engine {
class SceneObject;
}
class Game;

// The board's answers to play beyond its pieces: the rewards of a merge and the note that no
// move is left, laid over the board in its own frame.
class BoardFeedback {
 public:
  static constexpr int kFloaters = 4;
  static constexpr int kBursts = 3;
  static constexpr int kSparks = 10;

  // `shaken` is what the longest chains shake: the board's container, not the board, so the
  // board's own frame stays where touches are read.
  static void Build(Game& game, engine::SceneObject& shaken);
};
