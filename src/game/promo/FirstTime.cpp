/*
 * Sends the application number and product name to the web service in one form and logs how that
 * went. A stored flag makes later starts return before the request.
 */
#include "game/promo/FirstTime.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Platform.h"
#include "engine/net/Web.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Storage.h"

void FirstTime::FirstFrame() {
  engine::Prefs& prefs = Storage::Prefs();
  if (prefs.GetInt(kFlagKey, 0) != 0) return;
  StartRoutine(Upload());
  prefs.SetInt(kFlagKey, 1);
}

void FirstTime::Destroyed() {
  // A component woken later has already put itself in Instance, and that pointer must survive this
  // one's end.
  if (Instance == this) Instance = nullptr;
}

engine::Routine FirstTime::Upload() {
  engine::Web::Fields form = {{"app_id", std::to_string(add_id)},
                              {"device_token", engine::Platform::ProductName()}};
  const engine::WebResult answer = co_await engine::Engine::Get().web().PostForm(
      engine::Web::ServiceUrl(kPath), std::move(form));
  if (answer.networkError || answer.httpError()) {
    engine::Log::Info("FirstTime: " + answer.error);
    co_return;
  }
  engine::Log::Info("Token Success!");
}
