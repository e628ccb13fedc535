/*
 * Hands the phone cues straight to the page's functions, with booleans crossing the C boundary as
 * 0 or 1, and supplies the localStorage store as the preference file.
 */
#include "platform/browser/BrowserPlatform.h"

#include "platform/browser/LocalStoragePrefsFile.h"
#include "platform/browser/PageCalls.h"

namespace engine {

std::unique_ptr<PrefsFile> BrowserPlatform::MakePrefsFile() {
  return std::make_unique<LocalStoragePrefsFile>();
}

bool BrowserPlatform::canVibrate() const {
  return hexdots_can_vibrate() != 0;
}

void BrowserPlatform::Vibrate(int milliseconds) {
  hexdots_vibrate(milliseconds);
}

void BrowserPlatform::KeepScreenOn(bool on) {
  hexdots_keep_screen_on(on ? 1 : 0);
}

void BrowserPlatform::Announce(const std::string& text) {
  hexdots_announce(text.c_str());
}

}  // namespace engine
