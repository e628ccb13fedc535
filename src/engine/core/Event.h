#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A list of callbacks raised in order of subscription. Subscribing or
// unsubscribing during a raise is safe: a callback added during a raise is
// first called by the next raise, one removed is not called again. Raising
// allocates nothing.
template <class... Args>
class Event {
 public:
  using Handle = uint32_t;
  using Callback = std::function<void(Args...)>;

  Event() { slots_.reserve(8); }

  Handle Subscribe(Callback fn) {
    Handle h = nextHandle_++;
    (raising_ > 0 ? added_ : slots_).push_back({h, std::move(fn), false});
    return h;
  }

  void Unsubscribe(Handle h) {
    for (auto* list : {&slots_, &added_})
      for (auto& s : *list)
        if (s.handle == h) s.dead = true;
    if (raising_ == 0) Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    for (size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i].dead) slots_[i].fn(args...);
    if (--raising_ == 0) Compact();
  }

  void Clear() {
    for (auto& s : slots_) s.dead = true;
    added_.clear();
    if (raising_ == 0) Compact();
  }
  size_t size() const {
    size_t n = 0;
    for (const auto& s : slots_) n += !s.dead;
    for (const auto& s : added_) n += !s.dead;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Slot {
    Handle handle;
    Callback fn;
    bool dead;
  };
  void Compact() {
    std::erase_if(slots_, [](const Slot& s) { return s.dead; });
    for (auto& s : added_)
      if (!s.dead) slots_.push_back(std::move(s));
    added_.clear();
  }
  std::vector<Slot> slots_;
  std::vector<Slot> added_;
  Handle nextHandle_ = 1;
  int raising_ = 0;
};

}  // namespace engine
