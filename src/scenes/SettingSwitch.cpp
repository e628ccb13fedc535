#include "scenes/SettingSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Res.h"
#include "scenes/UiKit.h"

void SettingSwitch::Toggle() {
  if (read && write) write(!read());
  Apply();
  AudioSystem::PlayOneShotEffect(Res::SFX_BTN);
}

void SettingSwitch::Apply() {
  const bool on = read && read();
  if (face) face->color = on ? UiKit::kGreen : UiKit::kInk.WithAlpha(0.35f);
  if (label) label->text = on ? "ON" : "OFF";
}

void SettingRows::Apply() {
  float y = top;
  for (const Row& r : rows) {
    if (!r.row) continue;
    const bool want = !r.available || r.available();
    if (r.row->activeSelf() != want) r.row->SetActive(want);
    if (!want) continue;
    r.row->rect().anchoredPosition.y = y;
    y -= step;
  }
}
