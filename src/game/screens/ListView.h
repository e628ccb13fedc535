#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"

namespace engine {
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine

// A recycling vertical list: any number of equally tall items shown through a
// pool of item objects, each reused for whichever index scrolls into view and
// filled by the owner. Sits on the object that carries the scroll view.
class ListView : public engine::Component {
 public:
  using OnItemShow = std::function<void(engine::RectTransform& item, int index)>;
  // Where a pooled object waits while it shows no item.
  static constexpr float kParked = 1048575;

  // Supplied by the scene: the item template, under the scroll content, and
  // what builds a fresh copy of it.
  engine::SceneObject* child = nullptr;
  engine::Template childFactory;

  engine::Event<engine::RectTransform&, int> onItemShow;
  int maxNum = 0;
  int minAllShowIndex = 0;
  int maxAllShowIndex = 0;
  std::vector<engine::RectTransform*> childs;
  engine::ScrollRect* sr = nullptr;
  int startIndex = 0;
  float childSize = 0;
  float viewSize = 0;
  float totalSize = 0;

  void Init(int startIndex, int dataNum, OnItemShow onItemShow);
  void ResetNum(int maxNum);
  // Refills every pooled object; an index other than -1 first scrolls it to the top.
  void RefreshView(int index);
  void Clear();
  // Lays the items out for the scroll view's normalised position.
  void OnScrollValueChange(engine::Vec2 pos);

  void Destroyed() override;

 private:
  void CreatePool();
  void ScrollTo(int index);
  void DropPool(bool destroyObjects);
  engine::RectTransform& content() const;
};
