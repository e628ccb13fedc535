#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Random;

// A random 128-bit identifier.
class Guid {
 public:
  // Draws from the generator's fresh-seed source, so a fixed seed sequence
  // makes identifiers (and their hashes) repeat too.
  static Guid NewGuid(Random& source);
  int32_t Hash() const;          // 32-bit hash of the identifier
  std::string ToString() const;  // 8-4-4-4-12 lower-case hex

 private:
  std::array<uint32_t, 4> words_{};
};

}  // namespace engine
