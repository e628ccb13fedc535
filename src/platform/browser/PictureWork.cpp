/*
 * Decodes pictures through the page: Submit checks the picture, fixes its output size and files
 * the task under a number, and Poll matches finished numbers back to their tasks. A task is shared
 * with its submitter and stays in the running map until its result is taken.
 */
#include "engine/net/PictureWork.h"

#include <cstdlib>
#include <map>

#include "platform/browser/PageCalls.h"

namespace engine {

// The browser decodes; its own threads do the work. Kind and size are checked here first.
struct PictureWork::State {
  std::map<int, std::shared_ptr<Task>> running;
  // Starts at 1 because the page answers 0 when nothing has finished.
  int next = 1;
};

PictureWork::PictureWork() : state_(std::make_unique<State>()) {}

PictureWork::~PictureWork() = default;

void PictureWork::Submit(std::shared_ptr<Task> task) {
  PictureDecoder::Size size;
  if (!PictureDecoder::Admit(task->bytes, task->limits, size, task->error)) {
    task->done.store(true);
    return;
  }
  const PictureDecoder::Size made = PictureDecoder::Fitted(size, task->limits.fit);
  task->pixels.width = made.width;
  task->pixels.height = made.height;
  const int id = state_->next++;
  hexdots_picture_decode(id, reinterpret_cast<const uint8_t*>(task->bytes.data()),
                         static_cast<int>(task->bytes.size()), made.width, made.height);
  // The encoded bytes are released while the task waits; this must follow the decode call, which
  // reads them through a raw pointer.
  task->bytes = {};
  state_->running[id] = std::move(task);
}

void PictureWork::Poll() {
  for (int id; (id = hexdots_picture_next_done()) > 0;) {
    uint8_t* rgba = nullptr;
    int length = 0;
    char* error = nullptr;
    hexdots_picture_take(id, &rgba, &length, &error);
    auto found = state_->running.find(id);
    if (found != state_->running.end()) {
      Task& task = *found->second;
      task.ok = rgba != nullptr;
      if (rgba) task.pixels.rgba.assign(rgba, rgba + length);
      if (error) task.error = error;
      task.done.store(true);
      state_->running.erase(found);
    }
    // Freed even when no task matches the number, since the buffers are the caller's either way.
    std::free(rgba);
    std::free(error);
  }
}

}  // namespace engine
