/*
 * Builds the main scene's object tree under one canvas, a screen at a time, as a list of steps
 * returned to the caller. A panel's step creates its component, hangs pictures, labels and buttons
 * beneath it, stores pointers to the parts the panel will drive in the panel's fields, and records
 * the panel in the shared UIManager. Later steps read what earlier ones left there or in
 * settingObject_, so their order settles dependencies as well as drawing. Some parts are wired by
 * name through Find, so renaming an object means changing its lookup too. Button callbacks hold
 * references to their panels, which must outlive them.
 */
#include "scenes/MainScene.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdmobManager1.h"
#include "game/board/Game.h"
#include "game/promo/FirstTime.h"
#include "game/screens/BkgPanel.h"
#include "game/screens/GamePanel.h"
#include "game/screens/KeyBoardListener.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/PassPanel.h"
#include "game/screens/PausePanel.h"
#include "game/screens/RevivePanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/StatisticsView.h"
#include "game/screens/TopPanel.h"
#include "game/screens/UIManager.h"
#include "scenes/AdvertViews.h"
#include "scenes/BadgeFit.h"
#include "scenes/BoardFeedback.h"
#include "scenes/BoardPrefabs.h"
#include "scenes/CoverFit.h"
#include "scenes/DisabledLook.h"
#include "scenes/ExitNote.h"
#include "scenes/LevelUpBanner.h"
#include "scenes/PanelIntro.h"
#include "scenes/PopIn.h"
#include "scenes/PromoViews.h"
#include "scenes/ScreenNarration.h"
#include "scenes/SettingsScreens.h"
#include "scenes/SoundFaces.h"
#include "scenes/TutorialLook.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr float kCornerButton = 92;
// Measured from the top-left corner, with y growing upwards. The theme button at the top right
// negates x alone, giving {-72, -72}, so both corner buttons keep the same distance from their
// edges.
constexpr Vec2 kCornerInset{72, -72};
constexpr Color kShade{0.02f, 0.03f, 0.08f, 0.3f};
constexpr Color kDock{0.03f, 0.04f, 0.1f, 0.66f};
constexpr float kMenuRow = -320;
// Shared by the dock, the help button, the three choices and the cancel button, which take turns
// in one place; moving one of them alone would break the overlap.
constexpr float kDockY = 125;
constexpr float kBackdropMargin = 14;
constexpr Vec2 kHandOffset{30, -34};
// A chain of five dots has four links, so BuildTutorialLook makes one bar fewer than this.
constexpr int kLongestGuideChain = 5;
constexpr float kGuideTraceThickness = 22;

// A panel's root: the whole canvas, named after its class.
template <class Panel>
Panel& AddPanel(SceneObject& canvas, const char* name, bool visible) {
  // The visibility is set before the component is attached, so a panel that starts hidden has its
  // fields filled in while its object is inactive.
  SceneObject& root = UiKit::Fill(canvas, name);
  root.SetActive(visible);
  return root.AddComponent<Panel>();
}

// A container named after a field, holding a button named after the operation it calls.
SceneObject& Face(SceneObject& parent, const std::string& field, const std::string& op,
                  const std::string& icon, Color color, Vec2 pos, float size,
                  std::function<void()> action) {
  // The container carries the position and the button sits at its centre in the same size.
  // Returning the container lets a panel switch the whole face on or off through one pointer.
  SceneObject& face = UiKit::Node(parent, field, kCentre, pos, {size, size});
  UiKit::RoundButton(face, op, icon, color, kCentre, {0, 0}, size, std::move(action));
  return face;
}
}  // namespace

// The canvas and the manager are made at once; the panels wait for the steps. Settings must come
// before the menu, which takes settingObject_, and the narration and adverts must follow the
// panels whose pointers they read. The scene is captured by reference, so it has to outlive the
// steps.
engine::SceneSteps MainScene::Steps(engine::Scene& scene) {
  SceneObject& canvas = scene.root().CreateChild("Canvas");
  auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
  auto& ui = canvas.AddComponent<UIManager>();
  ui.canvas = &canvasComponent;
  ui.kbl = &canvas.AddComponent<KeyBoardListener>();
  // The lambdas share ownership, so the builder lives until the last step that holds it is
  // destroyed, and settingObject_ survives from one step to the next. The constructor is private,
  // which is why this uses new: std::make_shared could not reach it.
  std::shared_ptr<MainScene> builder(new MainScene(canvas, ui));
  // Drawing order, back to front; the overlays come last so their veils cover the rest.
  return {
      [builder] { builder->BuildBackground(); },
      [builder] { builder->BuildGame(); },
      [builder] { builder->BuildTop(); },
      [builder] { builder->BuildSettings(); },
      [builder] { builder->BuildMenu(); },
      [builder] { builder->BuildPass(); },
      [builder] { builder->BuildPause(); },
      [builder] { builder->BuildRevive(); },
      [builder, &scene] { builder->BuildAdverts(scene.root()); },
      [builder] { builder->BuildNarration(); },
      [&scene] { scene.root().CreateChild("FirstTime").AddComponent<FirstTime>(); },
  };
}

