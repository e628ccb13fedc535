/*
 * Tracks pictures through weak pointers, each beside its own copy of the file, and gives up pixels
 * when memory runs over. Poll drops dead entries, takes finished decodes, orders new ones for
 * pictures drawn since the last poll, then lets old pixels go until the total fits or no candidate
 * is left.
 */
#include "engine/net/PictureBudget.h"

#include <algorithm>

#include "engine/ui/Picture.h"

namespace engine {

void PictureBudget::Add(const std::shared_ptr<const Picture>& picture, std::string file,
                        PictureDecoder::Limits limits) {
  entries_.push_back({picture, std::move(file), limits, nullptr});
}

size_t PictureBudget::used() const {
  size_t total = 0;
  for (const Entry& e : entries_) {
    total += e.file.size();
    if (auto p = e.picture.lock(); p && p->held()) total += p->bytes();
  }
  return total;
}

void PictureBudget::Poll(PictureWork& work) {
  std::erase_if(entries_, [](const Entry& e) { return e.picture.expired(); });
  if (entries_.empty()) return;
  TakeRemade();
  RemakeShown(work);
  LetGoLeastRecentlyShown();
  // Set last, because both steps above compare lastShown with the clock of the previous poll.
  lastPoll_ = Picture::ShownClock();
}

void PictureBudget::TakeRemade() {
  for (Entry& e : entries_) {
    if (!e.remaking || !e.remaking->done.load(std::memory_order_acquire)) continue;
    // A failed decode restores nothing; the task is dropped either way, so a later showing can
    // submit another.
    if (auto p = e.picture.lock(); p && e.remaking->ok)
      p->Restore(std::move(e.remaking->pixels.rgba));
    e.remaking.reset();
  }
}

// A picture let go and drawn since the last poll wants its pixels back.
void PictureBudget::RemakeShown(PictureWork& work) {
  for (Entry& e : entries_) {
    auto p = e.picture.lock();
    if (!p || p->held() || e.remaking || p->lastShown() <= lastPoll_) continue;
    e.remaking = std::make_shared<PictureWork::Task>();
    e.remaking->bytes = e.file;
    e.remaking->limits = e.limits;
    work.Submit(e.remaking);
  }
}

void PictureBudget::LetGoLeastRecentlyShown() {
  size_t total = used();
  while (total > bytes_) {
    std::shared_ptr<const Picture> oldest;
    for (const Entry& e : entries_) {
      auto p = e.picture.lock();
      const bool onScreen = p && p->lastShown() > lastPoll_;
      if (p && p->held() && !onScreen && (!oldest || p->lastShown() < oldest->lastShown()))
        oldest = p;
    }
    if (!oldest) return;  // what is on screen stays, whatever it costs
    // Files stay counted: with a budget of 100, files of 30 and pixels of 50 and 40, letting the
    // 50 go leaves 70.
    total -= oldest->bytes();
    oldest->LetGo();
  }
}

}  // namespace engine
