// Reading the feed's records and the slot rule of the grid, without a scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/promo/AppData.h"
#include "game/promo/AppData1.h"
#include "game/promo/SplaceExit.h"

namespace {

using nlohmann::json;

// Checks how the feed's JSON is read into records and how a record count is turned into a slot of
// the grid. Reading is lenient for a single record, which gets empty fields and is then not
// Complete, but strict for the whole answer, which is refused with an error text unless it has a
// list under "data". The slot rule is plain arithmetic and is tested apart from the reading.
TEST(AppDataRead, MembersAreReadByNameAndAnythingButTextReadsEmpty) {
  // Four members are not text: the number, the null, the object and the array. The missing banner
  // reads empty too but is not counted.
  const json record = {{"status", "1"},      {"application_name", "Copper Tiles"},
                       {"icon_link", 42},    {"application_link", nullptr},
                       {"desc", {{"a", 1}}}, {"native", json::array()},
                       {"app_id", "7"},      {"unknown", "ignored"}};
  const AppData app = AppData::FromJson(record);
  EXPECT_EQ(app.application_name, "Copper Tiles");
  EXPECT_EQ(app.status, "1");
  EXPECT_EQ(app.app_id, "7");
  EXPECT_EQ(app.icon_link, "");
  EXPECT_EQ(app.application_link, "");
  EXPECT_EQ(app.desc, "");
  EXPECT_EQ(app.banner, "") << "missing";
  EXPECT_EQ(AppData::NonTextMembers(record), 4);
  EXPECT_FALSE(app.Complete());
}

TEST(AppDataRead, ARecordThatIsNotAnObjectReadsEmpty) {
  for (const json& record : {json(3), json("x"), json::array({"a"}), json(nullptr)}) {
    EXPECT_FALSE(AppData::FromJson(record).Complete()) << record;
    // A number or a null has no members at all, yet the count must still be above zero.
    EXPECT_GT(AppData::NonTextMembers(record), 0) << record;
  }
}

TEST(AppDataRead, TheAnswerNeedsAListUnderData) {
  struct Case {
    json answer;
    bool read;
    size_t records;
  };
  // Text that looks like a list is not parsed, so "[]" is refused. In the last row the 7 is no
  // object but still takes a place, so two records are read.
  const Case cases[] = {
      {json::object(), false, 0},
      {json::array({1}), false, 0},
      {{{"data", 5}}, false, 0},
      {{{"data", "[]"}}, false, 0},
      {{{"data", json::array()}}, true, 0},
      {{{"data", {{{"application_name", "A"}}, 7}}}, true, 2},
  };
  for (const Case& c : cases) {
    AppData1 feed;
    std::string error;
    EXPECT_EQ(AppData1::FromJson(c.answer, feed, error), c.read) << c.answer;
    EXPECT_EQ(feed.data.size(), c.records) << c.answer;
    EXPECT_EQ(error.empty(), c.read) << c.answer;
  }
}

TEST(SlotRule, EachGroupIsOneWideBannerThenTwoSlotsOfTwoSmallTiles) {
  struct Case {
    int count;
    int slot;
    bool wide;
    int background;
  };
  // Counts start at 5 and go in groups of five, each filling three slots. For 54, 49 past the
  // start is nine full groups and 4 over: slot 9 * 3 + 3 = 30, background 3.
  const Case cases[] = {
      {5, 1, true, 0},   {6, 2, false, 0},  {7, 2, false, 1},   {8, 3, false, 2},
      {9, 3, false, 3},  {10, 4, true, 0},  {11, 5, false, 0},  {14, 6, false, 3},
      {15, 7, true, 0},  {50, 28, true, 0}, {51, 29, false, 0}, {54, 30, false, 3},
      {55, 31, true, 0},
  };
  for (const Case& c : cases) {
    const auto slot = SplaceExit::SlotFor(c.count);
    ASSERT_TRUE(slot) << c.count;
    EXPECT_EQ(slot->number, c.slot) << c.count;
    EXPECT_EQ(slot->wide, c.wide) << c.count;
    if (!c.wide) {
      EXPECT_EQ(slot->background, c.background) << c.count;
    }
  }
  // Nothing below 5 or above 55 has a slot.
  for (int count : {0, 4, 56, 57, 60, 1000}) EXPECT_FALSE(SplaceExit::SlotFor(count)) << count;
}

}  // namespace
