// The cards on the exit confirmation and the grid of the promotion screen,
// filled from the local service with feeds of different lengths and broken ones.
#include <cmath>

#include "game/promo/PromoFixture.h"

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Checks one feed as two views of it: the first three records become cards, and the records after
// them fill the grid in a repeating pattern of one slot with a wide tile, then two slots with two
// small tiles each. Five records thus use three slots: record 3 goes to slot 1, records 4 and 5 to
// slot 2, 6 and 7 to slot 3, and record 8 starts the pattern again in slot 4. The expected names,
// slots and links below all follow from this.
class PromoScreens : public PromoFixture {
 protected:
  // The number is appended in decimal with nothing in between, so a negative one brings its minus
  // sign into the path.
  static std::string FeedPath(int number) {
    return service::LocalService::kFeedPath + std::to_string(number);
  }
  // Every card and tile of the scene, with the object that shows its icon.
  std::vector<const engine::SceneObject*> IconsShown() {
    // A card shows the icon on itself, while a tile keeps it in its first child. Cards come first
    // in the list, then the tiles from slot 1 upwards.
    std::vector<const engine::SceneObject*> icons;
    for (const auto& card : Cards().content->object().children()) icons.push_back(card.get());
    for (int n = 1; n <= SplaceExit::kSlots; ++n)
      for (const auto& tile : Slot(n).children()) icons.push_back(tile->child(0));
    return icons;
  }
};

TEST_F(PromoScreens, EachComponentFetchesItsFeedOnceWithItsNumber) {
  OpenWithFeed(Feed(2).dump());
  EXPECT_EQ(Sent("GET", FeedPath(PromoViews::kCardsToken)), 1);
  EXPECT_EQ(Sent("GET", FeedPath(PromoViews::kGridId)), 1);
  // Leaves the menu for the settings, returns and then opens the exit confirmation, so the cards
  // are shown again after their fetch and a second request would be counted.
  Press("MenuPanel/NextPanel");
  Press("SettingPanel/card/OnClose");
  Back();
  Settle();
  EXPECT_EQ(Sent("GET", FeedPath(PromoViews::kCardsToken)), 1) << "showing again fetches nothing";
}

TEST_F(PromoScreens, TheNumberGoesIntoThePathWithItsSign) {
  OpenWithFeed(Feed(0).dump());
  engine::SceneObject& extra = engine.scenes().active()->root().CreateChild("extra");
  // Both numbers are set before the next Step, because the requests have to carry these values and
  // not the ones the components were created with.
  extra.AddComponent<AppInfo>().tokenId = 12;
  extra.AddComponent<SplaceExit>().id = -3;
  Step();
  Settle();
  EXPECT_EQ(Sent("GET", FeedPath(12)), 1);
  EXPECT_EQ(Sent("GET", FeedPath(-3)), 1);
  EXPECT_EQ(PromoFeed::FeedAddress(-3), svc.base() + FeedPath(-3));
}

// Record 3 is the first one the grid takes, so a feed of two leaves it empty and both buttons that
// lead to it have to stay hidden.
TEST_F(PromoScreens, TwoRecordsMakeTwoCardsAndNoTile) {
  OpenWithFeed(Feed(2).dump());
  EXPECT_EQ(CardNames(), (Names{"App 0", "App 1"}));
  EXPECT_TRUE(ActiveSlots().empty());
  EXPECT_FALSE(Shown("MenuPanel/moreGames")) << "nothing to open";
  Press("MenuPanel/NextPanel");
  EXPECT_FALSE(Shown("menuFace/stillmoreGames")) << "nor in the menu's copy behind the settings";
  Press("SettingPanel/card/OnClose");
  Back();
  EXPECT_TRUE(Shown("exitMenu/moreGamesCard/content/data1"));
}

