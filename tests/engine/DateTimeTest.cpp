/*
 * Checks the calendar arithmetic, texts and strict ISO parsing of DateTime, and a Clock started at
 * a fixed local time. A table of dates goes from parts to ticks, out to both texts and back
 * through the parser, which must arrive at the same ticks. Further tests tie ticks to Unix seconds
 * and make sure that rejected text changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using namespace engine;

namespace {

struct DateCase {
  int y, mo, d, h, mi, s;
  int dayOfWeek;  // 0 = Sunday
  const char* longDate;
  const char* iso;
};

// The dates sit where calendar rules change: a leap day, the last second of a year, year 1, and 1
// March 2100, which follows 28 February because 2100 is not a leap year.
const DateCase kDates[] = {
    {2026, 12, 23, 5, 58, 0, 3, "Wednesday, 23 December 2026", "2026-12-23T05:58:00"},
    {2025, 12, 31, 23, 59, 59, 3, "Wednesday, 31 December 2025", "2025-12-31T23:59:59"},
    {2024, 2, 29, 12, 0, 0, 4, "Thursday, 29 February 2024", "2024-02-29T12:00:00"},
    {2000, 1, 1, 0, 0, 0, 6, "Saturday, 01 January 2000", "2000-01-01T00:00:00"},
    {1970, 1, 1, 0, 0, 0, 4, "Thursday, 01 January 1970", "1970-01-01T00:00:00"},
    {1, 1, 1, 0, 0, 0, 1, "Monday, 01 January 0001", "0001-01-01T00:00:00"},
    {2100, 3, 1, 7, 8, 9, 1, "Monday, 01 March 2100", "2100-03-01T07:08:09"},
};

TEST(DateTimeTest, PartsRoundTripWithDayOfWeekAndTexts) {
  for (const auto& c : kDates) {
    SCOPED_TRACE(c.iso);
    DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.mo);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.hour(), c.h);
    EXPECT_EQ(t.minute(), c.mi);
    EXPECT_EQ(t.second(), c.s);
    EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(t.LongDate(), c.longDate);
    EXPECT_EQ(t.Iso(), c.iso);
    DateTime parsed;
    ASSERT_TRUE(DateTime::ParseIso(c.iso, parsed));
    EXPECT_EQ(parsed.ticks, t.ticks);
  }
}

TEST(DateTimeTest, UnixSecondsMeetTheCalendar) {
  DateTime epoch = DateTime::FromParts(1970, 1, 1);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ticks, epoch.ticks);
  DateTime t = DateTime::FromUnixSeconds(1798005480);  // 2026-12-23T05:58:00Z
  EXPECT_EQ(t.Iso(), "2026-12-23T05:58:00");
  EXPECT_DOUBLE_EQ(t.ToUnixSeconds(), 1798005480);
  // 19 hours after 05:58 is 24:58, which must carry into the next day as 00:58.
  EXPECT_EQ(t.AddSeconds(3600 * 19).Iso(), "2026-12-24T00:58:00");
}

TEST(DateTimeTest, ParseIsoRejectsAnythingButTheExactForm) {
  // Three kinds of bad text: wrong length or separators, signs or letters where digits belong, and
  // well-formed values out of range. 29 February fails here because 2026 is not a leap year.
  const char* bad[] = {
      "",
      "2026-12-23",
      "2026-12-23 05:58:00",
      "2026-12-23T05:58:00Z",
      "2026-12-23T05:58:00 ",
      " 2026-12-23T05:58:00",
      "2026-12-23T5:58:00",
      "2026-1-23T05:58:00",
      "2026-12-3T05:58:00",
      "2026-12-23T05:58:0",
      "+026-12-23T05:58:00",
      "2026-+2-23T05:58:00",
      "2026-12-23T-5:58:00",
      "2026-13-01T00:00:00",
      "2026-00-01T00:00:00",
      "2026-02-29T00:00:00",
      "2026-04-31T00:00:00",
      "2026-12-32T00:00:00",
      "2026-12-23T24:00:00",
      "2026-12-23T23:60:00",
      "2026-12-23T23:59:60",
      "0000-01-01T00:00:00",
      "abcd-ef-ghTij:kl:mn",
  };
  for (const char* text : bad) {
    // A recognisable tick count, so a parser that writes fields before it has checked them all is
    // caught.
    DateTime out{42};
    EXPECT_FALSE(DateTime::ParseIso(text, out)) << '"' << text << '"';
    EXPECT_EQ(out.ticks, 42) << "left untouched on failure";
  }
}

TEST(ClockTest, AFixedLocalStartAdvancesWithEngineTime) {
  Clock clock;
  // The second argument is the engine time at which the given date holds.
  clock.SetLocalStart(DateTime::FromParts(2026, 12, 31, 23, 59, 30), 10);
  EXPECT_TRUE(clock.fixed());
  EXPECT_EQ(clock.Now().Iso(), "2026-12-31T23:59:30");
  clock.SetEngineTime(40.5);
  // 40.5 - 10 = 30.5 seconds have passed, which crosses midnight and the year; the text drops the
  // half second.
  EXPECT_EQ(clock.Now().Iso(), "2027-01-01T00:00:00");
}

}  // namespace
