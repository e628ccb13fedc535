// The promotion feed's answer: whatever the service sends, every record read
// is placed, in its order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/promo/PromoFeed.h"

namespace {
class FeedUnderTest : public PromoFeed {
 protected:
  int32_t FeedNumber() const override { return 1; }
  const char* FeedName() const override { return "Fuzz"; }
  void PlaceRecords(const std::vector<AppData>& records) override {
    if (&records != &ac1.data) __builtin_trap();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  FeedUnderTest feed;
  feed.ProcessJson(std::string(reinterpret_cast<const char*>(data), size));
  engine::Log::Clear();
  return 0;
}