// The screen on top, its score and its level, for screen readers.
void MainScene::BuildNarration() {
  // Reads labels through the panel pointers in ui_, so all those panels must exist by now. The two
  // popups inside the menu panel are listed before the menu itself, since the menu is still active
  // beneath them. The paused screen borrows its score and level from the game panel, as it has no
  // labels for them.
  auto& narration = canvas_.AddComponent<ScreenNarration>();
  narration.screens = {
      {&ui_.revivePanel->object(), "No moves left"},
      {&ui_.passPanel->object(), "Game over", ui_.passPanel->labNow, ui_.passPanel->labBest, ""},
      {&ui_.pausePanel->object(), "Paused", ui_.gamePanel->labNow, ui_.gamePanel->text1},
      {&ui_.settingPanel->object(), "Settings"},
      {&ui_.gamePanel->object(), "Game", ui_.gamePanel->labNow, ui_.gamePanel->text1},
      {ui_.menuPanel->splaceExit, "More games"},
      {ui_.menuPanel->exitMenu, "Leave the game?"},
      {&ui_.menuPanel->object(), "Menu"},
  };
}

void MainScene::BuildBackground() {
  auto& panel = AddPanel<BkgPanel>(canvas_, "BkgPanel", true);
  SceneObject& image = UiKit::Fill(panel.object(), "bkg");
  image.AddComponent<CoverFit>();
  panel.bkgImgs.push_back(&UiKit::AddImage(image, "bg0", UiKit::kWhite));
  panel.themeCount = kThemeCount;
  // The two lists grow together, so one theme index picks both a picture and its tint. With
  // kThemeCount at 5 the names run from bg0 to bg4, and a larger count needs pictures under the
  // next numbers. The image above starts on bg0, the entry at index 0.
  for (int i = 0; i < kThemeCount; ++i) {
    panel.themeSprite.push_back("bg" + std::to_string(i));
    panel.themeColor.push_back(UiKit::kWhite);
  }
  ui_.bkgPanel = &panel;
}

// The order of the helpers matters. The board needs gameGo, the banner looks up the glow made by
// BuildLevelBar, and the tutorial look reads the guide label, the help button, the dock, the level
// bar and the board's trace. The board is built first, so the rest of the screen draws over it.
void MainScene::BuildGame() {
  auto& panel = AddPanel<GamePanel>(canvas_, "GamePanel", false);
  SceneObject& root = panel.object();
  panel.gameGo = &UiKit::Fill(root, "gameGo");
  BuildBoard(panel);
  // Switched on by the panel as it shows, so the board wakes before the panel starts a game.
  panel.gameGo->SetActive(false);
  BuildGameHud(panel, root);
  BuildLevelBar(panel, root);
  BuildHelps(panel, root);
  BuildLevelUpBanner(panel, root);
  BuildTutorialLook(panel, root);
  ui_.gamePanel = &panel;
}

void MainScene::BuildGameHud(GamePanel& panel, SceneObject& root) {
  UiKit::RoundButton(root, "OnPause", "icon_pause", UiKit::kGlass, kTopLeft, kCornerInset,
                     kCornerButton, [&panel] { panel.OnPause(); });
  SceneObject& clock = UiKit::Node(root, "costTimeGo", kTop, {0, -72}, {200, 64});
  UiKit::AddImage(clock, "pill", UiKit::kGlass);
  panel.costTimeGo = &clock;
  panel.labCostTim = &UiKit::Label(clock, "labCostTim", "00:00", 34, UiKit::kWhite, true, kCentre,
                                   {0, 0}, {180, 50});
  panel.labNow =
      &UiKit::Label(root, "labNow", "0", 92, UiKit::kWhite, true, kTop, {0, -164}, {620, 110});
  panel.txtGuide = &UiKit::Label(root, "txtGuide", "Connect matching numbers!", 42, UiKit::kWhite,
                                 true, kTop, {0, -164}, {640, 100});
  // The guide text is anchored at the same point as the score, so the two must not show together;
  // the score is the one left visible here.
  panel.txtGuide->object().SetActive(false);
}

