#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the device: network state, the browser or store, the
// application's own identity and quitting.
class Platform {
 public:
  // Something that opens a checked address; returns whether it could.
  using UrlOpener = std::function<bool(const std::string& url)>;

  // True when a network interface other than loopback is up, running and has an address.
  static bool IsNetworkReachable();
  // Tests fix the answer; std::nullopt goes back to asking the system.
  static void OverrideNetworkReachable(std::optional<bool> reachable);

  // Opens an http or https address in the browser or store. Anything else is
  // refused with a log line. Never goes through a shell.
  static bool OpenUrl(const std::string& url);
  // "scheme://host..." with scheme http or https and a plain host name.
  static bool IsOpenableUrl(std::string_view url);
  // Tests replace the opener so no browser starts; an empty one restores the system's.
  static void SetUrlOpener(UrlOpener opener);

  static std::string PackageId();
  static std::string ProductName();
  static std::string Version();

  // Asks the engine to end the frame loop.
  static void Quit();
};

}  // namespace engine
