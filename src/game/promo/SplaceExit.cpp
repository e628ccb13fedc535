/*
 * Lays out the later feed records as tiles in named slot objects that already exist under
 * `content`. PlaceRecords numbers the records with the running `count`, SlotFor turns a number
 * into a slot, SlotObject finds it by name, and PlaceTile fills it and starts the icon download.
 */
#include "game/promo/SplaceExit.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
constexpr int kGroup = 5;       // one wide banner and four small tiles
constexpr int kFirstCount = 5;  // the number of the first tile
}  // namespace

std::optional<SplaceExit::Slot> SplaceExit::SlotFor(int count) {
  if (count < kFirstCount) return std::nullopt;
  const int group = (count - kFirstCount) / kGroup;
  const int place = (count - kFirstCount) % kGroup;
  Slot slot;
  slot.wide = place == 0;
  // Small tiles share slots in pairs: counts 5 to 9 give slots 1, 2, 2, 3, 3, and count 10 opens
  // the next group at slot 4. Count 55 is the banner in slot 31; 56 gives 32 and so no slot.
  slot.number = 3 * group + 1 + (place + 1) / 2;
  // Counts 6 to 9 give entries 0 to 3. This works because the first count is a multiple of the
  // group size.
  slot.background = slot.wide ? 0 : count % kGroup - 1;
  if (slot.number > kSlots) return std::nullopt;
  return slot;
}

void SplaceExit::PlaceRecords(const std::vector<AppData>& records) {
  for (size_t i = kFirstRecord; i < records.size(); ++i) {
    // Raised even when no slot object is found, so a missing slot leaves a gap and does not shift
    // later records.
    ++count;
    const std::optional<Slot> slot = SlotFor(count);
    if (!slot) continue;  // past the last slot: not shown
    engine::SceneObject* slotObject = SlotObject(slot->number);
    if (slotObject && !PlaceTile(records[i], *slot, *slotObject)) return;
  }
}

engine::SceneObject* SplaceExit::SlotObject(int number) const {
  if (!content) return nullptr;
  const std::string name = std::to_string(number);
  for (const auto& child : content->object().children())
    if (child->name() == name) return child.get();
  return nullptr;
}

bool SplaceExit::PlaceTile(const AppData& app, const Slot& slot, engine::SceneObject& slotObject) {
  const engine::Template& factory = slot.wide ? Banner : Banner1;
  // Returning true lets the loop go on, so tiles of the other kind still appear.
  if (!factory) return true;  // this kind of tile is not shown
  slotObject.SetActive(true);
  engine::SceneObject* tile = engine::Templates::Instantiate(factory, slotObject);
  if (!tile || tile->childCount() < 3) {
    Report("a tile template needs an icon, a label and a button; the grid stays as it is");
    return false;
  }
  if (auto* icon = tile->child(0)->GetComponent<engine::Image>()) icon->sprite = logo;
  // With fewer backgrounds than the entry needs, the template's own background stays.
  if (!slot.wide && slot.background < static_cast<int>(bannerSpite.size()))
    if (auto* background = tile->GetComponent<engine::Image>())
      background->sprite = bannerSpite[slot.background];
  tile->rect().anchoredPosition = {0, 0};
  tile->rect().SetUniformScale(1);
  SetLabel(tile->child(1), app.application_name);
  StartRoutine(AppImage(app.icon_link, app.application_link, *tile));
  return true;
}

engine::Routine SplaceExit::AppImage(std::string img, std::string url, engine::SceneObject& logo) {
  engine::Weak<engine::Image> image;
  engine::Weak<engine::Button> button;
  if (logo.childCount() > 2) {
    if (auto* i = logo.child(0)->GetComponent<engine::Image>()) image = engine::WeakOf(*i);
    if (auto* b = logo.child(2)->GetComponent<engine::Button>()) button = engine::WeakOf(*b);
  }
  return LoadIcon(std::move(img), std::move(url), image, button);
}
