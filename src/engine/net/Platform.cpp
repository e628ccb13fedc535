/*
 * Answers the game's questions about the device by passing them to the platform services, with two
 * replaceable parts: the reachability answer and the URL opener. OpenUrl hands an address on only
 * after IsOpenableUrl has checked its characters, scheme and host in turn. Both replaceable parts
 * live in static variables, so a change lasts until it is set back.
 */
#include "engine/net/Platform.h"

#include "BuildSettings.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformServices.h"

namespace engine {
namespace {

std::optional<bool>& ReachableOverride() {
  static std::optional<bool> value;
  return value;
}

bool OpenInBrowser(const std::string& url) {
  return RequiredPlatform().OpenInBrowser(url);
}

Platform::UrlOpener& Opener() {
  static Platform::UrlOpener opener = OpenInBrowser;
  return opener;
}

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// Scheme letters compare without case, as addresses allow.
bool StartsWithScheme(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size()) return false;
  // Setting bit 0x20 turns 'H' into 'h' and leaves ':' and '/' as they are. It would also turn
  // some control characters into those marks, so HasOnlyAddressChars has to run first.
  for (size_t i = 0; i < scheme.size(); ++i)
    if ((url[i] | 0x20) != scheme[i]) return false;
  return true;
}

std::string_view AfterScheme(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"})
    if (StartsWithScheme(url, scheme)) return url.substr(scheme.size());
  // Empty both for another scheme and for nothing after the scheme; IsOpenableUrl refuses either.
  return {};
}

// Letters, digits, dots and hyphens; no empty label at either end.
bool IsHostName(std::string_view host) {
  // A single dot at the end passes, as in a fully qualified name.
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '-')
    return false;
  return host.find("..") == std::string_view::npos;
}

// Host name, an optional port, then the end or a path, query or fragment.
bool IsPlainAuthority(std::string_view rest) {
  size_t i = 0;
  while (i < rest.size() && IsHostChar(rest[i])) ++i;
  if (!IsHostName(rest.substr(0, i))) return false;
  if (i < rest.size() && rest[i] == ':') {
    size_t digits = 0;
    while (++i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++digits;
    if (digits == 0 || digits > 5) return false;
  }
  // A user name is refused here or above: "user@host" stops at '@', and "user:80@host" does so
  // after its digits. Bracketed IPv6 hosts fail earlier, as an empty host name.
  return i == rest.size() || rest[i] == '/' || rest[i] == '?' || rest[i] == '#';
}

// Only the characters an address may carry (RFC 3986); anything else arrives percent-encoded.
bool HasOnlyAddressChars(std::string_view url) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=%";
  for (char c : url) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && kMarks.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool Platform::IsNetworkReachable() {
  if (ReachableOverride()) return *ReachableOverride();
  return RequiredPlatform().NetworkUp();
}

void Platform::OverrideNetworkReachable(std::optional<bool> reachable) {
  ReachableOverride() = reachable;
}

bool Platform::IsOpenableUrl(std::string_view url) {
  if (!HasOnlyAddressChars(url)) return false;
  std::string_view rest = AfterScheme(url);
  return !rest.empty() && IsPlainAuthority(rest);
}

bool Platform::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Info("Refused to open address '" + url + "': only http and https addresses open");
    return false;
  }
  return Opener()(url);
}

void Platform::SetUrlOpener(UrlOpener opener) {
  // An empty std::function tests false; storing it would make the next OpenUrl throw.
  Opener() = opener ? std::move(opener) : OpenInBrowser;
}

std::string Platform::PackageId() {
  return build::kPackageId;
}
std::string Platform::ProductName() {
  return build::kProductName;
}
std::string Platform::Version() {
  return build::kVersion;
}

void Platform::Quit() {
  // Without an engine there is no frame loop to end, so the call does nothing.
  if (EngineContext::Exists()) EngineContext::Get().Quit();
}

}  // namespace engine
