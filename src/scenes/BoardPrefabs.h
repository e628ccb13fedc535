#pragma once

namespace engine {
class SceneObject;
class Templates;
class Text;
}  // namespace engine
class Game;

// The piece templates "prefabs/dot" and "prefabs/line".
void RegisterBoardPrefabs(engine::Templates& templates);

// Builds under `parent` the board rectangle "board" (pivot at its centre, with
// its TouchBase and Game) holding the layers "lines" and "dots" (lines drawn
// first) and, when `preview` is null, its own merge preview label "text" just
// above the board. Sets the Game's scene configuration: cellHeight, offset,
// dotsParent, linesParent and text. The board wakes as it is attached, so
// `parent` decides when: build under an inactive parent to wake it later.
Game& BuildBoardObjects(engine::SceneObject& parent, engine::Text* preview = nullptr);
