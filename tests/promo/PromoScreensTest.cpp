// The cards on the exit confirmation and the grid of the promotion screen,
// filled from feeds of different lengths and from broken ones.
#include "promo/PromoFixture.h"

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

class PromoScreens : public PromoFixture {
 protected:
  // Both components get the same body and take their own share: the cards the first three records,
  // the grid those from the fourth on. The frame at the end lets the scene take up the changes
  // before a test reads it.
  void Deliver(const std::string& body) {
    Open();
    Cards().ProcessJson(body);
    Grid().ProcessJson(body);
    Step();
  }
};

TEST_F(PromoScreens, TwoRecordsMakeTwoCardsAndNoTile) {
  Deliver(Feed(2).dump());
  EXPECT_EQ(CardNames(), (Names{"App 0", "App 1"}));
  EXPECT_TRUE(ActiveSlots().empty());
  EXPECT_FALSE(Shown("MenuPanel/moreGames")) << "nothing to open";
  // The cards sit on the exit confirmation, which going back from the menu brings up.
  Back();
  EXPECT_TRUE(Shown("exitMenu/moreGamesCard/content/data1"));
}

TEST_F(PromoScreens, FourRecordsFillTheCardsAndTheFirstWideBanner) {
  Deliver(Feed(4).dump());
  EXPECT_EQ(CardNames(), (Names{"App 0", "App 1", "App 2"}));
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{1}));
  EXPECT_EQ(TileNames(1), (Names{"App 3"}));
  EXPECT_EQ(Slot(1).child(0)->name(), "Banner");
  // Starts from 4 and goes up by one for each record after the three on cards: 4 + 1.
  EXPECT_EQ(Grid().count, 5);
  Press("MenuPanel/moreGames");
  EXPECT_TRUE(Shown("splaceExit/scroll/viewport/content/1/Banner"));
}

// The eight records split as 3 cards, 1 wide banner in slot 1, then 2 + 2 small tiles.
TEST_F(PromoScreens, EightRecordsPutTwoSmallTilesInEachOfTheSecondAndThirdSlots) {
  Deliver(Feed(8).dump());
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(TileNames(2), (Names{"App 4", "App 5"}));
  EXPECT_EQ(TileNames(3), (Names{"App 6", "App 7"}));
  const Names backgrounds = {SpriteOf(*Slot(2).child(0)), SpriteOf(*Slot(2).child(1)),
                             SpriteOf(*Slot(3).child(0)), SpriteOf(*Slot(3).child(1))};
  // Comparing with the whole list also pins its length and order: four backgrounds, used in turn
  // across the two slots.
  EXPECT_EQ(backgrounds, Grid().bannerSpite);
  for (int slot : {1, 2, 3})
    for (const auto& tile : Slot(slot).children())
      EXPECT_EQ(SpriteOf(*tile->child(0)), Grid().logo) << "placeholder until the icon comes";
}

// Slots repeat in threes, one wide tile and then two pairs of small ones, so three slots hold 5
// records. Thirty slots hold 50 and slot 31 one more wide tile. With the 3 cards that makes 54
// records, App 0 to App 53; the last six find no place.
TEST_F(PromoScreens, SixtyRecordsEndWithRecord53InTheLastSlot) {
  Deliver(Feed(60).dump());
  EXPECT_EQ(ActiveSlots().size(), 31u);
  EXPECT_EQ(TileNames(31), (Names{"App 53"}));
  EXPECT_EQ(TileNames(30), (Names{"App 51", "App 52"}));
  int wide = 0, small = 0;
  for (int n = 1; n <= SplaceExit::kSlots; ++n)
    for (const auto& tile : Slot(n).children()) ++(tile->name() == "Banner" ? wide : small);
  // Ten full groups of three slots give 10 wide and 40 small tiles; slot 31 adds the eleventh wide
  // one.
  EXPECT_EQ(wide, 11);
  EXPECT_EQ(small, 40);
  EXPECT_EQ(Grid().count, 4 + 57) << "numbering runs on past the grid";
}

TEST_F(PromoScreens, TheGridScrollsToItsLastSlot) {
  Deliver(Feed(60).dump());
  Press("MenuPanel/moreGames");
  Step();
  auto* view = Get("splaceExit/scroll").GetComponent<engine::ScrollRect>();
  // Position 0 is the bottom end of the scroll range.
  view->setVerticalNormalizedPosition(0);
  Step();
  const engine::Rect viewport = Get("splaceExit/scroll/viewport").rect().rect();
  // Applied right to left: from the slot's own space to the world, then into the viewport's, where
  // both edges can be compared.
  const engine::Affine toViewport =
      Get("splaceExit/scroll/viewport").rect().WorldToLocal() * Slot(31).rect().LocalToWorld();
  const engine::Vec2 bottom = toViewport.Apply(Slot(31).rect().rect().min);
  // Half a unit is allowed for rounding; the upper bound of 40 leaves room for a margin under the
  // slot.
  EXPECT_GE(bottom.y, viewport.min.y - 0.5f);
  EXPECT_LE(bottom.y, viewport.min.y + 40) << "the last slot ends at the bottom of the view";
}

TEST_F(PromoScreens, ABrokenFeedIsLoggedOnceAndShowsNothing) {
  struct Case {
    const char* what;
    std::string body;
    const char* logged;
  };
  // Still valid JSON with a proper list, but each of the four records has numbers where text
  // belongs.
  json numbers = Feed(4);
  for (auto& record : numbers["data"]) {
    record["application_name"] = 5;
    record["icon_link"] = 6;
  }
  // The last body has balanced brackets, so its depth alone is what gets it refused.
  const Case cases[] = {
      {"HTML", "<html><body>Internal Server Error</body></html>", "is not JSON"},
      {"empty", "", "is not JSON"},
      {"no data", R"({"items": []})", "has no member \"data\""},
      {"data not a list", R"({"data": {"application_name": "A"}})", "\"data\" is not a list"},
      {"numbers for text", numbers.dump(), "4 of 4 feed records carry members that are not text"},
      {"nested too deeply",
       "{\"data\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested too deeply"},
  };
  for (const Case& c : cases) {
    // The log is shared by all cases, so it is emptied before each one to keep the counts
    // separate.
    engine::Log::Clear();
    Deliver(c.body);
    EXPECT_EQ(engine::Log::Count(std::string("AppInfo: ")), 1) << c.what;
    EXPECT_EQ(engine::Log::Count(std::string("SplaceExit: ")), 1) << c.what;
    // Two, because each component reads the feed for itself and reports once. Bad records are
    // summed up in one message, not logged one by one.
    EXPECT_EQ(engine::Log::Count(c.logged), 2) << c.what;
    EXPECT_TRUE(CardNames().empty()) << c.what;
    EXPECT_TRUE(ActiveSlots().empty()) << c.what;
    EXPECT_FALSE(Shown("MenuPanel/moreGames")) << c.what;
  }
}

}  // namespace
