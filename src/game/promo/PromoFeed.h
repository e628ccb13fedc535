#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/net/PictureDecoder.h"
#include "game/promo/AppData1.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine

// What the two promotion components share: one fetch of the maker's feed at
// their first active frame, the reading of its answer, and the icon download
// that arms a card's tap. The derived component lays out the records.
class PromoFeed : public engine::Component {
 public:
  static inline const char* const kFeedPath = "/quillmarsh/service/app_link/copperleaf_splash/";

  AppData1 ac1;
  // The text form of the answer's "data"; nothing reads it.
  std::string adInfo;
  // Placeholder picture shown until the icon arrives. Supplied by the scene.
  std::string logo;

  // The web service's address of the feed for this number (a negative one keeps its sign).
  static std::string FeedAddress(int32_t number);

  void FirstFrame() override;
  engine::Routine GetAds();
  void ProcessJson(const std::string& jsonString);

 protected:
  virtual int32_t FeedNumber() const = 0;
  virtual const char* FeedName() const = 0;
  // Every record of `ac1`, in order: each keeps its place by its index, and
  // shows what it has.
  virtual void PlaceRecords(const std::vector<AppData>& records) = 0;

  // Downloads the picture at `img` onto `image`; only then does `button` open
  // `url`. Without an address the placeholder stays; without a link nothing opens.
  engine::Routine LoadIcon(std::string img, std::string url, engine::Weak<engine::Image> image,
                           engine::Weak<engine::Button> button);
  // The text of the label on `object`, when it carries one, bounded to what the label can show.
  void SetLabel(engine::SceneObject* object, const std::string& text) const;
  void Report(const std::string& what) const;
  // The pixels `image` takes on screen now: its icon is made no larger.
  static engine::PictureDecoder::Size DrawnSize(const engine::Image* image);

 private:
  // One line for the records that carry members not of text or lack a name,
  // an icon or a link.
  void ReportIncomplete(const nlohmann::json& data) const;
};
