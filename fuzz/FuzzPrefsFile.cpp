// Whatever file sits where the preference store goes, opening it gives a
// store that takes a save and holds it when opened again.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    engine::Log::SetEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "hexdots-fuzz-XXXXXX").string();
    return fs::path(mkdtemp(tmpl.data()));
  }();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  std::ofstream(folder / engine::Prefs::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    engine::Prefs prefs;
    if (!prefs.Open(folder)) __builtin_trap();
    for (const auto& entry : prefs.Entries()) (void)entry;
    prefs.SetString("key_fuzz", "saved");
  }
  engine::Prefs again;
  if (!again.Open(folder) || again.GetString("key_fuzz", "") != "saved") __builtin_trap();
  engine::Log::Clear();
  return 0;
}
