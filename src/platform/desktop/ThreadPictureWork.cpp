/*
 * Decodes pictures away from the caller's thread: Submit queues a task and wakes the worker, which
 * decodes it and sets done for whoever holds the task to see. mutex_ guards queue_ and stopping_,
 * while worker_ is touched without it, so Submit has to be called from one thread at a time. The
 * destructor drops the waiting tasks undecoded and waits for the one in progress.
 */
#include "platform/desktop/ThreadPictureWork.h"

#include <system_error>

#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/PictureReader.h"
#include "platform/desktop/SurfacePicture.h"

namespace engine {

ThreadPictureWork::~ThreadPictureWork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ThreadPictureWork::Run(Task& task) {
  task.ok = PictureReader::Decode(task.bytes, task.limits, task.pixels, task.error);
  // Release order makes the pixels, error and ok written above visible to a thread that reads done
  // with acquire.
  task.done.store(true, std::memory_order_release);
}

void ThreadPictureWork::Serve(bool untilStopped) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (untilStopped) wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_ || queue_.empty()) return;
    std::shared_ptr<Task> task = std::move(queue_.front());
    queue_.pop_front();
    // Decoding runs unlocked, so Submit does not wait for it.
    lock.unlock();
    Run(*task);
    lock.lock();
  }
}

void ThreadPictureWork::Submit(std::shared_ptr<Task> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { Serve(true); });
    } catch (const std::system_error&) {
      Serve(false);  // no thread to be had: decoded here and now
      return;
    }
  }
  wake_.notify_one();
}

std::unique_ptr<PictureWork> DesktopPlatform::MakePictureWork() {
  return std::make_unique<ThreadPictureWork>();
}

std::shared_ptr<const Picture> DesktopPlatform::MakePicture(int width, int height,
                                                            std::vector<uint8_t> rgba) {
  return SurfacePicture::FromRgba(width, height, rgba);
}

}  // namespace engine
