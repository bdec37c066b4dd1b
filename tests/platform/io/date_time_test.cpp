/*
 * Tests calendar arithmetic, time spans and date texts against known values. A DateTime is a count
 * of ticks of 100 ns from the start of year 1, and a TimeSpan is a difference of such counts, so
 * most checks compare ticks or dates built by the helper D. Invalid parts give an empty optional
 * or are clamped, and arithmetic stops at the ends of the range. Text output depends on a Culture,
 * either passed in or the process-wide current one.
 */
#include "platform/io/date_time.h"

#include <gtest/gtest.h>

#include "platform/io/culture.h"

namespace engine {
namespace {

// Shortens the building of expected dates. The parts must be valid, because value() throws on an
// empty optional.
DateTime D(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime::Create(y, mo, d, h, mi, s, ms).value();
}

TEST(DateTime, TicksAndPartsAgreeWithTheRuntime) {
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(D(2000, 1, 1).Ticks(), 630822816000000000LL);
    EXPECT_EQ(D(1970, 1, 1).Ticks(), 621355968000000000LL);
    // A millisecond is 10000 ticks, so the last representable tick lies 9999 after the last whole
    // millisecond.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), D(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);

    const DateTime t = D(1944, 6, 6, 5, 30, 15, 250);
    EXPECT_EQ(t.Year(), 1944);
    EXPECT_EQ(t.Month(), 6);
    EXPECT_EQ(t.Day(), 6);
    EXPECT_EQ(t.Hour(), 5);
    EXPECT_EQ(t.Minute(), 30);
    EXPECT_EQ(t.Second(), 15);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Tuesday);
    // 31 + 29 + 31 + 30 + 31 days for January to May, plus 6.
    EXPECT_EQ(t.DayOfYear(), 158);  // leap year
    EXPECT_EQ(D(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(D(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(t.Date(), D(1944, 6, 6));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan::FromParts(0, 5, 30, 15, 250));
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        int year, month, days;
    };
    // A century year is a leap year only if 400 divides it, so 1900 has 28 days in February and
    // 2000 has 29. Months outside 1 to 12 and years outside 1 to 9999 give 0 days instead of an
    // error.
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2023, 4, 30},
                          {2023, 12, 31}, {2023, 13, 0}, {2023, 0, 0},  {0, 1, 0},     {10000, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_TRUE(DateTime::IsLeapYear(1600));
    EXPECT_FALSE(DateTime::IsLeapYear(1700));
}

TEST(DateTime, InvalidDatesAreValuesNotExceptions) {
    EXPECT_FALSE(DateTime::Create(2023, 2, 29));
    EXPECT_TRUE(DateTime::Create(2024, 2, 29));
    EXPECT_FALSE(DateTime::Create(0, 1, 1));
    EXPECT_FALSE(DateTime::Create(2023, 1, 1, 24));
    EXPECT_FALSE(DateTime::Create(2023, 1, 1, 0, 60));
    EXPECT_FALSE(DateTime::Create(2023, 1, 1, 0, 0, 0, 1000));
    // Each part is limited to its own range, the day by the length of the month: 31 becomes 28,
    // hour 25 becomes 23, minute -3 becomes 0 and second 99 becomes 59.
    EXPECT_EQ(DateTime::CreateClamped(2023, 2, 31, 25, -3, 99), D(2023, 2, 28, 23, 0, 59));
    EXPECT_EQ(DateTime::CreateClamped(0, 0, 0), DateTime());
    EXPECT_FALSE(DateTime::TryFromTicks(-1));
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime());
}

TEST(DateTime, AddSecondsRoundsToTheMillisecond) {
    const DateTime t = D(2020, 1, 1);
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    // The seconds are rounded to whole milliseconds before they become ticks. 1/60 s is 16.67 ms,
    // so it counts as 17 ms or 170000 ticks, and 0.0005 s is a half that rounds up to 1 ms.
    const Case cases[] = {
        {0.0004, 0},           {0.0005, 10000},       {0.0015, 20000},      {1.0 / 60, 170000},
        {-0.0004, 0},          {-0.0006, -10000},     {86400.0, 864000000000LL},
        {1e-9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ((t.AddSeconds(c.seconds) - t).Ticks(), c.ticks) << c.seconds;
    // Sixty frames of 1/60 s land on 1.020 s, not 1.000 s: every step rounds to 17 ms.
    DateTime clock = t;
    for (int i = 0; i < 60; ++i) clock = clock.AddSeconds(1.0 / 60);
    EXPECT_EQ((clock - t).Ticks(), 60 * 170000);
    EXPECT_EQ(t.AddMinutes(1.5), D(2020, 1, 1, 0, 1, 30));
    EXPECT_EQ(t.AddHours(-1), D(2019, 12, 31, 23));
    EXPECT_EQ(t.AddDays(0.5), D(2020, 1, 1, 12));
    // AddTicks does not round, so steps finer than a millisecond must go through it.
    EXPECT_EQ(t.AddTicks(7).Ticks() - t.Ticks(), 7);
}

TEST(DateTime, ArithmeticSaturatesInsteadOfThrowing) {
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddDays(-1), DateTime());
    EXPECT_EQ(D(2020, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
    // NaN has no direction to saturate in, so the date stays as it was.
    EXPECT_EQ(D(2020, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), D(2020, 1, 1));
    // Adding months or years keeps the day where it can and otherwise takes the last day of the
    // target month.
    EXPECT_EQ(D(2024, 1, 31).AddMonths(1), D(2024, 2, 29));
    EXPECT_EQ(D(2024, 3, 15, 8).AddMonths(-14), D(2023, 1, 15, 8));
    EXPECT_EQ(D(2024, 2, 29).AddYears(1), D(2025, 2, 28));
    // Past the end of year 9999 the result is the very last tick, not the same day in an earlier
    // month.
    EXPECT_EQ(D(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
}

TEST(DateTime, SubtractionAndComparisons) {
    const DateTime a = D(2020, 3, 1);
    // 2020 is a leap year, so 29 February lies between the two: 12 hours left of the 28th plus 24
    // make 36.
    const DateTime b = D(2020, 2, 28, 12);
    const TimeSpan gap = a - b;
    EXPECT_EQ(gap.Days(), 1);
    EXPECT_EQ(gap.Hours(), 12);
    EXPECT_DOUBLE_EQ(gap.TotalHours(), 36.0);
    EXPECT_LT(b, a);
    EXPECT_EQ(b + gap, a);
    EXPECT_EQ(a - gap, b);
}

TEST(TimeSpan, PartsTotalsAndText) {
    const TimeSpan s = TimeSpan::FromSeconds(93784.5);  // 1 d 2 h 3 min 4.5 s
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 93784.5);
    EXPECT_EQ(s.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ(TimeSpan::FromSeconds(30).ToString(), "00:00:30");
    const TimeSpan n = TimeSpan::FromMinutes(-90);
    // The parts are cut toward zero and each carries the sign, so -90 minutes is -1 hour and -30
    // minutes, not -2 hours and +30.
    EXPECT_EQ(n.Hours(), -1);
    EXPECT_EQ(n.Minutes(), -30);
    EXPECT_EQ(n.ToString(), "-01:30:00");
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);  // rounded to the millisecond
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 20000);
    EXPECT_EQ(n.Duration(), TimeSpan::FromMinutes(90));
}

TEST(DateTime, CustomAndStandardFormats) {
    const DateTime t = D(1944, 6, 6, 5, 7, 9, 50);
    const DateTime evening = D(2024, 12, 24, 18, 0, 0);
    const Culture& inv = Culture::Invariant();
    const Culture de = Culture::Find("de-DE").value();
    const Culture us = Culture::Find("en-US").value();
    struct Case {
        DateTime when;
        const char* format;
        const Culture* culture;
        const char* text;
    };
    // A single letter selects a standard pattern of the culture, so "%d" is needed to ask for the
    // bare day number. "FFF" drops trailing zeros, and when no fraction is left the dot before it
    // goes too, as in "00". Quotes and backslashes mark literal text. "s" gives the same text
    // whatever the culture.
    const Case cases[] = {
        {t, "HH:mm:ss", &inv, "05:07:09"},
        {evening, "HH:mm:ss", &inv, "18:00:00"},
        {t, "HH:mm", &inv, "05:07"},
        {t, "dd.MM.yyyy", &inv, "06.06.1944"},
        {t, "yyyy-MM-dd", &inv, "1944-06-06"},
        {t, "d", &inv, "06/06/1944"},
        {t, "d", &de, "06.06.1944"},
        {t, "d", &us, "6/6/1944"},
        {t, "%d", &inv, "6"},
        {t, "MMMM", &inv, "June"},
        {t, "MMMM", &de, "Juni"},
        {t, "MMM d, yy", &inv, "Jun 6, 44"},
        {t, "dddd", &inv, "Tuesday"},
        {t, "ddd", &de, "Di"},
        {t, "D", &de, "Dienstag, 6. Juni 1944"},
        {evening, "h:mm tt", &inv, "6:00 PM"},
        {evening, "T", &us, "6:00:00 PM"},
        {t, "HH:mm:ss.fff", &inv, "05:07:09.050"},
        {t, "ss.FFF", &inv, "09.05"},
        {evening, "ss.FFF", &inv, "00"},
        {t, "yyyy'-'MM \"at\" H\\h", &inv, "1944-06 at 5h"},
        {t, "s", &de, "1944-06-06T05:07:09"},
        {t, "G", &inv, "06/06/1944 05:07:09"},
        {t, "G", &de, "06.06.1944 05:07:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.when.ToString(c.format, *c.culture), c.text) << c.format;
}

TEST(DateTime, ToStringUsesTheCurrentCulture) {
    const DateTime t = D(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(t.ToString(), "02/03/2001 04:05:06");
    Culture::SetCurrent(Culture::Find("de-DE").value());
    EXPECT_EQ(t.ToString(), "03.02.2001 04:05:06");
    EXPECT_EQ(t.ToString("d"), "03.02.2001");
    // Other tests rely on the invariant culture being current, so it has to be put back.
    Culture::SetCurrent(Culture::Invariant());
}

TEST(DateTime, NowIsPlausible) {
    const DateTime utc = DateTime::UtcNow();
    EXPECT_GE(utc.Year(), 2024);
    // Local time can be up to 14 hours from UTC; the extra hour leaves room for the time between
    // the two clock readings. Duration drops the sign for zones west of UTC.
    EXPECT_LE((DateTime::Now() - utc).Duration().TotalHours(), 15.0);
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero());
}

}  // namespace
}  // namespace engine
