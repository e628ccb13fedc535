#include "platform/desktop/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool IsPassing(int error) {
  return error == ENOSPC || error == EDQUOT || error == EIO || error == ENOMEM || error == EMFILE ||
         error == ENFILE;
}

// Close-on-exec, so a program the game starts (a browser) never inherits the lock.
int OpenLockFile(const std::filesystem::path& file) {
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A lock file made by another user is still locked through a read-only descriptor.
  if (fd < 0 && errno == EACCES) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  return fd;
}

}  // namespace

StoreLock::Outcome StoreLock::Take(const std::filesystem::path& file, std::string& why) {
  if (held()) return Outcome::Taken;
  const int fd = OpenLockFile(file);
  if (fd < 0) {
    const int error = errno;
    why = "cannot open " + file.string() + ": " + std::strerror(error);
    return IsPassing(error) ? Outcome::Passing : Outcome::Unavailable;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    fd_ = fd;
    return Outcome::Taken;
  }
  const int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
  why = "cannot lock " + file.string() + ": " + std::strerror(error);
  return IsPassing(error) ? Outcome::Passing : Outcome::Unavailable;
}

void StoreLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace engine