TEST_F(PromoScreens, FourRecordsFillTheCardsAndTheFirstWideBanner) {
  OpenWithFeed(Feed(4).dump());
  EXPECT_EQ(CardNames(), (Names{"App 0", "App 1", "App 2"}));
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{1}));
  EXPECT_EQ(TileNames(1), (Names{"App 3"}));
  EXPECT_EQ(Slot(1).child(0)->name(), "Banner");
  // The count starts at 4 and grows by one for each record after the three cards, so a single grid
  // record gives 5.
  EXPECT_EQ(Grid().count, 5);
  Press("MenuPanel/NextPanel");
  EXPECT_TRUE(Shown("menuFace/stillmoreGames")) << "the settings keep the menu behind them whole";
  Press("SettingPanel/card/OnClose");
  Press("MenuPanel/moreGames");
  EXPECT_TRUE(Shown("splaceExit/scroll/viewport/content/1/Banner"));
}

TEST_F(PromoScreens, EightRecordsPutTwoSmallTilesInEachOfTheSecondAndThirdSlots) {
  OpenWithFeed(Feed(8).dump());
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(TileNames(2), (Names{"App 4", "App 5"}));
  EXPECT_EQ(TileNames(3), (Names{"App 6", "App 7"}));
  const Names backgrounds = {ImageOf(*Slot(2).child(0)).sprite, ImageOf(*Slot(2).child(1)).sprite,
                             ImageOf(*Slot(3).child(0)).sprite, ImageOf(*Slot(3).child(1)).sprite};
  // The small tiles take the backgrounds in list order, running on from slot 2 into slot 3. Four
  // tiles match the whole list, so it has to hold exactly four entries.
  EXPECT_EQ(backgrounds, Grid().bannerSpite);
  Press("MenuPanel/moreGames");
  Step();  // laid out as the screen shows
  const engine::Rect slot = Slot(2).rect().rect();
  auto inSlot = [&](const engine::SceneObject& tile) {
    // Goes from the tile's own space to the world and back into the slot's, so the edges below are
    // compared in the slot's units. Carrying over two corners is enough as long as the tile is not
    // rotated against the slot.
    const engine::Affine toSlot = Slot(2).rect().WorldToLocal() * tile.rect().LocalToWorld();
    return engine::Rect{toSlot.Apply(tile.rect().rect().min), toSlot.Apply(tile.rect().rect().max)};
  };
  const engine::Rect left = inSlot(*Slot(2).child(0)), right = inSlot(*Slot(2).child(1));
  EXPECT_LT(left.max.x, right.min.x) << "side by side, not over each other";
  EXPECT_GE(left.min.x, slot.min.x - 0.5f);
  EXPECT_LE(right.max.x, slot.max.x + 0.5f);
  EXPECT_NEAR(left.center().y, right.center().y, 0.01f);
  const auto icons = IconsShown();
  // Three cards and five tiles: one wide tile and two small pairs.
  EXPECT_EQ(icons.size(), 8u);
  for (const engine::SceneObject* icon : icons) {
    EXPECT_NE(ImageOf(*icon).picture, nullptr) << icon->Path() << " got its downloaded icon";
    // The sample icons are 256 pixels wide: each is made at the width it is drawn at.
    const float drawn = icon->rect().rect().size().x * engine::Canvas::Of(*icon)->scaleFactor();
    // The width is rounded up to whole pixels: an icon drawn 90.3 pixels wide is made 91 wide.
    EXPECT_EQ(ImageOf(*icon).picture->width(), static_cast<int>(std::ceil(drawn)));
  }
}

TEST_F(PromoScreens, SixtyRecordsEndWithRecord53InTheLastSlot) {
  OpenWithFeed(Feed(60).dump());
  // The last slot belongs to the wide ones, which are 1, 4, 7 and so on up to 31. That makes 11
  // wide tiles, and the other 20 slots hold 40 small ones. Together they take 51 records, 3 to 53,
  // and records 54 to 59 find no slot.
  EXPECT_EQ(ActiveSlots().size(), 31u);
  EXPECT_EQ(TileNames(31), (Names{"App 53"}));
  EXPECT_EQ(TileNames(30), (Names{"App 51", "App 52"}));
  int wide = 0, small = 0;
  for (int n = 1; n <= SplaceExit::kSlots; ++n)
    for (const auto& tile : Slot(n).children()) ++(tile->name() == "Banner" ? wide : small);
  EXPECT_EQ(wide, 11);
  EXPECT_EQ(small, 40);
  // All 57 records after the cards are counted, although only 51 of them get a tile.
  EXPECT_EQ(Grid().count, 4 + 57) << "numbering runs on past the grid";
  EXPECT_EQ(Sent("GET", "/pictures/54.png"), 0) << "records past the grid fetch no icon";
  for (const engine::SceneObject* icon : IconsShown())
    EXPECT_NE(ImageOf(*icon).picture, nullptr) << icon->Path();
}

