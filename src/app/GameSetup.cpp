#include "GameSetup.h"

#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/net/Web.h"
#include "engine/prefs/Prefs.h"
#include "scenes/Scenes.h"

namespace {

void ConfigureWeb(const ProgramOptions& options) {
  // Starts from the current settings, so an option left out keeps its existing value.
  engine::Web::Settings web = engine::Web::settings();
  if (!options.webService.empty()) web.serviceBase = options.webService;
  if (!options.webCa.empty()) web.limits.caFile = options.webCa;
  engine::Web::Configure(web);
}

}  // namespace

void SetUpGame(engine::Engine& engine, const ProgramOptions& options,
               std::shared_ptr<engine::AudioDevice> audio) {
  engine.setAudio(std::move(audio));
  auto prefs = std::make_shared<engine::Prefs>();
  prefs->Open(
      options.dataDir.value_or(engine::Prefs::DefaultFolder()));  // logs and stays in memory
  engine.setPrefs(prefs);
  // A network as a player meets it paces its interstitials; one told to fill or not (tests,
  // scripts) answers every request as told.
  engine::AdNetwork::Settings ads = engine::AdNetwork::settings();
  ads.fill = options.adFill.value_or(ads.fill);
  ads.paced = !options.adFill.has_value();
  engine::AdNetwork::Configure(ads);
  ConfigureWeb(options);
  if (options.seed) engine.random().SetSeedSequence(*options.seed);
  if (options.clockStart)
    engine.clock().SetLocalStart(*options.clockStart, engine.time().unscaledTime());
  RegisterGameScenes(engine);
  engine.scenes().LoadSceneNow(options.splash ? "Splash" : "Main");
}
