/*
 * Sets up scenes to be drawn frame by frame: a plain canvas of fifty pictures, and the real game
 * with a board in play. DrawingEngine makes the headless engine, a Start function loads a scene
 * and runs it until it settles, and the matching Step function shifts things a little and runs one
 * frame. The shifts depend on whether the frame number is odd or even, so callers pass consecutive
 * numbers. The held-chain steps also need the touch that StartGameplay puts down and never lifts.
 */
#include "support/DrawScenes.h"

#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/GameUser.h"
#include "game/pieces/Dot.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MenuPanel.h"
#include "game/screens/UIManager.h"
#include "scenes/Scenes.h"

namespace testsupport {
namespace {

// One background and 49 discs make the fifty; the ten labels come on top. StepFiftyImages relies
// on the order here: the canvas is the root's first child and the background the canvas's first.
void BuildFiftyImages(engine::Scene& scene) {
  auto& canvas = scene.root().CreateChild("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& bg = canvas.CreateChild("bg");
  bg.rect().Stretch();
  bg.AddComponent<engine::Image>().sprite = "bg0";
  for (int i = 0; i < 49; ++i) {
    auto& dot = canvas.CreateChild("dot" + std::to_string(i));
    // A grid of seven by seven, 94 apart: disc 10 is in column 3 of row 1, at x 362 and y 394.
    dot.rect().Place({0, 0}, {80.f + (i % 7) * 94.f, 300.f + (i / 7) * 94.f}, {86, 86});
    auto& image = dot.AddComponent<engine::Image>();
    image.sprite = "disc";
    // Each disc gets its own colour, and the last, 48, still stays in range with 232, 120, 76.
    image.color = engine::Color::Rgb255(40 + i * 4, 120, 220 - i * 3);
    if (i < 10) {
      auto& label = dot.CreateChild("num");
      label.rect().Stretch();
      auto& text = label.AddComponent<engine::Text>();
      // Runs from 2 for the first disc to 1024 for the tenth, so the labels differ in length.
      text.text = std::to_string(2 << i);
      text.fontSize = 34;
      text.bold = true;
    }
  }
}

// Touches are given in screen pixels while WorldCenter is in canvas units, hence the scale factor.
engine::Vec2 ScreenPoint(const engine::SceneObject& o) {
  const engine::Canvas* canvas = engine::Canvas::Of(o);
  return o.rect().WorldCenter() * (canvas ? canvas->scaleFactor() : 1.f);
}

// The finger moves and the dots of every `columnStep`-th column are lifted by turns a little and
// more, so they glide back to their cells and each frame shows them somewhere else.
void StepHeldChain(engine::Engine& engine, int frame, size_t columnStep) {
  const engine::Vec2 start = ScreenPoint(Game::main->dots[2][2]->object());
  // Even frames put the finger 20 pixels to the side of the dot and odd ones 32, so it moves on
  // every frame.
  engine.input().TouchMove(0, start + engine::Vec2{20.f + 12.f * (frame % 2), 12.f});
  UIManager::selfInstance->gamePanel->costTim = 0;  // the clock's label stays as it is
  for (size_t column = 0; column < Game::main->dots.size(); column += columnStep)
    for (Dot* dot : Game::main->dots[column])
      if (dot) dot->rect().anchoredPosition.y += frame % 2 ? 8 : 2;
  engine.Step(1.f / 60);
}

}  // namespace

std::unique_ptr<engine::Engine> DrawingEngine(engine::SdlBackend*& backend, bool prepared,
                                              engine::Vec2 screen) {
  engine::Log::SetEcho(false);
  engine::SdlBackend::Settings settings;
  settings.headless = true;
  settings.headlessSize = screen;
  settings.preparePictures = prepared;
  auto made = engine::SdlBackend::Create(settings);
  // The caller's pointer is taken before the engine takes ownership of the backend, so it is good
  // only as long as the returned engine lives.
  backend = made.get();
  return std::make_unique<engine::Engine>(std::move(made));
}

void StartFiftyImages(engine::Engine& engine) {
  engine.scenes().Register("Board", BuildFiftyImages);
  engine.scenes().LoadSceneNow("Board");
  for (int i = 0; i < 4; ++i) StepFiftyImages(engine, i);  // pictures load and are prepared
}

void StepFiftyImages(engine::Engine& engine, int frame) {
  engine::SceneObject& canvas = *engine.scenes().active()->root().child(0);
  // Starts at 1 to leave the background still. An odd frame undoes the shift of the even one
  // before it, so the discs never drift away.
  for (int i = 1; i < canvas.childCount(); ++i)
    canvas.child(i)->rect().anchoredPosition.x += frame % 2 ? 1.f : -1.f;
  engine.Step(1.f / 60);
}

void StartGameScreen(engine::Engine& engine) {
  engine.setPrefs(std::make_shared<engine::Prefs>());
  // No advert over the board, and no refused load retried during the measured frames.
  engine::AdNetwork::Configure({.loadDelay = 1e6f, .fill = false});
  // A fixed seed, set before the board is filled, gives the same random board on every run.
  engine.random().SetSeedSequence(7);
  GameUser::ResetInstance();
  RegisterGameScenes(engine);
  engine.scenes().LoadSceneNow("Main");
  engine.Step(1.f / 60);
  GameUser::Instance().guideStep = 4;  // a random board, no tutorial
  UIManager::selfInstance->menuPanel->OnStart();
  for (int i = 0; i < 180; ++i) engine.Step(1.f / 60);  // the fill lands
}

void StepGameScreen(engine::Engine& engine, int frame, float pixels) {
  engine::SceneObject& canvas = *engine.scenes().active()->root().child(0);
  const engine::Canvas* scaler = canvas.GetComponent<engine::Canvas>();
  // Converts the shift to canvas units, so that it covers the same number of pixels at any scale:
  // 3 pixels at a scale of 1.5 are 2 units.
  const float units = pixels / (scaler ? scaler->scaleFactor() : 1.f);
  for (int i = 0; i < canvas.childCount(); ++i)
    canvas.child(i)->rect().anchoredPosition.x += frame % 2 ? units : -units;
  UIManager::selfInstance->gamePanel->costTim = 0;  // the clock's label stays as it is
  engine.Step(1.f / 60);
}

void StartGameplay(engine::Engine& engine) {
  StartGameScreen(engine);
  // Must come after the fill has landed, since the touch is aimed at where the dot is now.
  engine.input().TouchDown(0, ScreenPoint(Game::main->dots[2][2]->object()));
  for (int i = 0; i < 8; ++i) StepGameplay(engine, i);
}

void StepGameplay(engine::Engine& engine, int frame) {
  StepHeldChain(engine, frame, 1);
}

void StepGameplayTwoColumns(engine::Engine& engine, int frame) {
  // Lifts columns 0, 4 and so on, which is two columns on a board five to eight wide.
  StepHeldChain(engine, frame, 4);
}

}  // namespace testsupport
