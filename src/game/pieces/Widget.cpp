#include "game/pieces/Widget.h"

#include "game/board/Game.h"

void Widget::Clear(bool /*isRemove*/) {}

void Widget::InvokeUpdate(float /*tim*/) {}

void Widget::Shown() {}

void Widget::Hidden() {}

void Widget::SubscribeToBoard() {
  Game* game = Game::main;
  if (!game || subscribedTo_) return;
  subscribedTo_ = game;
  updateHandle_ = game->onInvokeScaleUpdate.Subscribe([this](float tim) { InvokeUpdate(tim); });
}

void Widget::UnsubscribeFromBoard() {
  // A board that has already gone took its update list with it.
  if (subscribedTo_ && subscribedTo_ == Game::main)
    subscribedTo_->onInvokeScaleUpdate.Unsubscribe(updateHandle_);
  subscribedTo_ = nullptr;
}
