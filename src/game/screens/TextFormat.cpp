/*
 * Builds score and clock strings from plain digits, without relying on locale grouping.
 */
#include "game/screens/TextFormat.h"

#include <cstdio>

std::string TextFormat::N0(int64_t value) {
  // Work on the magnitude as unsigned so the lowest value has one too.
  const bool negative = value < 0;
  uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes wherever a multiple of three digits remains: 1234567 gets one before index 1
    // and one before index 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string TextFormat::Clock(float seconds) {
  // Zero and negative times read 00:00, and minutes run past 59: 3600 gives 60:00.
  const int64_t whole = seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(whole / 60),
                static_cast<long long>(whole % 60));
  return buffer;
}
