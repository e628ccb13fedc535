// The browser's services behind Platform, MD5 and JPEG files.
#include "engine/core/Log.h"
#include "platform/browser/BrowserPlatform.h"
#include "platform/browser/PageCalls.h"

namespace engine {

bool BrowserPlatform::NetworkUp() {
  return hexdots_online() != 0;
}

bool BrowserPlatform::OpenInBrowser(const std::string& url) {
  if (hexdots_open_url(url.c_str())) return true;
  Log::Error("Could not open " + url + ": the browser blocked the new tab");
  return false;
}

// Through the page's MD5 library: browsers have no MD5 of their own.
std::string BrowserPlatform::Md5(std::string_view text) {
  char hex[33] = {};
  hexdots_md5(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()), hex);
  return hex;
}

bool BrowserPlatform::WriteJpeg(const std::string& file, int width, int height,
                                const std::vector<uint8_t>& rgba, int quality, std::string& why) {
  if (hexdots_write_jpeg(file.c_str(), width, height, rgba.data(), quality)) return true;
  why = "the page cannot encode or store the picture";
  return false;
}

}  // namespace engine
