// A signed setting as found in the store: value and tag are anything; the
// reader returns the value only when the tag is its signature, else the default.
#include <cstdint>
#include <string>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Prefs* prefs = [] {
    engine::Log::SetEcho(false);
    auto* p = new engine::Prefs;  // in memory: the reader, not the disk, is under test
    Storage::Bind(p);
    Storage::Init(build::kSigningText);
    return p;
  }();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string value = input.substr(0, split);
  const std::string tag = split == std::string::npos ? "" : input.substr(split + 1);
  prefs->SetString("key_sound", value);
  prefs->SetString("key_sound_s", tag);
  const std::string read = Storage::ReadConfig(Storage::TypeSound, "<default>");
  const bool signedRight = tag == Storage::md5(Storage::iemi + value + Storage::iemi);
  if (read != (signedRight ? value : "<default>")) __builtin_trap();
  Storage::WriteConfig(Storage::TypeSound, value);
  if (Storage::ReadConfig(Storage::TypeSound, "<default>") != value) __builtin_trap();
  engine::Log::Clear();
  return 0;
}