TEST_F(PromoScreens, TheGridScrollsToItsLastSlot) {
  OpenWithFeed(Feed(60).dump());
  Press("MenuPanel/moreGames");
  Step();
  // Position 0 is the bottom end of the scroll and 1 the top.
  Get("splaceExit/scroll").GetComponent<engine::ScrollRect>()->setVerticalNormalizedPosition(0);
  Step();
  engine::SceneObject& viewport = Get("splaceExit/scroll/viewport");
  const engine::Affine toViewport = viewport.rect().WorldToLocal() * Slot(31).rect().LocalToWorld();
  // The lower edge of the last slot in the viewport's units. It may lie up to 40 units above the
  // viewport's lower edge, but not more than half a unit below it, where the slot would be cut
  // off.
  const float bottom = toViewport.Apply(Slot(31).rect().rect().min).y;
  EXPECT_GE(bottom, viewport.rect().rect().min.y - 0.5f);
  EXPECT_LE(bottom, viewport.rect().rect().min.y + 40) << "the last slot ends the view";
}

TEST_F(PromoScreens, AFailedIconKeepsThePlaceholderAndTheCardTakesNoTap) {
  json feed = Feed(2);
  // The log line expected below has {base} replaced by the service's address. Only this one
  // picture fails, so the second card serves as the comparison.
  feed["data"][0]["icon_link"] = "{base}/pictures/missing.png";
  OpenWithFeed(feed.dump());
  Back();
  const engine::SceneObject& failed = *Cards().content->object().child(0);
  EXPECT_EQ(ImageOf(failed).picture, nullptr);
  EXPECT_EQ(ImageOf(failed).sprite, Cards().logo);
  // The tap depends on the icon as well as on the link: this record still has its link, but
  // without a picture no listener is added. The second card, whose icon arrived, has one.
  EXPECT_EQ(failed.GetComponent<engine::Button>()->onClick.size(), 0u);
  EXPECT_EQ(engine::Log::Count("AppInfo: icon " + svc.base() + "/pictures/missing.png not shown"),
            1);
  Tap("moreGamesCard/content/data1");
  EXPECT_TRUE(opened.empty());
  const engine::SceneObject& loaded = *Cards().content->object().child(1);
  EXPECT_NE(ImageOf(loaded).picture, nullptr);
  EXPECT_EQ(loaded.GetComponent<engine::Button>()->onClick.size(), 1u);
}

TEST_F(PromoScreens, ATapOnACardOrATileOpensItsLink) {
  OpenWithFeed(Feed(8).dump());
  Press("MenuPanel/moreGames");
  Step();
  Tap("content/3/Banner1/button");
  EXPECT_EQ(opened, (Names{"https://apps.example/6"})) << "the first tile of slot 3";
  Press("splaceExit/close");
  Back();
  Tap("moreGamesCard/content/data1");
  // The list still holds the tile's link from before, so only its last entry is compared.
  EXPECT_EQ(opened.back(), "https://apps.example/0");
}

