#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One writer for a preference store: an advisory lock (flock) on a file beside it.
// The system drops the lock when its holder ends, however it ends, so a game that was
// killed leaves the next start a normal one.
class StoreLock {
 public:
  enum class Outcome {
    Taken,          // this process is the store's one writer
    HeldElsewhere,  // another process holds it
    Passing,        // a fault that may pass (a full disk, an I/O error): try again later
    Unavailable,    // the file system takes no lock: going on without one
  };

  StoreLock() = default;
  ~StoreLock() { Release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Takes the lock on `file`, made if missing; anything but Taken says why.
  Outcome Take(const std::filesystem::path& file, std::string& why);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
