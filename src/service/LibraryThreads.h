#pragma once
#include <httplib.h>

#include <cstddef>
#include <functional>

namespace service {

// The service runs on Debian's cpp-httplib, a shared library built without ThreadSanitizer.
// Under that sanitizer none of the library's own loads, stores and atomics are seen, only its
// calls into the C library (memcmp, memcpy, close, ...); checked without the ordering the rest
// of its code keeps, those read as races between its worker threads. So while a thread runs
// the library's code its memory accesses are left unchecked, and they are checked again, as
// everywhere else, whenever it runs ours: the handlers and what they hand the library to call.
// Locks and the other synchronisation stay seen throughout. Without the sanitizer these cost
// nothing.
class LibraryCode {
 public:
  LibraryCode();
  ~LibraryCode();
  LibraryCode(const LibraryCode&) = delete;
  LibraryCode& operator=(const LibraryCode&) = delete;
};

// Inside library code: our own code, checked again.
class OurCode {
 public:
  OurCode();
  ~OurCode();
  OurCode(const OurCode&) = delete;
  OurCode& operator=(const OurCode&) = delete;
};

// The library's thread pool, its jobs run as library code.
class LibraryThreadPool : public httplib::TaskQueue {
 public:
  explicit LibraryThreadPool(size_t threads) : pool_(threads) {}
  void enqueue(std::function<void()> job) override;
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
};

}  // namespace service
