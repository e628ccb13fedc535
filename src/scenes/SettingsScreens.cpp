/*
 * Assembles the settings card and the screens it opens: statistics, themes, licences and the
 * question before a tutorial replay. The overlays are built under the panel and start hidden; the
 * card's buttons hold references to them and call Open. The card's parts are also sorted into
 * SettingRows' lists, which is what lets the card shrink when a row is unavailable. Anything added
 * to the card has to join the right list, or it stays put while the rest moves.
 */
#include "scenes/SettingsScreens.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerSettings.h"
#include "game/screens/LicenceList.h"
#include "game/screens/OverlayScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/StatisticsView.h"
#include "game/screens/ThemePicker.h"
#include "scenes/LicenceScreen.h"
#include "scenes/SettingSwitch.h"
#include "scenes/UiKit.h"

using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr float kRowWidth = 520;
// Shared by the plain switches and the sound faces, so they all line up in one column.
constexpr Vec2 kSwitchAt{170, 0};
constexpr float kButtonGap = 100;

SceneObject& Row(SceneObject& card, const std::string& name, const std::string& caption) {
  SceneObject& row = UiKit::Node(card, name, kCentre, {0, 0}, {kRowWidth, SettingsScreens::kRowHeight});
  // The caption spans -260 to 80, starting at the row's left edge and ending before the 150-wide
  // switch, which begins at 95.
  UiKit::Label(row, "caption", caption, 36, UiKit::kInk, true, kCentre, {-90, 0}, {340, 56})
      .alignment = engine::TextAlign::MiddleLeft;
  return row;
}

// A row whose switch keeps one of the player's switches.
SceneObject& SwitchRow(SceneObject& card, const std::string& name, const std::string& caption,
                       const std::string& op, bool (*read)(), void (*write)(bool)) {
  SceneObject& row = Row(card, name, caption);
  SceneObject& button = UiKit::Node(row, op, kCentre, kSwitchAt, {150, 76});
  // The ON caption and green face given below are only starting values; SettingSwitch sets both
  // from the stored value when it is shown.
  auto& sw = button.AddComponent<SettingSwitch>();
  sw.read = read;
  sw.write = write;
  sw.face = &UiKit::AddImage(button, "button", UiKit::kGreen, true);
  sw.label = &UiKit::Label(button, "label", "ON", 32, UiKit::kWhite, true, kCentre, {0, 0}, {140, 56});
  // The captured switch is a component of this same button, so the two go together.
  UiKit::MakeButton(button, [&sw] { sw.Toggle(); });
  return row;
}

// The sound switch's faces stay the card's own, where scripted runs find them.
SceneObject& SoundRow(SettingPanel& panel, SceneObject& card, float y) {
  SceneObject& row = Row(card, "soundRow", "Sound");
  row.rect().anchoredPosition.y = y;
  const auto face = [&](const char* field, const char* icon, engine::Color color, bool want) {
    // The faces are children of the card, not of the row, so the row's height is added here. They
    // do not follow the row when it moves and have to be moved along with it.
    SceneObject& f = UiKit::Node(card, field, kCentre, kSwitchAt + Vec2{0, y}, {96, 96});
    UiKit::RoundButton(f, "OnSoundSwitch", icon, color, kCentre, {0, 0}, 88,
                       [&panel, want] { panel.OnSoundSwitch(want); });
    return &f;
  };
  // Each face asks for the opposite of what it shows: tapping the "on" face passes false. The two
  // share one spot, so only one should be active at a time.
  panel.soundOn = face("soundOn", "icon_sound_on", UiKit::kGreen, false);
  panel.soundOff = face("soundOff", "icon_sound_off", UiKit::kRed, true);
  panel.soundOff->SetActive(false);
  return row;
}

// A card over the whole panel with a title and a close button at its foot.
SceneObject& OverlayCard(SceneObject& root, const char* title, Vec2 size) {
  UiKit::Veil(root);
  SceneObject& card = UiKit::Card(root, "card", {0, 0}, size);
  // Measured from the card's top edge, so it suits any height: a card 860 high puts its title at
  // 430 - 80 = 350. CloseButton mirrors this at the foot.
  UiKit::Label(card, "title", title, 56, UiKit::kInk, true, kCentre, {0, size.y * 0.5f - 80},
               {size.x - 60, 80});
  return card;
}

void CloseButton(SceneObject& card, Vec2 cardSize, OverlayScreen& screen) {
  UiKit::PillButton(card, "Close", "CLOSE", "icon_close", UiKit::kBlue, kCentre,
                    {0, -cardSize.y * 0.5f + 80}, {400, 104}, [&screen] { screen.Close(); });
}

