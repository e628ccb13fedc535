#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A calendar time in 100-nanosecond ticks since 0001-01-01 00:00.
struct DateTime {
  int64_t ticks = 0;
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  static DateTime FromUnixSeconds(double seconds);
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int dayOfWeek() const;  // 0 = Sunday
  double ToUnixSeconds() const;
  // "Wednesday, 23 December 2026": the invariant long-date pattern.
  std::string LongDate() const;
  // "2026-12-23T05:58:00"
  std::string Iso() const;
  // Parses "YYYY-MM-DDTHH:MM:SS"; false on anything else.
  static bool ParseIso(const std::string& text, DateTime& out);
  DateTime AddSeconds(double s) const {
    return {ticks + static_cast<int64_t>(s * kTicksPerSecond)};
  }
};

// Local and UTC clocks. Normally the system's; a test or the program can fix
// the local start, after which the clocks advance with the engine's real time.
class Clock {
 public:
  DateTime Now() const;
  DateTime UtcNow() const;
  void SetLocalStart(DateTime start, double engineTimeNow);
  void SetEngineTime(double unscaledSeconds) { engineTime_ = unscaledSeconds; }
  bool fixed() const { return fixed_; }

 private:
  bool fixed_ = false;
  DateTime start_{};
  double startEngineTime_ = 0;
  double engineTime_ = 0;
  int64_t utcOffsetTicks_ = 0;
};

}  // namespace engine
