/*
 * Converts between calendar dates and a count of 100 ns ticks since 0001-01-01, and tells the
 * time. DateTime stores only the ticks and works out each part on demand. Clock follows the system
 * until SetLocalStart is called; from then on its time moves only with the engine time.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
constexpr int64_t kTicksPerDay = 86400LL * DateTime::kTicksPerSecond;
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // An era is 400 years or 146097 days; the adjustment makes the division round down for negative
  // years.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // (153 * n + 2) / 5 is the number of days before the nth month from March: 0, 31, 61 and so on.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 0001-01-01 is day 306 of the year that began in March of year 0, hence the subtraction.
  return era * 146097 + doe - 306;  // day 0 is 0001-01-01
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days + 306;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing, so the last day of a leap cycle doesn't spill into
  // the next year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                       "Thursday", "Friday", "Saturday"};
const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
}  // namespace

// Parts are not checked: a day past the month's end runs on into the next month, which ParseIso
// relies on.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, month, day);
  return {days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  return {kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond)};
}

int DateTime::year() const {
  int y, m, d;
  // Division rounds toward zero, so the parts hold for ticks from 0 up.
  CivilFromDays(ticks / kTicksPerDay, y, m, d);
  return y;
}
int DateTime::month() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay, y, m, d);
  return m;
}
int DateTime::day() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay, y, m, d);
  return d;
}
int DateTime::hour() const {
  return static_cast<int>((ticks % kTicksPerDay) / (3600LL * kTicksPerSecond));
}
int DateTime::minute() const {
  return static_cast<int>((ticks / (60LL * kTicksPerSecond)) % 60);
}
int DateTime::second() const {
  return static_cast<int>((ticks / kTicksPerSecond) % 60);
}
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const {
  // Day 0 gives 1, Monday in kDays, where Sunday is 0.
  return static_cast<int>((ticks / kTicksPerDay + 1) % 7);
}
double DateTime::ToUnixSeconds() const {
  return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

std::string DateTime::LongDate() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d", kDays[dayOfWeek()], day(),
                kMonths[month() - 1], year());
  return buf;
}

std::string DateTime::Iso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(),
                minute(), second());
  return buf;
}

// Leaves out untouched when it returns false.
bool DateTime::ParseIso(const std::string& text, DateTime& out) {
  // Fixed-width digit fields: sscanf alone also takes blanks, signs and short fields.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  int y, mo, d, h, mi, s;
  char tail;
  // The trailing %c must find nothing, so exactly six fields may be read.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 ||
      mi < 0 || s < 0)
    return false;
  DateTime t = FromParts(y, mo, d, h, mi, s);
  // 2023-02-31 becomes 3 March, whose day is not 31.
  if (t.day() != d) return false;  // 31 February and the like
  out = t;
  return true;
}

namespace {
// Reads the same instant as local and as UTC parts and subtracts: 14:00 against 12:00 gives two
// hours. Daylight saving is included as it stands now.
int64_t SystemUtcOffsetTicks() {
  std::time_t now = std::time(nullptr);
  std::tm local{}, utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  DateTime l = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec);
  DateTime u = DateTime::FromParts(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                                   utc.tm_min, utc.tm_sec);
  return l.ticks - u.ticks;
}
}  // namespace

DateTime Clock::UtcNow() const {
  // UtcNow and Now call each other, but in opposite states of fixed_, so neither call loops.
  if (fixed_) return {Now().ticks - utcOffsetTicks_};
  auto since = std::chrono::system_clock::now().time_since_epoch();
  int64_t hundredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return {kUnixEpochTicks + hundredNs};
}

DateTime Clock::Now() const {
  if (fixed_) return start_.AddSeconds(engineTime_ - startEngineTime_);
  return {UtcNow().ticks + SystemUtcOffsetTicks()};
}

void Clock::SetLocalStart(DateTime start, double engineTimeNow) {
  // Frozen here, so a later change of the system's offset does not shift UtcNow against Now.
  utcOffsetTicks_ = SystemUtcOffsetTicks();
  fixed_ = true;
  start_ = start;
  // Both engine times start equal, so Now gives exactly start until engine time advances.
  startEngineTime_ = engineTimeNow;
  engineTime_ = engineTimeNow;
}

}  // namespace engine