// Before a kept board is given up for the tutorial: replay, or keep the board.
OverlayScreen& BuildReplayConfirm(SettingPanel& panel) {
  SceneObject& root = UiKit::Fill(panel.object(), "ReplayConfirm");
  auto& confirm = root.AddComponent<OverlayScreen>();
  const Vec2 size{580, 460};
  SceneObject& card = OverlayCard(root, "REPLAY TUTORIAL?", size);
  // The longer title needs a smaller size than the 56 that OverlayCard gives. The lookup relies on
  // OverlayCard naming that label "title".
  card.Find("title")->GetComponent<engine::Text>()->fontSize = 46;
  UiKit::Label(card, "note", "Your kept board will be lost.", 30, UiKit::kInk, false, kCentre,
               {0, 40}, {500, 44});
  // The two buttons span -246 to -10 and 10 to 246, which leaves 20 between them inside the
  // 580-wide card.
  UiKit::PillButton(card, "Close", "KEEP IT", "", UiKit::kBlue, kCentre, {-128, -110}, {236, 104},
                    [&confirm] { confirm.Close(); });
  UiKit::PillButton(card, "OnReplay", "REPLAY", "", UiKit::kRed, kCentre, {128, -110}, {236, 104},
                    [&panel] { panel.ReplayTutorial(); });
  root.SetActive(false);
  return confirm;
}
}  // namespace

void SettingsScreens::BuildSettingsCard(SettingPanel& panel, SceneObject& card) {
  // A height on the card, local to this function. The sound row sits at 390 and the other rows
  // follow at 298, 206 and 114.
  constexpr float kTop = 390;
  SoundRow(panel, card, kTop);
  // The sound row is not in this list, as it is always shown; it counts as a part above the rows.
  // Without vibration, the sound row drops to 344 and the remaining rows sit at 252 and 160, so
  // the spacing of 92 holds throughout.
  auto& rows = card.AddComponent<SettingRows>();
  rows.top = kTop - kRowHeight;
  rows.step = kRowHeight;
  rows.rows = {
      {&SwitchRow(card, "vibrationRow", "Vibration", "OnVibrationSwitch", PlayerSettings::Vibration,
                  PlayerSettings::SetVibration),
       [] { return PlayerSettings::canVibrate; }},
      {&SwitchRow(card, "colourMarksRow", "Colour-blind marks", "OnColourMarksSwitch",
                  PlayerSettings::ColourMarks, PlayerSettings::SetColourMarks),
       {}},
      {&SwitchRow(card, "reduceMotionRow", "Reduce motion", "OnReduceMotionSwitch",
                  PlayerSettings::ReduceMotion, PlayerSettings::SetReduceMotion),
       {}},
  };

  SceneObject& panelRoot = panel.object();
  // The overlays have to exist before the entries below, whose actions capture references to them.
  StatisticsView& stats = BuildStatistics(panelRoot);
  ThemePicker& themes = BuildThemePicker(panelRoot);
  LicenceList& licences = LicenceScreen::Build(panelRoot);
  panel.licences = &licences;
  OverlayScreen& confirm = BuildReplayConfirm(panel);
  panel.replayConfirm = &confirm;
  panel.overlays = {&confirm, &stats, &themes, &licences};
  struct Entry {
    const char* name;
    const char* label;
    engine::Color color;
    std::function<void()> action;
  };
  const Entry entries[] = {
      {"OpenStatistics", "STATISTICS", UiKit::kSky, [&stats] { stats.Open(); }},
      {"OpenThemes", "THEMES", UiKit::kOrange, [&themes] { themes.Open(); }},
      {"OnReplayTutorial", "REPLAY TUTORIAL", UiKit::kGreen, [&panel] { panel.OnReplayTutorial(); }},
      {"Open", "LICENCES", UiKit::kPurple, [&licences] { licences.Open(); }},
  };
  // The buttons land at 20, -80, -180 and -280. The loop leaves y at -380, and the close button
  // goes 30 lower still, at -410, to stand apart from the others.
  float y = 20;
  for (const Entry& e : entries) {
    rows.below.push_back(
        &UiKit::PillButton(card, e.name, e.label, "", e.color, kCentre, {0, y}, {440, 88}, e.action));
    y -= kButtonGap;
  }
  rows.below.push_back(&UiKit::PillButton(card, "OnClose", "CLOSE", "icon_close", UiKit::kBlue,
                                          kCentre, {0, y - 30}, {440, 100},
                                          [&panel] { panel.OnClose(); }));
  rows.cards = {&card, card.parent()->Find(card.name() + "Shadow")};
  rows.above = {card.Find("title"), card.Find("soundRow"), panel.soundOn, panel.soundOff};
  // Find may come back empty, for instance when the card has no shadow, and SettingRows uses these
  // pointers without checking them.
  std::erase(rows.cards, nullptr);
  std::erase(rows.above, nullptr);
}

