#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/PictureDecoder.h"

namespace engine {

// Decodes downloaded pictures on a thread of their own, one after another, so
// no frame pays for a large one. The frame loop looks at `done` and takes the
// pixels from then on; a task nobody waits for any more is simply dropped.
class PictureWork {
 public:
  struct Task {
    std::string bytes;
    PictureDecoder::Limits limits;
    // Written by the worker before `done` is set.
    PictureDecoder::Pixels pixels;
    std::string error;
    bool ok = false;
    std::atomic<bool> done{false};
  };

  PictureWork() = default;
  ~PictureWork();
  PictureWork(const PictureWork&) = delete;
  PictureWork& operator=(const PictureWork&) = delete;

  void Submit(std::shared_ptr<Task> task);

 private:
  static void Run(Task& task);
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Task>> queue_;
  bool stopping_ = false;
  std::thread worker_;  // started with the first task
};

}  // namespace engine
