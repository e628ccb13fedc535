/*
 * Fetches the feed, parses it and hands its records to the derived component. FirstFrame starts
 * GetAds, which passes the body to ProcessJson; that fills `ac1`, logs what the records lack and
 * calls PlaceRecords. The derived class supplies the feed number, the log name and the layout, and
 * can use LoadIcon and SetLabel for its cards. Failures end in one log line and leave the cards as
 * they are.
 */
#include "game/promo/PromoFeed.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/net/Web.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OutsideText.h"
#include "engine/ui/Text.h"

namespace {

// A feed is three levels deep; far deeper input is refused before anything
// walks it recursively.
constexpr int kMaxDepth = 16;

// Parsing without exceptions yields a discarded value for bad JSON. The callback drops values
// deeper than kMaxDepth, which could leave an answer that still looks valid, so `tooDeep` tells
// the caller about the cut.
nlohmann::json ParseShallow(const std::string& text, bool& tooDeep) {
  tooDeep = false;
  auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return depth <= kMaxDepth;
  };
  return nlohmann::json::parse(text, limit, false);
}

}  // namespace

std::string PromoFeed::FeedAddress(int32_t number) {
  return engine::Web::ServiceUrl(std::string(kFeedPath) + std::to_string(number));
}

engine::Routine PromoFeed::GetAds() {
  const engine::WebResult answer =
      co_await engine::Engine::Get().web().Get(FeedAddress(FeedNumber()));
  if (answer.networkError) {
    Report(answer.error);
    co_return;
  }
  ProcessJson(answer.body);
}

// The strings are held by value and the targets weakly because the routine outlives the call: a
// card may be gone when its picture arrives, so each target is looked up again after the wait.
engine::Routine PromoFeed::LoadIcon(std::string img, std::string url,
                                    engine::Weak<engine::Image> image,
                                    engine::Weak<engine::Button> button) {
  if (img.empty()) co_return;  // the placeholder stays and takes no tap
  const engine::WebResult icon =
      co_await engine::Engine::Get().web().GetPicture(img, DrawnSize(image.get()));
  if (!icon.ok()) {
    Report("icon " + img + " not shown: " + icon.error);
    co_return;
  }
  if (engine::Image* target = image.get()) target->picture = icon.picture;
  if (engine::Button* tap = button.get()) {
    // Clearing first means a repeated load leaves one listener, and one tap opens one page.
    tap->onClick.RemoveAllListeners();
    if (!url.empty()) tap->onClick.AddListener([url] { engine::Platform::OpenUrl(url); });
  }
}

// Converts layout units to pixels and rounds up: 100.5 units at scale 1.5 are 150.75, so 151.
// Without a canvas the scale is 1.
engine::PictureDecoder::Size PromoFeed::DrawnSize(const engine::Image* image) {
  if (!image) return {};
  const engine::Canvas* canvas = engine::Canvas::Of(image->object());
  const engine::Vec2 units = image->rect().rect().size();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  return {static_cast<int>(std::ceil(units.x * scale)),
          static_cast<int>(std::ceil(units.y * scale))};
}

void PromoFeed::FirstFrame() {
  StartRoutine(GetAds());
}

void PromoFeed::Report(const std::string& what) const {
  engine::Log::Info(std::string(FeedName()) + ": " + what);
}

void PromoFeed::ProcessJson(const std::string& jsonString) {
  bool tooDeep = false;
  const nlohmann::json answer = ParseShallow(jsonString, tooDeep);
  if (answer.is_discarded() || tooDeep) {
    Report(tooDeep ? "the feed is nested too deeply; nothing shown"
                   : "the feed is not JSON; nothing shown");
    return;
  }
  if (answer.is_object() && answer.contains("data")) adInfo = answer["data"].dump();
  std::string error;
  if (!AppData1::FromJson(answer, ac1, error)) {
    Report("the feed " + error + "; nothing shown");
    return;
  }
  // FromJson has succeeded, so "data" exists; indexing a const object by an absent key is
  // undefined.
  ReportIncomplete(answer["data"]);
  PlaceRecords(ac1.data);
}

void PromoFeed::ReportIncomplete(const nlohmann::json& data) const {
  int nonText = 0;
  // The comparison adds 0 or 1, so a record with three such members counts once.
  for (const auto& record : data) nonText += AppData::NonTextMembers(record) > 0;
  int incomplete = 0;
  for (const AppData& app : ac1.data) incomplete += !app.Complete();
  const std::string total = std::to_string(ac1.data.size());
  std::string faults;
  // With 2 and 3 faulty records of 10 the line starts "2 of 10 feed records", and the second part
  // follows as "; 3 lack". A record can count in both parts.
  auto add = [&](int records, const char* what) {
    if (records == 0) return;
    faults += faults.empty() ? std::to_string(records) + " of " + total + " feed records "
                             : "; " + std::to_string(records) + " ";
    faults += what;
  };
  add(nonText, "carry members that are not text (read as empty)");
  add(incomplete, "lack a name, icon or link and show what they have");
  if (!faults.empty()) Report(faults);
}

void PromoFeed::SetLabel(engine::SceneObject* object, const std::string& text) const {
  if (!object) return;
  if (auto* label = object->GetComponent<engine::Text>())
    engine::OutsideText::Set(*label, text, std::string(FeedName()) + ": a record's name");
}