void MainScene::BuildLevelBar(GamePanel& panel, SceneObject& root) {
  SceneObject& bar = UiKit::Node(root, "levelBar", kTop, {0, -262}, {560, 64});
  // Flares behind the track at a level-up (LevelUpBanner).
  SceneObject& glow = UiKit::Node(bar, "barGlow", kCentre, {0, 0}, {600, 110});
  UiKit::AddImage(glow, "soft_glow", UiKit::kOrange.WithAlpha(0));
  SceneObject& track = UiKit::Node(bar, "track", kCentre, {0, 0}, {440, 28});
  UiKit::AddImage(track, "pill", UiKit::kGlass);
  // The fill starts under the current level's badge, so the first points of a level grow out
  // of the badge rather than as a stub apart from it.
  SceneObject& fill = UiKit::Node(track, "fillImage", kCentre, {-9, 0}, {442, 14});
  // The track spans -220 to 220. The fill is 442 wide and centred at -9, so it runs from -230 to
  // 212. The left badge's inner edge is at -218, which hides the first 12 units, and the right
  // badge begins at 218, 6 units past the end of a full bar. The badges are made after the track
  // and so draw over it.
  panel.fillImage = &UiKit::AddImage(fill, "", UiKit::kOrange);
  panel.fillImage->fillMethod = engine::Image::Fill::Horizontal;
  panel.fillImage->fillAmount = 0;
  // Each badge hugs its end of the track and widens outwards with its number.
  panel.text1 = &LevelBadge(bar, "levelNow", "text1", UiKit::kOrange, -1);
  panel.text2 = &LevelBadge(bar, "levelNext", "text2", UiKit::kSky, 1);
}

engine::Text& MainScene::LevelBadge(SceneObject& bar, const char* name, const char* field,
                                    Color color, float side) {
  SceneObject& badge = UiKit::Node(bar, name, kCentre, {side * 218, 0}, {64, 64});
  // The pivot is the badge's inner edge: x = 1 for the left badge and 0 for the right. That edge
  // stays at -218 or 218 when the width changes, so a left badge growing from 64 to 90 reaches
  // from -282 out to -308 and never creeps over the track.
  badge.rect().pivot = {side < 0 ? 1.f : 0.f, 0.5f};
  UiKit::AddImage(badge, "pill", color);
  engine::Text& label =
      UiKit::Label(badge, field, "0", 30, UiKit::kWhite, true, kCentre, {0, 0}, {54, 40});
  label.bestFit = true;
  badge.AddComponent<BadgeFit>().label = &label;
  return label;
}

// Over the score, in the top area: the board stays clear while it shows.
void MainScene::BuildLevelUpBanner(GamePanel& panel, SceneObject& root) {
  // Over the score, which it hides whole, between the timer and the level bar.
  SceneObject& banner = UiKit::Node(root, "levelUp", kTop, {0, -167}, {440, 116});
  auto& look = banner.AddComponent<LevelUpBanner>();
  look.faded.push_back(&UiKit::AddImage(banner, "button", UiKit::kPurple));
  look.label = &UiKit::Label(banner, "label", "LEVEL 1", 64, UiKit::kWhite, true, kCentre, {0, 0},
                             {400, 96});
  look.faded.push_back(look.label);
  // The path is resolved at once and its result used without a check, so BuildLevelBar must
  // already have run on this root, and both names in the path must match the ones given there.
  look.barGlow = root.Find("levelBar/barGlow")->GetComponent<engine::Image>();
  banner.SetActive(false);
  panel.levelUp = &banner;
}

