#pragma once

namespace engine {
class Engine;
}

// Registers every scene ("Main", and the splash once it exists) and every
// template the game loads by resource path.
void RegisterGameScenes(engine::Engine& engine);
