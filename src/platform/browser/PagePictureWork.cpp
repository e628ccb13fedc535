/*
 * Sends admitted pictures to the page for decoding and collects the results by number when polled.
 * Submit keeps the task in running_ under that number, and Poll fills it in and lets it go.
 */
#include "platform/browser/PagePictureWork.h"

#include <cstdlib>

#include "platform/browser/PageCalls.h"

namespace engine {

void PagePictureWork::Submit(std::shared_ptr<Task> task) {
  PictureDecoder::Size size;
  // A refused picture is finished at once with ok untouched and never gets a number, so Poll does
  // not see it.
  if (!PictureDecoder::Admit(task->bytes, task->limits, size, task->error)) {
    task->done.store(true);
    return;
  }
  const PictureDecoder::Size made = PictureDecoder::Fitted(size, task->limits.fit);
  task->pixels.width = made.width;
  task->pixels.height = made.height;
  const int id = next_++;
  hexdots_picture_decode(id, reinterpret_cast<const uint8_t*>(task->bytes.data()),
                         static_cast<int>(task->bytes.size()), made.width, made.height);
  running_[id] = std::move(task);
}

void PagePictureWork::Poll() {
  for (int id; (id = hexdots_picture_next_done()) > 0;) {
    uint8_t* rgba = nullptr;
    int length = 0;
    char* error = nullptr;
    hexdots_picture_take(id, &rgba, &length, &error);
    auto found = running_.find(id);
    if (found != running_.end()) {
      Task& task = *found->second;
      task.ok = rgba != nullptr;
      if (rgba) task.pixels.rgba.assign(rgba, rgba + length);
      if (error) task.error = error;
      // Set last, so whoever sees done finds ok, pixels and error already filled.
      task.done.store(true);
      running_.erase(found);
    }
    std::free(rgba);
    std::free(error);
  }
}

}  // namespace engine
