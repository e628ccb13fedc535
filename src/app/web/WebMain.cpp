// The browser's entry: the page's address options (?seed=7&ads=nofill) are the
// command line's, the HTML5 backend stands in for SDL's, and the page's
// animation frames run the loop.
#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "GameSetup.h"
#include "ProgramOptions.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "game/data/PlayerSettings.h"
#include "platform/browser/BrowserPlatform.h"
#include "platform/browser/FetchTransport.h"
#include "platform/browser/WebAudioDevice.h"
#include "platform/browser/WebBackend.h"
#include "platform/browser/WebLoop.h"

namespace {

std::unique_ptr<engine::Engine> theEngine;
std::unique_ptr<engine::WebLoop> theLoop;

// Options that make no sense in a page are refused here, with the rest kept.
ProgramOptions PageOptions(const std::vector<std::string>& args) {
  ProgramOptions options;
  std::string error;
  if (!ProgramOptions::Parse(args, options, error)) {
    engine::Log::Error("Page options ignored: " + error);
    return {};
  }
  if (options.headless || !options.script.empty() || options.frames > 0)
    engine::Log::Error("Page options: --headless, --script and --frames are for the desktop");
  return options;
}

// A build that names no service talks to the server of its own page (scripts/web answers as
// the service there).
void ServiceOnOwnOrigin() {
  if (*build::kWebBase != '\0') return;
  engine::Web::Settings web = engine::Web::settings();
  web.serviceBase = engine::FetchTransport::PageOrigin();
  engine::Web::Configure(web);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int hexdots_script(const char* line) {
  return theLoop && theLoop->Script(line) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void hexdots_set_hidden(int hidden) {
  if (theLoop) theLoop->SetHidden(hidden != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
  static engine::BrowserPlatform platform;
  engine::InstallPlatform(&platform);
  PlayerSettings::canVibrate = platform.canVibrate();
  ProgramOptions options = PageOptions({argv + 1, argv + argc});
  ServiceOnOwnOrigin();
  auto backend = std::make_unique<engine::WebBackend>(build::kAssetDir);
  engine::WebBackend& screen = *backend;
  theEngine = std::make_unique<engine::Engine>(std::move(backend));
  engine::Engine& engine = *theEngine;
  SetUpGame(engine, options, std::make_shared<engine::WebAudioDevice>([&engine] {
              return engine.time().unscaledTime();
            }));
  theLoop = std::make_unique<engine::WebLoop>(engine, screen);
  theLoop->Start();
  return 0;
}