TEST_F(PromoScreens, ADragThatStartsOnATileScrollsTheGridAndOpensNothing) {
  OpenWithFeed(Feed(60).dump());
  Press("MenuPanel/moreGames");
  Step();
  auto* view = Get("splaceExit/scroll").GetComponent<engine::ScrollRect>();
  // Touches are given in screen pixels, so the centre of the button is multiplied by the canvas
  // scale.
  const engine::Vec2 from =
      Get("content/2/Banner1/button").rect().WorldCenter() * Canvas().scaleFactor();
  backend->pending.push_back([=](engine::Input& in) { in.TouchDown(0, from); });
  Step();
  // One move of 30 pixels in each frame, 300 in all, with the finger lifted where the last move
  // ended. The touch begins and ends on a button's drag, so only the distance moved tells it from
  // a tap.
  for (int i = 1; i <= 10; ++i) {
    backend->pending.push_back([=](engine::Input& in) {
      in.TouchMove(0, from + engine::Vec2{0, 30.f * i});
    });
    Step();
  }
  backend->pending.push_back([=](engine::Input& in) {
    in.TouchUp(0, from + engine::Vec2{0, 300});
  });
  Step();
  EXPECT_LT(view->verticalNormalizedPosition(), 0.99f) << "the grid moved up";
  EXPECT_TRUE(opened.empty()) << "a drag is not a tap";
  // The drag carried the tile away from its place. Back at the top the same tile is tapped, which
  // shows that ignoring the drag did not leave the button dead.
  view->setVerticalNormalizedPosition(1);
  Step();
  Tap("content/2/Banner1/button");
  EXPECT_EQ(opened, (Names{"https://apps.example/4"})) << "the next tap on it still opens";
}

TEST_F(PromoScreens, ABrokenFeedIsLoggedOnceAndShowsNothing) {
  struct Case {
    const char* what;
    std::string body;
    const char* logged;
  };
  // The bodies fail at different stages: reading the text, finding the member, checking its type
  // and, last, depth. That one opens 100,000 brackets, which would cost a reader that recurses as
  // many nested calls.
  const Case cases[] = {
      {"not JSON", "<html><body>It works</body></html>", "is not JSON"},
      {"empty", "", "is not JSON"},
      {"no data", R"({"items": []})", "has no member \"data\""},
      {"data not a list", R"({"data": {"application_name": "A"}})", "\"data\" is not a list"},
      {"nested too deeply",
       "{\"data\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested too deeply"},
  };
  for (const Case& c : cases) {
    // The scene is opened once per case in the same test, so without clearing the log the counts
    // would add up over the cases.
    engine::Log::Clear();
    OpenWithFeed(c.body);
    EXPECT_EQ(engine::Log::Count("AppInfo: "), 1) << c.what;
    EXPECT_EQ(engine::Log::Count("SplaceExit: "), 1) << c.what;
    // One line from the cards and one from the grid, both giving the same reason.
    EXPECT_EQ(engine::Log::Count(c.logged), 2) << c.what;
    EXPECT_TRUE(CardNames().empty()) << c.what;
    EXPECT_TRUE(ActiveSlots().empty()) << c.what;
    EXPECT_FALSE(Shown("MenuPanel/moreGames")) << c.what;
  }
}