// Fills the bottom dock with three alternatives in one place: the help button, the row of light,
// remove and undo, and the cancel button with its hint. Help alone starts visible; the panel swaps
// them through the pointers stored here. They are siblings of the dock, not its children, so
// hiding the dock does not hide them.
void MainScene::BuildHelps(GamePanel& panel, SceneObject& root) {
  SceneObject& dock = UiKit::Node(root, "dock", kBottom, {0, kDockY}, {680, 200});
  // Dark enough to stay one clear bar over the holiday theme's snowy hills.
  UiKit::AddImage(dock, "panel", kDock);
  SceneObject& tip = UiKit::Node(root, "tipImg", kBottom, {0, kDockY}, {300, 104});
  panel.tipImg = &UiKit::AddImage(tip, "button", UiKit::kOrange);
  SceneObject& showAd = UiKit::Fill(tip, "ShowAd");
  // The button's own face is fully transparent and fills the tip, so the orange picture on the
  // parent shows through while the whole area belongs to the button.
  UiKit::AddImage(showAd, "", Color{1, 1, 1, 0}, true);
  UiKit::MakeButton(showAd, [&panel] { panel.ShowAd(); });
  UiKit::Icon(showAd, "icon_help", UiKit::kWhite, {-72, 0}, 48);
  UiKit::Label(showAd, "label", "HELP", 38, UiKit::kWhite, true, kCentre, {28, 0}, {150, 60});

  // One row per choice. The slot is the address of the panel field that receives the finished
  // container, and the action is the panel method its button calls, so the loop below can treat
  // the three alike.
  struct Choice {
    const char* field;
    const char* op;
    const char* icon;
    const char* caption;
    Color color;
    float x;
    SceneObject** slot;
    void (GamePanel::*action)();
  };
  const Choice choices[] = {
      {"lightGo", "OnLight", "icon_light", "LIGHT", UiKit::kOrange, -210, &panel.lightGo,
       &GamePanel::OnLight},
      {"removeGo", "OnRemove", "icon_remove", "REMOVE", UiKit::kRed, 0, &panel.removeGo,
       &GamePanel::OnRemove},
      {"undoGo", "OnUndo", "icon_undo", "UNDO", UiKit::kSky, 210, &panel.undoGo,
       &GamePanel::OnUndo},
  };
  for (const Choice& c : choices) {
    SceneObject& go = UiKit::Node(root, c.field, kBottom, {c.x, kDockY + 12}, {180, 170});
    // Copied because the lambda outlives the local table: c refers to an array that is gone by the
    // time the button is pressed.
    auto action = c.action;
    UiKit::RoundButton(go, c.op, c.icon, c.color, kCentre, {0, 18}, 112,
                       [&panel, action] { (panel.*action)(); });
    UiKit::Label(go, "caption", c.caption, 28, UiKit::kWhite, true, kCentre, {0, -64}, {180, 36});
    go.SetActive(false);
    *c.slot = &go;
  }
  // Undo does nothing without an undo record; it says so before it is pressed.
  auto& undoLook = panel.undoGo->AddComponent<DisabledLook>();
  // The loop has already filled panel.undoGo through its slot, and the button and caption exist,
  // so they are there to be collected.
  undoLook.graphics = UiKit::GraphicsIn(*panel.undoGo);
  // Looks up Game::main at each call instead of keeping a pointer to a board, and counts as
  // disabled while there is none.
  undoLook.enabled = [] { return Game::main && Game::main->undoDotList.has_value(); };

  SceneObject& cancel = UiKit::Node(root, "cancelGo", kBottom, {0, kDockY}, {600, 200});
  UiKit::Label(cancel, "hint", "Tap a dot to remove it", 34, UiKit::kWhite, true, kCentre, {0, 72},
               {600, 48});
  UiKit::PillButton(cancel, "OnCancel", "CANCEL", "icon_cancel", UiKit::kRed, kCentre, {0, -16},
                    {300, 104}, [&panel] { panel.OnCancel(); });
  cancel.SetActive(false);
  panel.cancelGo = &cancel;

  // Over the help button, for the two seconds after it is pressed with no video ready.
  SceneObject& waitTip = UiKit::Node(root, "waitTip", kBottom, {0, kDockY + 72}, {600, 48});
  UiKit::Label(waitTip, "label", "No video right now, try again soon", 28, UiKit::kWhite, true,
               kCentre, {0, 0}, {600, 48});
  // No panel field points to this object. BuildAdverts finds it by the name "waitTip" and hands it
  // to the advert manager, so the two names must agree.
  waitTip.SetActive(false);
}

