#include "engine/net/PictureWork.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

// One thread, started with the first picture, decoding one picture after another.
struct PictureWork::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<Task>> queue;
  bool stopping = false;
  std::thread worker;

  static void Run(Task& task) {
    task.ok = PictureDecoder::Decode(task.bytes, task.limits, task.pixels, task.error);
    task.bytes.clear();
    task.bytes.shrink_to_fit();
    task.done.store(true, std::memory_order_release);
  }
  // On the worker until it stops; without a worker, until the queue is empty.
  void Serve(bool untilStopped) {
    std::unique_lock lock(mutex);
    for (;;) {
      if (untilStopped) wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping || queue.empty()) return;
      std::shared_ptr<Task> task = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      Run(*task);
      lock.lock();
    }
  }
};

PictureWork::PictureWork() : state_(std::make_unique<State>()) {}

PictureWork::~PictureWork() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->queue.clear();
  }
  state_->wake.notify_all();
  if (state_->worker.joinable()) state_->worker.join();
}

void PictureWork::Submit(std::shared_ptr<Task> task) {
  {
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back(std::move(task));
  }
  if (!state_->worker.joinable()) {
    try {
      state_->worker = std::thread([state = state_.get()] { state->Serve(true); });
    } catch (const std::system_error&) {
      state_->Serve(false);  // no thread to be had: decoded here and now
      return;
    }
  }
  state_->wake.notify_one();
}

void PictureWork::Poll() {}

}  // namespace engine
