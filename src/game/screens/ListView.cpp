/*
 * Lays a long list out over a small pool of item objects. Init measures the template, builds the
 * pool, sizes the content and hooks the scroll view's value change to OnScrollValueChange. That
 * method parks the whole pool, places one pooled object at each visible index and raises
 * onItemShow where the index is new to the object. An object's name records the index it was last
 * filled for, so RefreshView blanks the names to force a refill.
 */
#include "game/screens/ListView.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace {
// The copy takes the template's placement, and sits where the template sits.
void PlaceLike(engine::RectTransform& copy, const engine::RectTransform& original) {
  copy.anchorMin = original.anchorMin;
  copy.anchorMax = original.anchorMax;
  copy.pivot = original.pivot;
  copy.sizeDelta = original.sizeDelta;
  copy.anchoredPosition = original.anchoredPosition;
  // The template may sit under another parent, so its pivot goes through world space into the
  // copy's parent, and the copy is shifted by the difference.
  const engine::Vec2 worldPivot = original.LocalToWorld().Apply({0, 0});
  const engine::Vec2 wanted = copy.object().parent()->rect().WorldToLocal().Apply(worldPivot);
  copy.anchoredPosition = copy.anchoredPosition + (wanted - copy.PivotInParent());
  copy.localScale = original.localScale;
}
}  // namespace

engine::RectTransform& ListView::content() const {
  return *sr->content;
}

void ListView::Init(int start, int dataNum, OnItemShow show) {
  Clear();
  if (!child || !childFactory) {
    engine::Log::Error("ListView: " + object().name() + " has no item template");
    return;
  }
  child->SetActive(false);
  sr = object().GetComponent<engine::ScrollRect>();
  if (!sr || !sr->content) {
    engine::Log::Error("ListView: " + object().name() + " has no scroll view with content");
    sr = nullptr;
    return;
  }
  sr->onValueChanged.Subscribe([this](float y) { OnScrollValueChange({0, y}); });
  startIndex = start;
  if (show) onItemShow.Subscribe(std::move(show));
  // Both sizes must be known before the next calls: CreatePool divides them, ResetNum multiplies
  // childSize, and ScrollTo uses the total from ResetNum.
  childSize = child->rect().size().y;
  viewSize = rect().size().y;
  CreatePool();
  ResetNum(dataNum);
  ScrollTo(startIndex);
}

void ListView::CreatePool() {
  // Two more than fit, so every index of a visible range has its own object.
  const int count = childSize > 0 ? static_cast<int>(std::floor(viewSize / childSize)) + 2 : 0;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* item = engine::Templates::Instantiate(childFactory, content().object());
    if (!item) break;
    item->SetActive(true);
    PlaceLike(item->rect(), child->rect());
    childs.push_back(&item->rect());
  }
}

// Changes only the count and the content height; items are not laid out again until the next
// scroll change or RefreshView.
void ListView::ResetNum(int num) {
  maxNum = num;
  totalSize = childSize * static_cast<float>(maxNum);
  if (sr) content().SetSize({content().size().x, totalSize});
}

void ListView::ScrollTo(int index) {
  // One item past the end is allowed here; the scroll view keeps the content within its ends.
  const float at =
      std::min(childSize * static_cast<float>(index), childSize + (totalSize - viewSize));
  // Item i sits childSize * i below the content's top, so raising the content by that much brings
  // it to the top of the view.
  content().anchoredPosition.y = at;
}

void ListView::OnScrollValueChange(engine::Vec2 pos) {
  if (childs.empty() || childSize <= 0) return;
  // A normalised position of 1 is the top, 0 the bottom. With 20 items of 100 in a view of 450,
  // 0.5 gives offset 775 and indices 7 to 12; the pool of 6 serves them from slots 1 to 5, then 0.
  const float offset = (1 - pos.y) * (totalSize - viewSize);
  const int first = static_cast<int>(std::floor(offset / childSize));
  const int last = static_cast<int>(std::floor((offset + viewSize) / childSize));
  minAllShowIndex = std::max(first, 0);
  maxAllShowIndex = last;
  for (engine::RectTransform* item : childs) item->anchoredPosition.y = kParked;
  const int pool = static_cast<int>(childs.size());
  for (int i = minAllShowIndex; i <= last; ++i) {
    // At the very bottom of that example last is 2000 / 100 = 20, one past the final item.
    if (i < 0 || i >= maxNum) continue;
    engine::RectTransform& item = *childs[i % pool];
    item.anchoredPosition.y = -(childSize * static_cast<float>(i));
    const std::string name = std::to_string(i);
    // Still filled for this index, so only its position needed restoring after the parking above.
    if (item.object().name() == name) continue;
    item.object().setName(name);
    onItemShow.Raise(item, i);
  }
}

void ListView::RefreshView(int index) {
  if (!sr) return;
  for (engine::RectTransform* item : childs) item->object().setName("");
  if (index != -1) ScrollTo(index);
  OnScrollValueChange({0, sr->verticalNormalizedPosition()});
}

void ListView::Clear() {
  maxNum = 0;
  DropPool(true);
}

void ListView::Destroyed() {
  // The pooled objects go with the list's own tree.
  maxNum = 0;
  DropPool(false);
}

void ListView::DropPool(bool destroyObjects) {
  // The handler captures this list, so it must go before the list does; Clear empties the whole
  // event, including handlers added by others.
  if (sr) sr->onValueChanged.Clear();
  if (destroyObjects)
    for (engine::RectTransform* item : childs) engine::Engine::Get().Destroy(item->object());
  childs.clear();
}
