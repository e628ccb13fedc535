#pragma once

namespace engine {
class Engine;
}

// Registers every scene ("Splash" and "Main") and every
// template the game loads by resource path.
void RegisterGameScenes(engine::Engine& engine);
