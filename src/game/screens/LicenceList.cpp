/*
 * Feeds the licence rows to a recycling ListView. Wake hands over the row count and a callback, so
 * rows must be filled in by then; Shown lays the list out from the top, and the list calls Fill
 * for the items that need new texts.
 */
#include "game/screens/LicenceList.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ListView.h"

namespace {
void SetText(engine::SceneObject& item, const char* name, const std::string& text) {
  if (engine::SceneObject* label = item.Find(name))
    if (auto* t = label->GetComponent<engine::Text>()) t->text = text;
}
}  // namespace

void LicenceList::Wake() {
  if (listView)
    listView->Init(0, static_cast<int>(rows.size()),
                   [this](engine::RectTransform& item, int index) { Fill(item, index); });
}

void LicenceList::Shown() {
  if (listView) listView->RefreshView(0);
}

void LicenceList::Fill(engine::RectTransform& item, int index) {
  // The list keeps the count taken in Wake, so an index past the current rows is ignored.
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  SetText(item.object(), "name", rows[index].name);
  SetText(item.object(), "licence", rows[index].licence);
  // Every other row is shaded, so a row's two texts read as one line.
  if (engine::SceneObject* stripe = item.object().Find("stripe")) stripe->SetActive(index % 2 == 0);
}
