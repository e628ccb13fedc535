#pragma once
#include "engine/core/PlatformServices.h"

namespace engine {

// The browser's services: localStorage, fetch, the page's network state, new tabs, MD5 library and
// pictures; the Vibration API, the Screen Wake Lock and a live region for screen readers, through
// the page. Each is defined in the file of its topic.
class BrowserPlatform : public PlatformServices {
 public:
  std::unique_ptr<PrefsFile> MakePrefsFile() override;
  std::unique_ptr<WebTransport> MakeWebTransport() override;
  bool NetworkUp() override;
  bool OpenInBrowser(const std::string& url) override;
  std::string Md5(std::string_view text) override;
  std::unique_ptr<PictureWork> MakePictureWork() override;
  std::shared_ptr<const Picture> MakePicture(int width, int height,
                                             std::vector<uint8_t> rgba) override;
  bool WriteJpeg(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
                 int quality, std::string& why) override;
  bool canVibrate() const override;
  void Vibrate(int milliseconds) override;
  void KeepScreenOn(bool on) override;
  void Announce(const std::string& text) override;
};

}  // namespace engine
