#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One entry of the preference store: a text or an integer under its key.
struct PrefsEntry {
  enum class Kind { Text, Integer };
  std::string key;
  Kind kind = Kind::Text;
  std::string text;
  int64_t integer = 0;
};

}  // namespace engine
