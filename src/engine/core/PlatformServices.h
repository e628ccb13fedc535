#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Picture;
class PictureWork;
class PrefsFile;
class WebTransport;

// What the engine asks of the platform it runs on, beside the frame loop's Backend and the
// AudioDevice: each folder of src/platform implements it once (DesktopPlatform,
// BrowserPlatform), and the program installs that one at start, in src/app.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // The preference store's file half.
  virtual std::unique_ptr<PrefsFile> MakePrefsFile() = 0;
  // What moves the web's bytes: libcurl on the desktop, fetch in the browser.
  virtual std::unique_ptr<WebTransport> MakeWebTransport() = 0;
  // Whether the device has a network beyond loopback.
  virtual bool NetworkUp() = 0;
  // Opens an address already checked to be http or https; false and a log line when it cannot.
  // On the desktop the address goes to xdg-open; should xdg-open end in failure (no browser, no
  // handler for the address), a later frame logs it.
  virtual bool OpenInBrowser(const std::string& url) = 0;
  // MD5 digest of the bytes of `text`, as 32 lower-case hexadecimal digits.
  virtual std::string Md5(std::string_view text) = 0;
  // What decodes downloaded pictures away from the frame loop: a thread of the desktop's, the
  // browser's own decoder.
  virtual std::unique_ptr<PictureWork> MakePictureWork() = 0;
  // A picture of RGBA rows from the top, in the platform's own keeping; nullptr when the rows
  // do not make `width` x `height` or there is no memory for them.
  virtual std::shared_ptr<const Picture> MakePicture(int width, int height,
                                                     std::vector<uint8_t> rgba) = 0;
  // Writes RGBA pixels (rows from the top) as a JPEG of this quality (1 to 100); false with the
  // reason in `why` when it cannot.
  virtual bool WriteJpeg(const std::string& file, int width, int height,
                         const std::vector<uint8_t>& rgba, int quality, std::string& why) = 0;

  // A phone's cues. Platforms without them (the desktop) keep these as they are: nothing.
  virtual bool canVibrate() const { return false; }
  virtual void Vibrate(int /*milliseconds*/) {}
  // While on, the screen neither dims nor locks; the platform lets go while the game is hidden.
  virtual void KeepScreenOn(bool /*on*/) {}
  // A line for a screen reader to read out, with what is on screen.
  virtual void Announce(const std::string& /*text*/) {}
};

// Installs the platform for the rest of the process; it must outlive every use.
void InstallPlatform(PlatformServices* platform);
// The installed platform, or nullptr before the program installs one.
PlatformServices* InstalledPlatform();
// The installed platform, for what no program can do without; one that installed none stops
// here with a message.
PlatformServices& RequiredPlatform();

}  // namespace engine
