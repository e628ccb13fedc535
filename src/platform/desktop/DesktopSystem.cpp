#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/desktop/DesktopPlatform.h"

extern char** environ;

namespace engine {
namespace {

bool IsLive(const ifaddrs& ifa) {
  const unsigned flags = ifa.ifa_flags;
  if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) return false;
  // An interface with no address cannot reach anything.
  return ifa.ifa_addr &&
         (ifa.ifa_addr->sa_family == AF_INET || ifa.ifa_addr->sa_family == AF_INET6);
}

constexpr const char* kOpener = "xdg-open";

bool EndedWell(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Ending(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "ended with wait status " + std::to_string(status);
}

// xdg-open may run for as long as the browser it starts, so each frame looks, without waiting,
// whether it has ended; the frame that sees it end reaps it and reports a failure.
void WatchOpener(pid_t pid, const std::string& url) {
  Event<>& frames = Engine::Get().beforeUpdate();
  auto watch = std::make_shared<Event<>::Handle>();
  *watch = frames.Subscribe([&frames, watch, pid, url] {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0 || (ended < 0 && errno == EINTR)) return;
    if (ended == pid && !EndedWell(status))
      Log::Error("Could not open " + url + ": " + kOpener + " " + Ending(status));
    frames.Unsubscribe(*watch);
  });
}

}  // namespace

bool DesktopPlatform::NetworkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Info("Network state unknown: the interfaces could not be listed");
    return false;
  }
  bool reachable = false;
  for (ifaddrs* ifa = list; ifa && !reachable; ifa = ifa->ifa_next) reachable = IsLive(*ifa);
  freeifaddrs(list);
  return reachable;
}

bool DesktopPlatform::OpenInBrowser(const std::string& url) {
  if (!Engine::Exists()) {
    Log::Error("Could not open " + url + ": no frame loop to watch " + kOpener);
    return false;
  }
  // The address is the program's one argument: no shell and no option comes between.
  std::string program = kOpener, address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ); error != 0) {
    Log::Error("Could not open " + url + ": " + kOpener + " cannot be started: " +
               std::strerror(error));
    return false;
  }
  WatchOpener(pid, url);
  return true;
}

}  // namespace engine