// A faulty record still uses up its place. If record 7 were dropped, record 8 would slide into the
// second small tile of slot 3 and the wide banner of slot 4 would go to record 9.
TEST_F(PromoScreens, EveryRecordKeepsItsPlaceByIndexAndShowsWhatItHas) {
  json feed = Feed(10);
  json& data = feed["data"];
  data[0]["application_name"] = 5;   // not text: no label
  data[1].erase("icon_link");        // no icon: the placeholder, no tap
  data[2]["application_link"] = "";  // no link: the icon, no tap
  data[3].erase("application_name");
  data[4]["icon_link"] = nullptr;  // not text either
  data[6].erase("application_link");
  data[7] = 7;  // not a record at all: an empty tile
  OpenWithFeed(feed.dump());

  EXPECT_EQ(CardNames(), (Names{"", "App 1", "App 2"}));
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(TileNames(1), (Names{""}));
  EXPECT_EQ(TileNames(2), (Names{"App 4", "App 5"}));
  EXPECT_EQ(TileNames(3), (Names{"App 6", ""}));
  EXPECT_EQ(TileNames(4), (Names{"App 8"}));
  EXPECT_EQ(TileNames(5), (Names{"App 9"}));
  EXPECT_EQ(Slot(4).child(0)->name(), "Banner") << "record 8 is the second wide banner";
  EXPECT_EQ(ImageOf(*Slot(3).child(1)).sprite, Grid().bannerSpite[3]);
  // Records 3 to 9 follow the cards, and record 7 is counted although it is no record: 4 + 7 = 11.
  EXPECT_EQ(Grid().count, 4 + 7);

  // This name hides the fixture's Shown() for the rest of the test, so a check by path has to come
  // before it.
  struct Shown {
    const engine::SceneObject* icon;
    const engine::SceneObject* button;
    bool picture;
    bool tap;
  };
  const engine::SceneObject& cards = Cards().content->object();
  auto tile = [&](int slot, size_t i) { return Slot(slot).child(i); };
  // The rows follow records 0 to 8. A card is its own icon and button, while a tile has the icon
  // as child 0 and the button as child 2. A tap needs both a picture and a link, so record 6 has
  // the picture alone.
  const Shown shown[] = {
      {cards.child(0), cards.child(0), true, true},
      {cards.child(1), cards.child(1), false, false},
      {cards.child(2), cards.child(2), true, false},
      {tile(1, 0)->child(0), tile(1, 0)->child(2), true, true},
      {tile(2, 0)->child(0), tile(2, 0)->child(2), false, false},
      {tile(2, 1)->child(0), tile(2, 1)->child(2), true, true},
      {tile(3, 0)->child(0), tile(3, 0)->child(2), true, false},
      {tile(3, 1)->child(0), tile(3, 1)->child(2), false, false},
      {tile(4, 0)->child(0), tile(4, 0)->child(2), true, true},
  };
  for (const Shown& s : shown) {
    EXPECT_EQ(ImageOf(*s.icon).picture != nullptr, s.picture) << s.icon->Path();
    if (!s.picture) {
      EXPECT_FALSE(ImageOf(*s.icon).sprite.empty()) << "the placeholder";
    }
    EXPECT_EQ(s.button->GetComponent<engine::Button>()->onClick.size(), s.tap ? 1u : 0u)
        << s.button->Path();
  }
  EXPECT_EQ(Sent("GET", "/pictures/01.png"), 0) << "no address, no download";
  // Records 0, 4 and 7 carry something that is not text. The same three and records 1, 2, 3 and 6
  // lack a member, which makes 7, so the two counts overlap and only records 5, 8 and 9 are whole.
  EXPECT_EQ(
      engine::Log::Count("AppInfo: 3 of 10 feed records carry members that are not text "
                         "(read as empty); 7 lack a name, icon or link and show what they have"),
      1);
  EXPECT_EQ(engine::Log::Count("SplaceExit: "), 1) << "one line for the whole feed";
  EXPECT_EQ(engine::Log::Count("not shown"), 0) << "a missing icon is no failed download";
}

TEST_F(PromoScreens, AServerErrorWithAnHtmlBodyShowsNothingAndIsNotRetried) {
  service::LocalService::Answer failure;
  failure.status = 500;
  failure.contentType = "text/html";
  failure.body = "<html>Internal Server Error</html>";
  // Both feed paths get the failure before the scene opens, and it has to hold against the eight
  // good records passed next, which would otherwise fill cards and grid.
  for (int number : {PromoViews::kCardsToken, PromoViews::kGridId})
    svc.SetAnswer(FeedPath(number), failure);
  OpenWithFeed(Feed(8).dump());
  // A further second gives a retry time to appear in the request counts below.
  Run(1);
  Settle();
  // The message names the body and not the status: the HTML is read as a feed and fails there.
  EXPECT_EQ(engine::Log::Count("AppInfo: the feed is not JSON"), 1);
  EXPECT_EQ(engine::Log::Count("SplaceExit: the feed is not JSON"), 1);
  EXPECT_TRUE(CardNames().empty());
  EXPECT_TRUE(ActiveSlots().empty());
  EXPECT_EQ(Sent("GET", FeedPath(PromoViews::kCardsToken)), 1);
  EXPECT_EQ(Sent("GET", FeedPath(PromoViews::kGridId)), 1);
}

TEST_F(PromoScreens, NoServiceIsOneLineEachAndShowsNothing) {
  PointAt("https://127.0.0.1:1");
  Open();
  Settle();
  EXPECT_EQ(engine::Log::Count("AppInfo: "), 1);
  EXPECT_EQ(engine::Log::Count("SplaceExit: "), 1);
  EXPECT_TRUE(CardNames().empty());
  EXPECT_TRUE(ActiveSlots().empty());
}

}  // namespace