void MainScene::BuildBoard(GamePanel& panel) {
  Game& game = BuildBoardObjects(*panel.gameGo);
  SceneObject& board = game.object();
  board.rect().anchoredPosition = {0, -50};
  // A quiet backdrop under the pieces keeps the numbers readable on every theme.
  SceneObject& backdrop = board.CreateChild("backdrop");
  // Negative insets push the edges outwards: 14 on each side makes the backdrop 28 wider and
  // taller than the board.
  backdrop.rect().Stretch(-kBackdropMargin, -kBackdropMargin, -kBackdropMargin, -kBackdropMargin);
  // Pieces show only over the backdrop: new dots enter at its top edge, never over the top bar.
  // The layers grow evenly, so their centre, the board frame, stays where it was.
  for (SceneObject* layer : {game.linesParent, game.dotsParent}) {
    layer->rect().Stretch(-kBackdropMargin, -kBackdropMargin, -kBackdropMargin, -kBackdropMargin);
    layer->AddComponent<engine::RectMask>();
  }
  UiKit::AddImage(backdrop, "panel", kShade);
  // The board's layers were made by BuildBoardObjects, so a new child would land in front of them;
  // index 0 sends it behind.
  backdrop.SetSiblingIndex(0);
  // The tutorial's trace runs under the dots, like the chain's own bars.
  SceneObject& trace = board.CreateChild("guideTrace");
  trace.rect().Stretch();
  // Taking the dots layer's current index pushes that layer up by one. If the dots are at 2, the
  // trace becomes 2 and the dots 3, so the trace stays above the lines and below the dots.
  trace.SetSiblingIndex(game.dotsParent->siblingIndex());
  // The hand shares the board's frame: its anchored position is a board position. The
  // picture sits below and right of that point, so the fingertip leaves the number in view.
  SceneObject& hand = UiKit::Node(board, "guideHand", kCentre, {0, 0}, {124, 124});
  // Sets which point of the 124-unit square lands on the board position: about 36 units from the
  // left and 110 from the bottom, near the top-left corner. The picture inside is then shifted by
  // kHandOffset without moving that point.
  hand.rect().pivot = {0.29f, 0.89f};
  SceneObject& picture = UiKit::Fill(hand, "hand");
  picture.rect().anchoredPosition = kHandOffset;
  UiKit::AddImage(picture, "hand", UiKit::kWhite);
  hand.SetActive(false);
  panel.guideHand = &hand.rect();
  BoardFeedback::Build(game, *panel.gameGo);
}

void MainScene::BuildTutorialLook(GamePanel& panel, SceneObject& root) {
  auto& look = root.AddComponent<TutorialLook>();
  look.caption = panel.txtGuide;
  SceneObject& trace = *root.Find("gameGo/board/guideTrace");
  for (int i = 0; i < kLongestGuideChain - 1; ++i) {
    SceneObject& bar = trace.CreateChild("bar");
    // A bar starts with no length and pivots on the middle of its left end, so a width given later
    // extends it from that end, and a rotation turns it about the same point.
    bar.rect().Place(kCentre, {0, 0}, {0, kGuideTraceThickness}, {0, 0.5f});
    look.trace.push_back(&UiKit::AddImage(bar, "line", UiKit::kWhite.WithAlpha(0.22f)));
    bar.SetActive(false);
  }
  // Both are looked up by name under the panel's root, so the level bar and the dock must be built
  // before this runs.
  look.unused = {root.Find("levelBar"), root.Find("dock")};
  look.helpButton = &panel.tipImg->rect();
}

void MainScene::BuildTop() {
  auto& panel = AddPanel<TopPanel>(canvas_, "TopPanel", true);
  UiKit::RoundButton(panel.object(), "OnTheme", "icon_theme", UiKit::kGlass, kTopRight,
                     {-kCornerInset.x, kCornerInset.y}, kCornerButton,
                     [&panel] { panel.OnTheme(); });
  ui_.topPanel = &panel;
}

// Needs BuildSettings to have run: settingObject_ is passed by value into the settings button's
// callback, which would otherwise keep a null pointer. The promo screen is made before the exit
// menu, so the exit menu draws over it.
void MainScene::BuildMenu() {
  auto& panel = AddPanel<MenuPanel>(canvas_, "MenuPanel", true);
  SceneObject& root = panel.object();
  BuildMenuFace(root, &panel, settingObject_);
  SceneObject& promo = UiKit::Fill(root, "splaceExit");
  promo.SetActive(false);
  panel.splaceExit = &promo;
  // The grid is built first, as its result is an argument of the call that makes its button. The
  // canvas's parent is the scene root, since Steps creates the canvas directly under it. The
  // settings' still menu is passed along when there is one, and null otherwise.
  PromoViews::BuildGridButton(root, promo, PromoViews::BuildGrid(*canvas_.parent(), promo),
                              settingObject_ ? settingObject_->Find("menuFace") : nullptr);
  BuildExitMenu(root);
  panel.exitMenu = root.Find("exitMenu");
  AdvertViews::BuildMenuBanner(root);
  ui_.menuPanel = &panel;
}

