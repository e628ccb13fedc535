#pragma once

#include <string>

namespace gen {

// Writes every sprite as <dir>/<name>.png plus <dir>/sprites.json with the 9-slice borders.
// False if any write failed.
bool WriteSprites(const std::string& dir);

}  // namespace gen
