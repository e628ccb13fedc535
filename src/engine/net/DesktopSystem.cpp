/*
 * Answers the two questions Platform puts to a desktop system: whether a network interface is
 * usable, and whether SDL can open an address.
 */
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Log.h"
#include "engine/net/SystemServices.h"

namespace engine::system {
namespace {

// Needs both flags: IFF_UP says the interface is enabled, IFF_RUNNING that it is operational.
bool IsLive(const ifaddrs& ifa) {
  const unsigned flags = ifa.ifa_flags;
  if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) return false;
  // An interface with no address cannot reach anything.
  return ifa.ifa_addr &&
         (ifa.ifa_addr->sa_family == AF_INET || ifa.ifa_addr->sa_family == AF_INET6);
}

}  // namespace

bool NetworkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Info("Network state unknown: the interfaces could not be listed");
    return false;
  }
  bool reachable = false;
  // One interface may appear several times, once per address; the walk stops at the first live
  // entry.
  for (ifaddrs* ifa = list; ifa && !reachable; ifa = ifa->ifa_next) reachable = IsLive(*ifa);
  freeifaddrs(list);
  return reachable;
}

bool OpenInBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error("Could not open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace engine::system