// The menu's face: logo, title, the play button and the row of round buttons, bound to
// `panel`. Without a panel it is a still copy with names of its own, so scripted runs never
// take it for the menu.
void MainScene::BuildMenuFace(SceneObject& root, MenuPanel* panel, SceneObject* settings) {
  // With a panel, "OnStart" stays as it is; without one it becomes "stillOnStart", so a search by
  // the plain name cannot land on the copy.
  const auto name = [panel](const char* op) {
    return panel ? std::string(op) : std::string("still") + op;
  };
  // Takes a lambda without captures as a plain function pointer and wraps it with the panel. On
  // the still copy the panel is null, so a press does nothing.
  const auto act = [panel](void (*call)(MenuPanel&)) {
    return [panel, call] {
      if (panel) call(*panel);
    };
  };
  SceneObject& logo = UiKit::Node(root, "logo", kCentre, {0, 330}, {512, 256});
  UiKit::AddImage(logo, "logo", UiKit::kWhite).preserveAspect = true;
  UiKit::Label(root, "title", engine::Platform::ProductName(), 104, UiKit::kWhite, true, kCentre,
               {0, 150}, {640, 130});
  UiKit::Label(root, "subtitle", "Link the dots, double the numbers", 32,
               UiKit::kWhite.WithAlpha(0.8f), false, kCentre, {0, 70}, {640, 48});
  UiKit::PillButton(root, name("OnStart"), "PLAY", "icon_play", UiKit::kRed, kCentre, {0, -110},
                    {440, 140}, act([](MenuPanel& p) { p.OnStart(); }));
  // Two faces share one spot and one of them shows at a time. Each asks for the opposite of what
  // it displays: pressing the "on" face passes false, pressing the "off" face passes true.
  SceneObject& on = Face(root, name("soundOn"), name("OnSoundSwitch"), "icon_sound_on", UiKit::kSky,
                         {-180, kMenuRow}, 116, act([](MenuPanel& p) { p.OnSoundSwitch(false); }));
  SceneObject& off =
      Face(root, name("soundOff"), name("OnSoundSwitch"), "icon_sound_off", UiKit::kSky,
           {-180, kMenuRow}, 116, act([](MenuPanel& p) { p.OnSoundSwitch(true); }));
  off.SetActive(false);
  if (panel) {
    panel->soundOn = &on;
    panel->soundOff = &off;
  } else {
    // The still copy has no MenuPanel to hold the pair of sound faces, so a component on its root
    // takes the two pointers instead.
    auto& faces = root.AddComponent<SoundFaces>();
    faces.soundOn = &on;
    faces.soundOff = &off;
  }
  UiKit::RoundButton(root, name("Rate"), "icon_rate", UiKit::kOrange, kCentre, {0, kMenuRow}, 116,
                     act([](MenuPanel& p) { p.Rate(); }));
  UiKit::RoundButton(root, name("NextPanel"), "icon_settings", UiKit::kPurple, kCentre,
                     {180, kMenuRow}, 116, [panel, settings] {
                       if (panel) panel->NextPanel(settings);
                     });
  // The x values repeat those of the three buttons above, so a button that moves must take its
  // caption along. The captions sit 86 below the row, at -320 - 86 = -406.
  const std::pair<float, const char*> captions[] = {
      {-180, "SOUND"}, {0, "RATE"}, {180, "SETTINGS"}};
  for (const auto& [x, caption] : captions)
    UiKit::Label(root, "caption", caption, 24, UiKit::kWhite.WithAlpha(0.85f), true, kCentre,
                 {x, kMenuRow - 86}, {170, 34});
}

void MainScene::BuildExitMenu(SceneObject& menu) {
  // The callbacks below use this pointer without a check, so the menu's object must already carry
  // its MenuPanel, as it does when BuildMenu calls.
  auto* panel = menu.GetComponent<MenuPanel>();
  SceneObject& exit = UiKit::Fill(menu, "exitMenu");
  UiKit::Veil(exit);
  SceneObject& card = UiKit::Card(exit, "card", {0, 0}, {580, 420});
  UiKit::Label(card, "question", "Leave the game?", 50, UiKit::kInk, true, kCentre, {0, 100},
               {500, 70});
  UiKit::Label(card, "note", ExitNote::kKept, 28, UiKit::kInk, false, kCentre, {0, 30}, {500, 40})
      .object()
      .AddComponent<ExitNote>();
  UiKit::PillButton(card, "NoQuit", "STAY", "", UiKit::kBlue, kCentre, {-128, -100}, {236, 104},
                    [panel] { panel->NoQuit(); });
  UiKit::PillButton(card, "YesQuit", "QUIT", "", UiKit::kRed, kCentre, {128, -100}, {236, 104},
                    [panel] { panel->YesQuit(); });
  PromoViews::BuildCards(*canvas_.parent(), exit, card);
  AddIntro(exit, "card");
  exit.SetActive(false);
}

