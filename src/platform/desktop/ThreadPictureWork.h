#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/PictureWork.h"

namespace engine {

// The desktop's: one thread, started with the first picture, decoding one after another.
class ThreadPictureWork : public PictureWork {
 public:
  ThreadPictureWork() = default;
  ~ThreadPictureWork() override;
  void Submit(std::shared_ptr<Task> task) override;

 private:
  static void Run(Task& task);
  // On the worker until it stops; without a worker, until the queue is empty.
  void Serve(bool untilStopped);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Task>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
