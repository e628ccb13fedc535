/*
 * Turns up to three records into cards under `content`, one for each showable record passed on by
 * the base class once the feed is read. A card gets its size, label and placeholder at once, then
 * a routine of its own fetches the icon and arms the tap.
 */
#include "game/promo/AppInfo.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void AppInfo::PlaceRecords(const std::vector<AppData>& records) {
  if (!content || !data1) return;
  const size_t cards = std::min<size_t>(records.size(), kCards);
  for (size_t i = 0; i < cards; ++i) {
    engine::SceneObject* card = engine::Templates::Instantiate(data1, content->object());
    if (!card) return;
    engine::RectTransform& rect = card->rect();
    rect.SetSize({kCardSize, kCardSize});
    rect.anchoredPosition = {0, 0};
    rect.SetUniformScale(1);
    rect.rotation = 0;
    if (card->childCount() > 0) SetLabel(card->child(0), records[i].application_name);
    if (auto* image = card->GetComponent<engine::Image>()) image->sprite = logo;
    StartRoutine(
        AppImage(records[i].icon_link, records[i].application_link, records[i].app_id, *card));
  }
}

engine::Routine AppInfo::AppImage(std::string img, std::string url, std::string /*id*/,
                                  engine::SceneObject& logo) {
  // This is a plain call, not a coroutine: `logo` is used only here, and the routine keeps weak
  // handles because the card may be gone when the download ends.
  engine::Weak<engine::Image> image;
  engine::Weak<engine::Button> button;
  if (auto* i = logo.GetComponent<engine::Image>()) image = engine::WeakOf(*i);
  if (auto* b = logo.GetComponent<engine::Button>()) button = engine::WeakOf(*b);
  return LoadIcon(std::move(img), std::move(url), image, button);
}