void MainScene::BuildPass() {
  auto& panel = AddPanel<PassPanel>(canvas_, "PassPanel", false);
  SceneObject& card = UiKit::Card(panel.object(), "card", {0, 40}, {580, 760});
  // The title's band keeps a faint print of it while the count runs; the title drops in on it.
  UiKit::Label(card, "titleBand", PassPanel::kTitle, 76, UiKit::kInk.WithAlpha(0.08f), true,
               kCentre, {0, 286}, {520, 100});
  panel.labTitle = &UiKit::Label(card, "labTitle", PassPanel::kTitle, 76, UiKit::kRed, true,
                                 kCentre, {0, 286}, {520, 100});
  panel.labTitle->object().AddComponent<PopIn>().graphics = {panel.labTitle};
  UiKit::Label(card, "scoreCaption", "SCORE", 30, UiKit::kInk.WithAlpha(0.7f), true, kCentre,
               {0, 190}, {400, 40});
  panel.labNow =
      &UiKit::Label(card, "labNow", "0", 112, UiKit::kInk, true, kCentre, {0, 100}, {520, 130});
  panel.labBest = &UiKit::Label(card, "labBest", PassPanel::kBestPrefix, 34, UiKit::kInk, false,
                                kCentre, {0, -10}, {520, 50});
  BuildNewBest(panel, card);
  SceneObject& again =
      UiKit::PillButton(card, "OnGoOn", "PLAY AGAIN", "icon_restart", UiKit::kBlue, kCentre,
                        {0, -140}, {440, 112}, [&panel] { panel.OnGoOn(); });
  // The menu button and the sound switch share the card's last row (the switch keeps its
  // place in the panel, where scripted runs look for it).
  SceneObject& menu =
      UiKit::PillButton(card, "OnClose", "MENU", "icon_menu", UiKit::kPurple, kCentre, {-62, -272},
                        {316, 112}, [&panel] { panel.OnClose(); });
  // The switch hangs on the panel, not the card, so the card's offset is added: {0, 40} + {168,
  // -272} = {168, -232}, level with the menu button. That button spans -220 to 96 and the switch
  // 116 to 220, so the row is as wide as the 440-unit button above it, with a gap of 20.
  const Vec2 soundAt = card.rect().anchoredPosition + Vec2{168, -272};
  panel.soundOn = &Face(panel.object(), "soundOn", "OnSoundSwitch", "icon_sound_on", UiKit::kSky,
                        soundAt, 104, [&panel] { panel.OnSoundSwitch(false); });
  panel.soundOff = &Face(panel.object(), "soundOff", "OnSoundSwitch", "icon_sound_off", UiKit::kSky,
                         soundAt, 104, [&panel] { panel.OnSoundSwitch(true); });
  panel.soundOff->SetActive(false);
  // Dead while the score counts up, and looking it.
  for (SceneObject* control : {&again, &menu, panel.soundOn, panel.soundOff}) {
    auto& look = control->AddComponent<DisabledLook>();
    look.graphics = UiKit::GraphicsIn(*control);
    // Tests isEnd at each call, so the controls change their look as soon as the panel clears the
    // flag, with nothing to notify.
    look.enabled = [&panel] { return !panel.isEnd; };
  }
  AddIntro(panel.object(), "card");
  AdvertViews::BuildResultNative(panel.object());
  BuildResultStatistics(panel);
  ui_.passPanel = &panel;
}

// Under the card, a way to the statistics; like the card's buttons, dead while the score counts.
void MainScene::BuildResultStatistics(PassPanel& panel) {
  StatisticsView& stats = SettingsScreens::BuildStatistics(panel.object());
  stats.ownsBackKey = true;
  SceneObject& open =
      UiKit::PillButton(panel.object(), "OpenStatistics", "STATISTICS", "", UiKit::kGlass, kCentre,
                        {0, -430}, {360, 88}, [&panel, &stats] {
                          // The callback refuses the press itself while the score is counting; the
                          // look added below is given the same test so that appearance and
                          // behaviour agree.
                          if (!panel.isEnd) stats.Open();
                        });
  auto& look = open.AddComponent<DisabledLook>();
  look.graphics = UiKit::GraphicsIn(open);
  look.enabled = [&panel] { return !panel.isEnd; };
  stats.object().SetAsLastSibling();  // over the native advert too
}

// A sticker on the card's corner for a game that beat the best score.
void MainScene::BuildNewBest(PassPanel& panel, SceneObject& card) {
  // The card is 580 by 760, so its corner lies at {290, 380}. Before it is tilted the sticker
  // reaches {301, 384}, just past both edges.
  SceneObject& sticker = UiKit::Node(card, "newBest", kCentre, {196, 352}, {210, 64});
  sticker.rect().rotation = -10;
  auto& pop = sticker.AddComponent<PopIn>();
  pop.graphics.push_back(&UiKit::AddImage(sticker, "button", UiKit::kOrange));
  pop.graphics.push_back(&UiKit::Label(sticker, "label", "NEW BEST!", 30, UiKit::kWhite, true,
                                       kCentre, {0, 0}, {190, 44}));
  sticker.SetActive(false);
  panel.newBest = &sticker;
}

