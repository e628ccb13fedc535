#pragma once

#include <string>

namespace gen {

// Writes every sprite as <dir>/<name>.png or .webp, whichever is smaller, plus <dir>/sprites.json
// with the 9-slice borders. False if any write failed.
bool WriteSprites(const std::string& dir);
// Writes the desktop's icon, the game's disc, as a PNG (what icon themes read). False on failure.
bool WriteIcon(const std::string& file);

}  // namespace gen
