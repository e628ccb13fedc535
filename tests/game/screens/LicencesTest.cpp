// The licences screen reached from the settings.
#include <set>

#include "engine/ui/ScrollRect.h"
#include "game/screens/LicenceList.h"
#include "game/screens/ListView.h"
#include "game/screens/ScreenFixture.h"

namespace {

// Opens the licences screen from the settings and compares the rows on show with the full table
// behind them. The list reuses a small pool of row objects, so the tests read the texts of the
// objects in use and match them with `rows`, at the top and at the end. The last test follows the
// ways out: the list can close alone, and closing the settings beneath it must close it too.
class Licences : public ScreenFixture {
 protected:
  void OpenLicences() {
    Open();
    Tap("MenuPanel/NextPanel");
    Tap("SettingPanel/card/Open");
  }
  LicenceList& List() { return *Get("LicenceList").GetComponent<LicenceList>(); }
  // The name and licence texts of the rows now in view, top down.
  std::vector<std::string> RowsInView() {
    ListView& view = *List().listView;
    std::vector<std::pair<float, std::string>> rows;
    // Parked objects carry no row in view and may hold an old text, so they are skipped. Rows
    // further down have a lower y, so sorting by the negated value gives top to bottom, whatever
    // order the pool is in.
    for (engine::RectTransform* item : view.childs)
      if (item->anchoredPosition.y != ListView::kParked)
        rows.emplace_back(-item->anchoredPosition.y,
                          item->object().Find("name")->GetComponent<engine::Text>()->text);
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (const auto& [y, name] : rows) names.push_back(name);
    return names;
  }
};

TEST_F(Licences, ListEveryShippedPartThroughAPoolSmallerThanTheList) {
  OpenLicences();
  ASSERT_TRUE(Shown("LicenceList/card/ListView"));
  const LicenceList& list = List();
  ASSERT_GE(list.rows.size(), 20u);
  std::set<std::string> names;
  for (const auto& row : list.rows) {
    EXPECT_FALSE(row.licence.empty()) << row.name;
    names.insert(row.name);
  }
  // A set drops repeated names, so equal sizes mean that no part is listed twice.
  EXPECT_EQ(names.size(), list.rows.size()) << "one row per part";
  for (const char* part : {"SDL2", "SQLite", "OpenSSL", "libcurl", "nlohmann/json",
                           "DejaVu Sans fonts", "Comfortaa font"})
    EXPECT_EQ(names.count(part), 1u) << part;
  EXPECT_LT(list.listView->childs.size(), list.rows.size());
  EXPECT_EQ(RowsInView().front(), list.rows.front().name);
}

TEST_F(Licences, ScrollingToTheEndShowsTheLastRowsInOrder) {
  OpenLicences();
  const LicenceList& list = List();
  // Position 0 is the end of the list. The rows are read with no frame in between, so the list has
  // to lay itself out while the position is being set.
  list.listView->object().GetComponent<engine::ScrollRect>()->setVerticalNormalizedPosition(0);
  const std::vector<std::string> inView = RowsInView();
  ASSERT_FALSE(inView.empty());
  EXPECT_EQ(inView.back(), list.rows.back().name);
  const size_t n = list.rows.size(), shown = inView.size();
  // Lines the view up with the tail of the table: with 25 rows and 6 in view, the first one in
  // view would be row 25 - 6 + 0 = 19.
  for (size_t i = 0; i < shown; ++i) EXPECT_EQ(inView[i], list.rows[n - shown + i].name);
}

TEST_F(Licences, CloseOrBackReturnsToTheSettingsAndClosingThoseClosesTheList) {
  OpenLicences();
  Tap("LicenceList/card/Close");
  EXPECT_FALSE(Shown("LicenceList"));
  EXPECT_TRUE(Shown("SettingPanel/card/OnClose"));
  Tap("SettingPanel/card/Open");
  Back();  // the back key leaves the list only
  EXPECT_FALSE(Shown("LicenceList"));
  EXPECT_TRUE(Shown("SettingPanel/card/OnClose"));
  Tap("SettingPanel/card/Open");
  Press("SettingPanel/card/OnClose");  // the settings close, with the list over them
  EXPECT_FALSE(Shown("SettingPanel"));
  Tap("MenuPanel/NextPanel");
  EXPECT_TRUE(Shown("SettingPanel"));
  EXPECT_FALSE(Shown("LicenceList")) << "the settings open without the list";
  Tap("SettingPanel/card/Open");
  // The list was closed along with the settings, and opening it again has to show the first row.
  EXPECT_EQ(RowsInView().front(), List().rows.front().name) << "it opens at the top";
}

}  // namespace