StatisticsView& SettingsScreens::BuildStatistics(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "StatisticsView");
  auto& view = root.AddComponent<StatisticsView>();
  const Vec2 size{600, 860};
  SceneObject& card = OverlayCard(root, "STATISTICS", size);
  // Each entry carries the address of one of the view's label pointers, so the loop can both build
  // the row and hand its value label to the view. A new figure needs only a new entry here, plus
  // room on the card.
  const struct {
    const char* name;
    const char* caption;
    engine::Text** label;
  } figures[] = {
      {"games", "Games played", &view.labGames},     {"best", "Best score", &view.labBest},
      {"average", "Average score", &view.labAverage}, {"highest", "Highest dot", &view.labHighest},
      {"longest", "Longest chain", &view.labLongest}, {"merges", "Merges", &view.labMerges},
  };
  // Six rows run from 250 down to -210. The last ends at -252, above the close button, whose top
  // is at -298.
  float y = 250;
  for (const auto& f : figures) {
    SceneObject& row = UiKit::Node(card, f.name, kCentre, {0, y}, {520, 84});
    UiKit::AddImage(row, "", UiKit::kInk.WithAlpha(0.05f));
    UiKit::Label(row, "caption", f.caption, 32, UiKit::kInk.WithAlpha(0.8f), false, kCentre,
                 {-80, 0}, {340, 50})
        .alignment = engine::TextAlign::MiddleLeft;
    *f.label = &UiKit::Label(row, "value", "0", 38, UiKit::kInk, true, kCentre, {156, 0}, {180, 56});
    (*f.label)->alignment = engine::TextAlign::MiddleRight;
    (*f.label)->bestFit = true;
    y -= 92;
  }
  CloseButton(card, size, view);
  root.SetActive(false);
  return view;
}

ThemePicker& SettingsScreens::BuildThemePicker(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "ThemePicker");
  auto& picker = root.AddComponent<ThemePicker>();
  const Vec2 size{660, 1120};
  SceneObject& card = OverlayCard(root, "THEMES", size);
  const auto& names = ThemePicker::Names();
  constexpr Vec2 kTile{176, 313};
  for (size_t i = 0; i < names.size(); ++i) {
    const int column = static_cast<int>(i % 3);
    const int line = static_cast<int>(i / 3);
    // Centres each line on its own count. With five names the first line sits at -200, 0 and 200,
    // and the second at -100 and 100. All names after the third count as the second line, so this
    // suits two lines at most, or six names.
    const int inLine = line == 0 ? 3 : static_cast<int>(names.size()) - 3;
    const float x = (static_cast<float>(column) - (static_cast<float>(inLine) - 1) * 0.5f) * 200;
    SceneObject& tile = UiKit::Node(card, "theme" + std::to_string(i), kCentre,
                                    {x, 240 - static_cast<float>(line) * 400}, {kTile.x, kTile.y + 60});
    // The mark is 8 larger than the preview on each side and is made before it, so it shows as a
    // frame around the picture.
    SceneObject& chosen = UiKit::Node(tile, "chosen", kCentre, {0, 30}, kTile + Vec2{16, 16});
    UiKit::AddImage(chosen, "button", UiKit::kOrange);
    // Added in theme order, so a mark's index is its theme's number.
    picker.chosenMarks.push_back(&chosen);
    SceneObject& preview = UiKit::Node(tile, "Pick", kCentre, {0, 30}, kTile);
    UiKit::AddImage(preview, "bg" + std::to_string(i), UiKit::kWhite, true);
    // A copy for the tap to capture by value, since the loop's counter is gone when the tap comes.
    const int theme = static_cast<int>(i);
    UiKit::MakeButton(preview, [&picker, theme] { picker.Pick(theme); });
    UiKit::Label(tile, "name", names[i], 24, UiKit::kInk, true, kCentre, {0, -kTile.y * 0.5f - 6},
                 {196, 40})
        .bestFit = true;
  }
  CloseButton(card, size, picker);
  root.SetActive(false);
  return picker;
}
