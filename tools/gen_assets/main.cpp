// Build-time generator: computes every picture and sound clip of the game into one folder.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "Sounds.h"
#include "Sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_assets <output folder>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  for (const char* sub : {"music", "sprites"}) {
    std::filesystem::create_directories(out / sub, error);
    if (error) {
      std::cerr << "gen_assets: cannot make " << (out / sub).string() << ": " << error.message()
                << "\n";
      return 1;
    }
  }
  const bool sounds = gen::WriteSounds((out / "music").string());
  const bool sprites = gen::WriteSprites((out / "sprites").string());
  return sounds && sprites ? 0 : 1;
}
