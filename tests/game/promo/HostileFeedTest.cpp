// Hostile records from the service: names no label could show, pictures that are not what
// they claim. Each costs one line in the log; the game plays on, no label leaves its box and
// nothing of a refused picture is shown.
#include <cmath>

#include "engine/ui/OutsideText.h"
#include "game/promo/PromoFixture.h"
#include "support/LabelDrawing.h"
#include "support/PictureBytes.h"

namespace {

using nlohmann::json;

// Serves one bad record at a time from the local service, opens the scene with it, and checks the
// card, the log and then a played move. Each HostileCase holds the name, the icon's bytes and the
// log line expected for them. Cases with a bad name have a good icon and cases with a bad icon
// have a plain name, so the single log line has one possible cause.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct HostileCase {
  const char* what;
  // A std::string because one case has a zero byte inside the name, where a plain C string would
  // end.
  std::string name;
  std::string icon;  // the bytes served as the record's icon
  const char* line;  // the one line it costs
  bool iconShown;
};

// GoogleTest prints the parameter with this. Without it a failure would dump the struct itself
// instead of the short description.
std::ostream& operator<<(std::ostream& out, const HostileCase& c) {
  return out << c.what;
}

std::string GoodIcon() {
  return picturebytes::Png(64, 64, {30, 160, 90, 255});
}

class HostileFeed : public PromoFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFeed, CostsOneLineAndTheGamePlaysOnWithTheLabelInItsBox) {
  const HostileCase& c = GetParam();
  // Has to be in place before the scene opens and asks for the icon. The path must match the
  // icon_link below.
  svc.SetAnswer("/pictures/hostile", {200, "image/png", c.icon, {}});
  json feed = Feed(1);
  feed["data"][0]["application_name"] = c.name;
  feed["data"][0]["icon_link"] = "{base}/pictures/hostile";
  PastTutorial();
  // Sends characters beyond ASCII as they are, not as escapes. The replace handler keeps dump from
  // throwing if a name is not valid UTF-8.
  OpenWithFeed(feed.dump(-1, ' ', false, json::error_handler_t::replace));

  ASSERT_EQ(Cards().content->object().childCount(), 1u);
  engine::SceneObject& card = *Cards().content->object().child(0);
  const engine::Text& label = *card.child(0)->GetComponent<engine::Text>();
  // size() counts bytes, not characters, so the bound leaves room for several bytes in each
  // character kept.
  EXPECT_LE(label.text.size(), engine::OutsideText::kMaxCharacters * 20);
  testsupport::LabelDrawing drawing;
  const float scale = Canvas().scaleFactor();
  const auto [width, height] = drawing.Drawn(label, scale);
  // The label is measured at the canvas scale, so its box is scaled by the same factor. Rounding
  // up below allows for a partly covered last pixel.
  const engine::Vec2 box = label.rect().rect().size() * scale;
  EXPECT_GT(width, 0) << "the label shows something";
  EXPECT_LE(width, std::ceil(box.x)) << "inside its box";
  EXPECT_LE(height, std::ceil(box.y)) << "inside its box";

  int lines = 0;
  // Adds one for each line with this prefix. Together with the search for the case's own text,
  // this shows that the expected line is there and that no other came with it.
  for (const auto& line : engine::Log::Lines()) lines += line.text.starts_with("AppInfo:");
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(engine::Log::Count(c.line), 1);

  const engine::Image& image = ImageOf(card);
  auto* tap = card.GetComponent<engine::Button>();
  if (c.iconShown) {
    EXPECT_NE(image.picture, nullptr);
  } else {
    EXPECT_EQ(image.picture, nullptr) << "nothing of a refused picture is shown";
    EXPECT_EQ(image.sprite, Cards().logo) << "the placeholder stays";
    // Taps the refused card, which must not open the record's link.
    tap->onClick.Invoke();
    EXPECT_TRUE(opened.empty()) << "and takes no tap";
  }

  // The move is played after the card checks, with the bad record still loaded.
  Press("MenuPanel/OnStart");
  Step();
  ASSERT_TRUE(PlayAMove()) << "the game plays";
  EXPECT_TRUE(BoardFull()) << "the board filled again after the move";
}

// The expected texts follow from the input. "a" and 500000 marks of two bytes each make 1000001
// bytes, which count as one character. The control character case passes its length, 14, because
// the name would otherwise end at the zero byte; the tab, the zero and the bell are the three
// replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFeed,
    ::testing::Values(
        HostileCase{"a megabyte of combining marks", "a" + Repeat("\u0301", 500000), GoodIcon(),
                    "name of 1000001 bytes, cut to 1 characters", true},
        HostileCase{"10,000 characters", Repeat("W", 10000), GoodIcon(),
                    "name of 10000 bytes, cut to 36 characters", true},
        HostileCase{"right to left, turned round", "\u202E\u05E9\u05DC\u05D5\u05DD exe.gnp",
                    GoodIcon(), "1 control characters shown as spaces", true},
        HostileCase{"emoji", Repeat("\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F3FD", 500),
                    GoodIcon(), "cut to 36 characters", true},
        HostileCase{"control characters", std::string("Tab\tNull\0Bell\a", 14), GoodIcon(),
                    "3 control characters shown as spaces", true},
        HostileCase{"a GIF bomb", "Bomb", picturebytes::GifBomb(16, 65535),
                    "Picture refused: a GIF picture; PNG or JPEG expected", false},
        HostileCase{"a PNG bomb", "Bomb", picturebytes::PngHeader(65535, 65535),
                    "Picture of 65535 x 65535 pixels; at most 2048 x 2048 is taken", false},
        HostileCase{"a picture that is not a picture", "Page", "<html>Not found</html>",
                    "Picture refused: not a picture; PNG or JPEG expected", false}));

}  // namespace
