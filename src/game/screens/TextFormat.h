#pragma once
#include <cstdint>
#include <string>

// The number formats of the panels.
class TextFormat {
 public:
  // Thousands grouped with ",", no decimals: 1234567 -> "1,234,567".
  static std::string N0(int64_t value);
  // Whole minutes ":" whole seconds, each at least two digits: 65.9 -> "01:05".
  static std::string Clock(float seconds);
};
