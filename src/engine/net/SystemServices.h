#pragma once
#include <string>

// What Platform asks of the system it runs on; the desktop and the browser each give their own.
namespace engine::system {

// Whether the device has a network beyond loopback.
bool NetworkUp();
// Opens an address already checked to be http or https; false and a log line when it cannot.
// On the desktop the address goes to xdg-open; should xdg-open end in failure (no browser, no
// handler for the address), a later frame logs it.
bool OpenInBrowser(const std::string& url);

}  // namespace engine::system
