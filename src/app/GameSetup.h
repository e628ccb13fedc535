#pragma once
#include <memory>

#include "ProgramOptions.h"

namespace engine {
class AudioDevice;
class Engine;
}  // namespace engine

// What every run of the game sets up once its backend is there, on the desktop
// and in the browser alike: the sound device, the preference store, the
// simulated advert network, the seed and clock of a repeatable run, the scenes.
void SetUpGame(engine::Engine& engine, const ProgramOptions& options,
               std::shared_ptr<engine::AudioDevice> audio);
