#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Web.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/promo/AppInfo.h"
#include "game/promo/SplaceExit.h"
#include "scenes/PromoViews.h"
#include "game/screens/ScreenFixture.h"
#include "service/LocalService.h"

// The local service with the sample feed's icons. A base class ahead of the
// screen fixture, so it starts before the engine and stops after it: the
// game's idle connections are closed by then and the service stops at once.
struct LocalServiceFirst {
  LocalServiceFirst() : svc(SampleIcons()) { started = svc.Start(error); }
  static service::LocalService::Options SampleIcons() {
    service::LocalService::Options options;
    options.pictureDir = std::string(HEXDOTS_BINARY_DIR) + "/sample_feed/icons";
    return options;
  }
  service::LocalService svc;
  std::string error;
  bool started = false;
};

// The "Main" scene talking to the local service, and feeds to give it.
class PromoFixture : public LocalServiceFirst, public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_TRUE(started) << error;
    saved_ = engine::Web::settings();
    PointAt(svc.base());
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    engine::Web::Configure(saved_);
  }

  // Later requests of the game go to `base`, trusting the local service.
  void PointAt(const std::string& base) {
    engine::Web::Settings s = engine::Web::settings();
    s.serviceBase = base;
    s.limits.caFile = svc.caFile().string();
    engine::Web::Configure(s);
  }

  // A feed of `records` applications named "App 0", "App 1", ..., with the sample icons.
  static nlohmann::json Feed(int records) {
    nlohmann::json feed;
    feed["data"] = nlohmann::json::array();
    for (int i = 0; i < records; ++i) {
      const std::string n = std::to_string(i);
      char icon[16];
      std::snprintf(icon, sizeof icon, "%02d.png", i % 60);
      feed["data"].push_back({{"app_id", n},
                              {"application_name", "App " + n},
                              {"application_link", "https://apps.example/" + n},
                              {"icon_link", std::string("{base}/pictures/") + icon},
                              {"desc", "Game " + n}});
    }
    return feed;
  }

  // Serves `body` as the feed, opens the scene and waits until the feed and every icon ended.
  void OpenWithFeed(const std::string& body) {
    svc.SetFeed(body);
    Open();
    Settle();
  }
  // Steps frames until no web request is left running; false after `limit`.
  bool Settle(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (engine.web().pending() > 0 && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step();
    return engine.web().pending() == 0;
  }
  int Sent(const std::string& method, const std::string& path) {
    int n = 0;
    for (const auto& r : svc.Requests()) n += r.method == method && r.path == path;
    return n;
  }

  AppInfo& Cards() { return *Get("AppInfo").GetComponent<AppInfo>(); }
  SplaceExit& Grid() { return *Get("SplaceExit").GetComponent<SplaceExit>(); }

  static std::string LabelOf(const engine::SceneObject& o) {
    auto* text = o.GetComponent<engine::Text>();
    return text ? text->text : "";
  }
  // The names on the cards, in order.
  std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    for (const auto& card : Cards().content->object().children())
      names.push_back(LabelOf(*card->child(0)));
    return names;
  }
  engine::SceneObject& Slot(int number) {
    return *Grid().content->object().Find(std::to_string(number));
  }
  std::vector<std::string> TileNames(int number) {
    std::vector<std::string> names;
    for (const auto& tile : Slot(number).children()) names.push_back(LabelOf(*tile->child(1)));
    return names;
  }
  std::vector<int> ActiveSlots() {
    std::vector<int> active;
    for (int n = 1; n <= SplaceExit::kSlots; ++n)
      if (Slot(n).activeSelf()) active.push_back(n);
    return active;
  }
  static const engine::Image& ImageOf(const engine::SceneObject& o) {
    return *o.GetComponent<engine::Image>();
  }

 private:
  engine::Web::Settings saved_;
};
