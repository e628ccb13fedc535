/*
 * Gives empty defaults, so a piece overrides only what it needs.
 */
#include "game/pieces/Widget.h"

void Widget::Clear(bool /*isRemove*/) {}

void Widget::InvokeUpdate(float /*tim*/) {}

void Widget::Shown() {}

void Widget::Hidden() {}
