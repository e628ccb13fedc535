// Build-time generator: computes every picture and sound clip of the game into one folder, and
// beside it what the build needs but the game does not load: the clips before compression (for
// the tests) and the desktop's icon.
#include <filesystem>
#include <future>
#include <iostream>
#include <system_error>

#include "Sounds.h"
#include "Sprites.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_assets <asset folder> <folder of the build's other files>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1], extra = argv[2];
  std::error_code error;
  for (const auto& dir : {out / "music", out / "sprites", extra / "wav"}) {
    std::filesystem::create_directories(dir, error);
    if (error) {
      std::cerr << "gen_assets: cannot make " << dir.string() << ": " << error.message() << "\n";
      return 1;
    }
  }
  // The clips are encoded while the pictures are drawn.
  auto sounds = std::async(std::launch::async, [&] {
    return gen::WriteSounds((out / "music").string(), (extra / "wav").string());
  });
  const bool sprites = gen::WriteSprites((out / "sprites").string());
  const bool icon = gen::WriteIcon((extra / "hexdots.png").string());
  return sounds.get() && sprites && icon ? 0 : 1;
}
