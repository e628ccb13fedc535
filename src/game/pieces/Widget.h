#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class Game;

// Common base of the board pieces: the piece's cell and the two operations the
// board drives every piece through.
class Widget : public engine::Component {
 public:
  engine::Vec2 mPos{0, 0};  // board cell (column, row) as whole numbers

  // Takes the piece off the board: destroyed when isRemove, otherwise back to its pool.
  virtual void Clear(bool isRemove);
  // Per-frame step with the frame's scaled time in seconds.
  virtual void InvokeUpdate(float tim);

  void Shown() override;
  void Hidden() override;

 protected:
  // The board's per-frame call (Game::onInvokeScaleUpdate) runs InvokeUpdate while the piece
  // shows: the pieces subscribe as they show and leave as they hide.
  void SubscribeToBoard();
  void UnsubscribeFromBoard();

 private:
  Game* subscribedTo_ = nullptr;
  engine::Event<float>::Handle updateHandle_ = 0;
};
