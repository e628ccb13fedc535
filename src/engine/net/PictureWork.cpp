#include "engine/net/PictureWork.h"

#include <system_error>

namespace engine {

PictureWork::~PictureWork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureWork::Run(Task& task) {
  task.ok = PictureDecoder::Decode(task.bytes, task.limits, task.pixels, task.error);
  task.bytes.clear();
  task.bytes.shrink_to_fit();
  task.done.store(true, std::memory_order_release);
}

void PictureWork::Submit(std::shared_ptr<Task> task) {
#ifdef __EMSCRIPTEN__
  Run(*task);  // the page has decoded it already: only its pixels are read here
#else
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { Serve(); });
    } catch (const std::system_error&) {
      Serve();  // no thread to be had: decode here and now, as little as that is wanted
      return;
    }
  }
  wake_.notify_one();
#endif
}

void PictureWork::Serve() {
  const bool worker = std::this_thread::get_id() == worker_.get_id();
  std::unique_lock lock(mutex_);
  for (;;) {
    if (worker) wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_ || queue_.empty()) return;
    std::shared_ptr<Task> task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Run(*task);
    lock.lock();
  }
}

}  // namespace engine
