#pragma once
#include "engine/core/PlatformServices.h"

namespace engine {

// The desktop's services: SQLite preference file, libcurl, getifaddrs and xdg-open, OpenSSL's MD5,
// SDL_image's pictures. Each is defined in the file of its topic.
class DesktopPlatform : public PlatformServices {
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
};

}  // namespace engine
