#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawGeometry.h"

namespace engine {

class Text;

// What a platform made for drawing (a prepared picture, a label's glyphs or layout), kept by
// key and aged by the frames it goes unused. Every platform's drawing caches are this one,
// each with what it stores. Letting a value go is the caller's `drop(value)`: the cache
// itself frees nothing, so what it holds may be textures, surfaces or ids of the page.
template <class Key, class Value, class Hash = std::hash<Key>>
class FrameAged {
 public:
  explicit FrameAged(size_t expected = 0) {
    entries_.reserve(expected);
    askedLastFrame_.reserve(expected);
    askedThisFrame_.reserve(expected);
    inOrder_.reserve(expected);
  }

  // The value kept for the key, now counted as used this frame; nullptr when there is none.
  Value* Find(const Key& key) {
    Slot* slot = Recall(key);
    if (!slot) {
      auto found = entries_.find(key);
      if (found == entries_.end()) return nullptr;
      slot = Remember(&*found);
    }
    slot->second.lastUsed = frame_;
    return &slot->second.value;
  }
  // The value kept for the key, made empty first when there was none; used this frame.
  Value& Use(const Key& key) {
    Slot* slot = Recall(key);
    if (!slot) slot = Remember(&*entries_.try_emplace(key).first);
    slot->second.lastUsed = frame_;
    return slot->second.value;
  }
  Value& Add(const Key& key, Value value) {
    Entry& entry = entries_[key];
    entry = {std::move(value), frame_};
    return entry.value;
  }
  // Whether the key was asked for in the last frame too; notes it for the next. What changes
  // every frame (a pulse, a fade) is then never made again and again. Plain lists: a handful a
  // frame, and a frame allocates nothing.
  bool AskedTwiceRunning(const Key& key) {
    if (std::find(askedLastFrame_.begin(), askedLastFrame_.end(), key) != askedLastFrame_.end())
      return true;
    askedThisFrame_.push_back(key);
    return false;
  }

  // Lets go of what went unused for more than `frames` frames (0: what this frame did not use).
  template <class Drop>
  void DropUnusedFor(int64_t frames, Drop&& drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (frame_ - it->second.lastUsed <= frames) {
        ++it;
        continue;
      }
      drop(it->first, it->second.value);
      it = entries_.erase(it);
      ForgetOrder();
    }
  }
  // Lets go of the least recently used value this frame did not use; false when there is none.
  template <class Drop>
  bool DropOldest(Drop&& drop) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed != frame_ &&
          (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == entries_.end()) return false;
    drop(oldest->first, oldest->second.value);
    entries_.erase(oldest);
    ForgetOrder();
    return true;
  }
  template <class Drop>
  void Clear(Drop&& drop) {
    for (auto& [key, entry] : entries_) drop(key, entry.value);
    entries_.clear();
    askedLastFrame_.clear();
    askedThisFrame_.clear();
    ForgetOrder();
  }
  // The frame is over: what it asked for is what the next one finds asked last frame.
  void EndFrame() {
    askedLastFrame_.swap(askedThisFrame_);
    askedThisFrame_.clear();
    ++frame_;
    next_ = 0;
  }

  int64_t frame() const { return frame_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Value value;
    int64_t lastUsed = 0;
  };
  using Slot = typename std::unordered_map<Key, Entry, Hash>::value_type;

  // A frame asks for its keys in much the order the last one did: the key asked for n-th last
  // frame is compared first, before the key is hashed and looked up.
  Slot* Recall(const Key& key) {
    if (next_ >= inOrder_.size() || !(inOrder_[next_]->first == key)) return nullptr;
    return inOrder_[next_++];
  }
  void ForgetOrder() {
    inOrder_.clear();
    next_ = 0;
  }
  // Found by its hash: the n-th this frame, for the next one.
  Slot* Remember(Slot* slot) {
    if (next_ < inOrder_.size())
      inOrder_[next_] = slot;
    else
      inOrder_.push_back(slot);
    ++next_;
    return slot;
  }

  std::unordered_map<Key, Entry, Hash> entries_;
  std::vector<Key> askedLastFrame_, askedThisFrame_;
  // The entries found this frame and the last, in the order asked for (their addresses hold
  // while nothing is erased); the next to compare.
  std::vector<Slot*> inOrder_;
  size_t next_ = 0;
  int64_t frame_ = 1;
};

// One label's drawing as a platform made it, kept while the label is drawn and made again only
// when what it shows changes (text, style, size, wrap width): a colour change costs nothing.
template <class Made>
class LabelPictures {
 public:
  // What the label shows at `pixelsPerUnit` in a box `boxWidth` x `boxHeight` canvas units.
  // `remake(key, made)` makes it anew when the label is new or shows something else (the
  // first time `made` is as a `Made{}` starts); a failed making is not tried again until the
  // label changes.
  template <class Remake>
  Made& Get(const Text& label, float pixelsPerUnit, float boxWidth, float boxHeight,
            Remake&& remake) {
    LabelKey key = LabelKey::Of(label, pixelsPerUnit, boxWidth, boxHeight);
    Entry& entry = entries_.Use(&label);
    if (!entry.made || !(entry.key == key)) {
      entry.key = std::move(key);
      remake(entry.key, entry.picture);
      entry.made = true;
    }
    return entry.picture;
  }
  // Lets the labels this frame did not draw go.
  template <class Drop>
  void EndFrame(Drop&& drop) {
    entries_.DropUnusedFor(0, [&](const Text*, Entry& entry) { drop(entry.picture); });
    entries_.EndFrame();
  }
  template <class Drop>
  void Clear(Drop&& drop) {
    entries_.Clear([&](const Text*, Entry& entry) { drop(entry.picture); });
  }

 private:
  struct Entry {
    LabelKey key;
    Made picture{};
    bool made = false;
  };
  FrameAged<const Text*, Entry> entries_;
};

}  // namespace engine
