#pragma once
#include <memory>

#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"

// Scenes shared by the drawing benchmarks and the tests that hold their pictures
// and allocations: each step changes what is on screen, so every frame is drawn.
namespace testsupport {

// A headless engine drawing every frame on a `screen`-sized offscreen screen; `prepared` off
// draws every picture directly.
std::unique_ptr<engine::Engine> DrawingEngine(engine::SdlBackend*& backend, bool prepared = true,
                                              engine::Vec2 screen = {720, 1280});

// A board-like screen: a full-screen background, 49 tinted discs, 10 labels.
void StartFiftyImages(engine::Engine& engine);
// The discs step a pixel to and fro.
void StepFiftyImages(engine::Engine& engine, int frame);

// The real "Main" scene mid-game: a random board, a finger holding a chain that follows it.
void StartGameplay(engine::Engine& engine);
// The finger moves and every dot is lifted by turns a little and more, so all of them glide
// back to their cells and each frame shows them somewhere else;
// the clock stands still, or its label would change each second.
void StepGameplay(engine::Engine& engine, int frame);
// The same with the dots of two columns far apart gliding, the rest standing still.
void StepGameplayTwoColumns(engine::Engine& engine, int frame);

// The real "Main" scene on a settled random board: background, board, top bar, helps dock.
void StartGameScreen(engine::Engine& engine);
// Every panel steps `pixels` screen pixels to and fro, so each frame is drawn in full; a step of
// whole pixels keeps each panel's place between pixels, a pixel and a half changes it.
// The clock stands still, as in StepGameplay.
void StepGameScreen(engine::Engine& engine, int frame, float pixels = 1);

}  // namespace testsupport
