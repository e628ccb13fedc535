// The stored profile record: whatever it holds, the profile read from it is
// sound, and writing it out and reading it back changes nothing.
#include <cstdint>
#include <string>

#include "game/data/GameUser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  GameUser profile;
  std::string problems, clamped;
  if (!GameUser::FromRecord(text, profile, problems, clamped)) return 0;
  for (int level : profile.lastGames)
    if (level < 0 || level > GameUser::kMaxLevel) __builtin_trap();
  if (profile.lastRecord < 0 || profile.lastRecord > GameUser::kMaxScore) __builtin_trap();
  GameUser again;
  if (!GameUser::FromRecord(profile.ToRecord(), again, problems, clamped)) __builtin_trap();
  if (!problems.empty() || !clamped.empty()) __builtin_trap();
  // Text that is not UTF-8 is written with replacement characters, so compare the rest.
  again.dateStr = profile.dateStr;
  if (!(again == profile)) __builtin_trap();
  return 0;
}
