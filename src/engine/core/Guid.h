#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Random;

// A random 128-bit identifier.
class Guid {
 public:
  // 122 bits from the kernel's random source; with a fixed seed sequence on
  // the generator, made from its next seed instead, so identifiers (and their
  // hashes) repeat too.
  static Guid NewGuid(Random& source);
  int32_t Hash() const;          // 32-bit hash of the identifier
  std::string ToString() const;  // 8-4-4-4-12 lower-case hex

 private:
  void MarkVersionFour();
  std::array<uint32_t, 4> words_{};
};

}  // namespace engine