// Call this once the card and veil exist, since it collects them by name: "card" yields
// "cardShadow" and "card", which then scale together. Names that are not found are skipped, so a
// panel without a veil, such as the result panel, still gets its card animation.
void MainScene::AddIntro(SceneObject& panel, const char* card) {
  auto& intro = panel.AddComponent<PanelIntro>();
  for (const std::string& name : {std::string(card) + "Shadow", std::string(card)})
    if (SceneObject* o = panel.Find(name)) intro.cards.push_back(o);
  if (SceneObject* veil = panel.Find("veil")) intro.veil = veil->GetComponent<engine::Image>();
}

void MainScene::BuildPause() {
  auto& panel = AddPanel<PausePanel>(canvas_, "PausePanel", false);
  UiKit::Veil(panel.object());
  SceneObject& card = UiKit::Card(panel.object(), "card", {0, 0}, {580, 640});
  UiKit::Label(card, "title", "PAUSED", 64, UiKit::kInk, true, kCentre, {0, 222}, {500, 90});
  UiKit::PillButton(card, "OnResume", "RESUME", "icon_play", UiKit::kBlue, kCentre, {0, 80},
                    {440, 112}, [&panel] { panel.OnResume(); });
  // The three buttons step down by 132 (80, -52, -184); at 112 tall, that leaves 20 between
  // neighbours.
  UiKit::PillButton(card, "OnRestart", "RESTART", "icon_restart", UiKit::kOrange, kCentre, {0, -52},
                    {440, 112}, [&panel] { panel.OnRestart(); });
  UiKit::PillButton(card, "OnBack", "MENU", "icon_menu", UiKit::kPurple, kCentre, {0, -184},
                    {440, 112}, [&panel] { panel.OnBack(); });
  AddIntro(panel.object(), "card");
  AdvertViews::BuildPauseNative(panel.object());
  ui_.pausePanel = &panel;
}

void MainScene::BuildSettings() {
  auto& panel = AddPanel<SettingPanel>(canvas_, "SettingPanel", false);
  // The menu opens the settings and is hidden by it; its still copy stays behind the veil.
  BuildMenuFace(UiKit::Fill(panel.object(), "menuFace"), nullptr, nullptr);
  // Added after the still menu and before the card, so it dims the first and leaves the second
  // bright.
  UiKit::Veil(panel.object());
  SceneObject& card = UiKit::Card(panel.object(), "card", {0, 0}, {600, 1140});
  UiKit::Label(card, "title", "SETTINGS", 56, UiKit::kInk, true, kCentre, {0, 490}, {500, 80});
  SettingsScreens::BuildSettingsCard(panel, card);
  AddIntro(panel.object(), "card");
  // Kept for BuildMenu, which runs later and needs the object to open from its settings button.
  settingObject_ = &panel.object();
  ui_.settingPanel = &panel;
}

void MainScene::BuildRevive() {
  auto& panel = AddPanel<RevivePanel>(canvas_, "RevivePanel", false);
  UiKit::Veil(panel.object());
  SceneObject& card = UiKit::Card(panel.object(), "card", {0, 0}, {580, 600});
  UiKit::Label(card, "title", "NO MOVES LEFT", 52, UiKit::kInk, true, kCentre, {0, 220}, {520, 80});
  SceneObject& ring = UiKit::Node(card, "ring", kCentre, {0, 30}, {220, 220});
  UiKit::AddImage(ring, "ring", UiKit::kOrange);
  panel.labCount =
      &UiKit::Label(ring, "labCount", "10", 96, UiKit::kInk, true, kCentre, {0, 0}, {180, 120});
  UiKit::PillButton(card, "OnClose", "NO THANKS", "icon_close", UiKit::kPurple, kCentre, {0, -200},
                    {440, 108}, [&panel] { panel.OnClose(true); });
  AddIntro(panel.object(), "card");
  ui_.revivePanel = &panel;
}

// Places both managers under the scene root instead of the canvas. The game panel must exist
// already: the first manager takes a pointer to it and to its waiting tip.
void MainScene::BuildAdverts(SceneObject& sceneRoot) {
  auto& rewarded = sceneRoot.CreateChild("AdmobManager").AddComponent<AdmobManager>();
  rewarded.gp = ui_.gamePanel;
  rewarded.waitTip = ui_.gamePanel->object().FindDeep("waitTip");
  // Keeps itself across scene loads; later copies remove themselves.
  sceneRoot.CreateChild("AdmobManager1").AddComponent<AdmobManager1>();
}
