/*
 * Holds the behaviour of the settings card: a switch that flips a stored value and redraws from
 * it, and a layout that closes the gaps of unavailable rows.
 */
#include "scenes/SettingSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"
#include "scenes/UiKit.h"

void SettingSwitch::Toggle() {
  if (read && write) write(!read());
  // Reads the value back after writing, so the face shows what was kept, not what was asked for.
  Apply();
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
}

void SettingSwitch::Apply() {
  const bool on = read && read();
  if (face) face->color = on ? UiKit::kGreen : UiKit::kInk.WithAlpha(0.35f);
  if (label) label->text = on ? "ON" : "OFF";
}

void SettingRows::Apply() {
  float left = 0;
  for (const Row& r : rows) {
    const bool want = !r.available || r.available();
    if (r.row && r.row->activeSelf() != want) r.row->SetActive(want);
    if (!want) left += step;
  }
  CloseUp(left);
  float y = top - closed_ / 2;
  for (const Row& r : rows) {
    if (!r.row || !r.row->activeSelf()) continue;
    r.row->rect().anchoredPosition.y = y;
    y -= step;
  }
}

void SettingRows::CloseUp(float room) {
  // Only the difference from the last call is applied, because this runs every frame. One missing
  // row of 92 makes the card 92 shorter and moves the parts above and below 46 inwards.
  const float change = room - closed_;
  if (change == 0) return;
  closed_ = room;
  for (engine::SceneObject* card : cards) card->rect().sizeDelta.y -= change;
  for (engine::SceneObject* part : above) part->rect().anchoredPosition.y -= change / 2;
  for (engine::SceneObject* part : below) part->rect().anchoredPosition.y += change / 2;
}
