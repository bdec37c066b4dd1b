// Calendar dates and durations with the scripting runtime's semantics, used for the mission clock,
// save records and time stamps.
//
// DateTime counts 100 ns ticks from 0001-01-01 00:00:00 (proleptic Gregorian calendar) up to
// 9999-12-31 23:59:59.9999999; TimeSpan is a signed count of ticks. As in that runtime, adding a
// floating-point amount (AddSeconds, AddMinutes, ..., TimeSpan::FromSeconds, ...) first rounds it
// to the nearest millisecond, halves away from zero. Where that runtime would throw (a date out of
// range, a bad day of month) these types never do: factories return std::optional, arithmetic
// saturates at MinValue / MaxValue, and NaN amounts add nothing.
//
// ToString(format) takes the runtime's custom patterns ("HH:mm:ss", "dd.MM.yyyy", "yyyy-MM-dd",
// "MMMM d", "hh:mm tt", "ddd", quoted literals, '\\' escapes, "f".."fffffff", "F"...) and its
// one-letter standard patterns ("d", "D", "t", "T", "g", "G", "M", "Y", "s", "o", "u", "r"),
// where ':' and '/' stand for the culture's time and date separators.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture;

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Saturating at the int64 range.
    static TimeSpan FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                              std::int64_t seconds, std::int64_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the millisecond (see the header comment); saturating.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components, truncated toward zero, carrying the span's sign.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan operator+(TimeSpan o) const;  // saturating
    TimeSpan operator-(TimeSpan o) const;  // saturating
    TimeSpan operator-() const;            // saturating
    TimeSpan Duration() const;             // absolute value, saturating
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000", "00:00:30".
    std::string ToString() const;

private:
    std::int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // Ticks outside 0..MaxTicks are clamped.
    static DateTime FromTicks(std::int64_t ticks);
    static std::optional<DateTime> TryFromTicks(std::int64_t ticks);

    // A date and time; nullopt when any part is out of range (year 1..9999, month 1..12, day
    // 1..DaysInMonth, hour 0..23, minute and second 0..59, millisecond 0..999).
    static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0, int millisecond = 0);
    // The same with every part clamped into its range (the day after the month is clamped).
    static DateTime CreateClamped(int year, int month, int day, int hour = 0, int minute = 0,
                                  int second = 0, int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    static DateTime Now();     // local wall-clock time
    static DateTime UtcNow();  // UTC
    // Makes Now and UtcNow return this value until reset with none (tests of time stamps).
    static void SetNowForTesting(std::optional<DateTime> now);
    static DateTime Today();   // local date at midnight

    static bool IsLeapYear(int year);
    // 28..31; 0 when the year is outside 1..9999 or the month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1..366
    DateTime Date() const;  // midnight of the same day
    TimeSpan TimeOfDay() const;

    // Saturating at MinValue / MaxValue; the double forms round to the millisecond first.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar months / years; the day is clamped to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "G" in the current culture (invariant: "MM/dd/yyyy HH:mm:ss").
    std::string ToString() const;
    // A custom or standard pattern (see the header comment), current culture or the given one.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const Culture& culture) const;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace engine
