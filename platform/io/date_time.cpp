/*
 * Turns calendar dates into 100 ns tick counts and back, does saturating arithmetic on dates and
 * spans, and writes both as text. Create checks the parts and DateToTicks counts them; the getters
 * and AddMonths run the reverse, GetDateParts, on the stored ticks. Floating-point amounts pass
 * through RoundedMillis before they become ticks, and AddTicks clamps the sum into the date range.
 * Date formatting first expands a one-letter format with StandardPattern, then FormatCustom walks
 * the pattern. Now and UtcNow share one test override, which is checked before the system clock.
 */
#include "platform/io/date_time.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/io/culture.h"

namespace engine {
namespace {

// One millisecond past the whole range, so adding it to the earliest date still reaches MaxValue.
// Multiplied by TicksPerMillisecond it stays well inside int64, so the Add methods can multiply
// without an overflow check.
constexpr std::int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;
// Ticks at 1970-01-01: 719,162 days times TicksPerDay, the same value DateToTicks(1970, 1, 1)
// gives.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Entry m holds the days before month m + 1, so month m starts at entry m - 1 and its length is
// entry m minus entry m - 1. The 13th entry, the year length, makes that work for December and
// ends the month search in GetDateParts.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<std::int64_t>::max()
                                                         : std::numeric_limits<std::int64_t>::min();
    return out;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return out;
}

// The runtime's rounding of a floating amount to whole milliseconds (halves away from zero),
// clamped to `limit` milliseconds either way; NaN gives 0.
std::int64_t RoundedMillis(double value, double scale, std::int64_t limit) {
    // NaN has to be caught here, because it would fail both limit comparisons below and reach the
    // integer cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // The cast below truncates toward zero, so half a unit is added in the direction of the sign:
    // 2.5 becomes 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // The limits are applied while the value is still a double, since casting a double outside the
    // int64 range is undefined. Infinities end here too.
    if (millis >= static_cast<double>(limit)) return limit;
    if (millis <= -static_cast<double>(limit)) return -limit;
    return static_cast<std::int64_t>(millis);
}

TimeSpan Interval(double value, double scale) {
    // The largest millisecond count whose tick value still fits in int64, so the product in the
    // next statement cannot overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond;
    return TimeSpan(RoundedMillis(value, scale, limit) * TimeSpan::TicksPerMillisecond);
}

// Needs a month in 1..12, because it indexes the table unchecked. Create and AddMonths ensure that
// before they call.
std::int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const std::int64_t y = year - 1;
    // Whole days since 0001-01-01: 365 for each full year before this one, plus their leap days,
    // plus the days before the month and the day itself. For 1970-01-01, y is 1969 and n = 718,685
    // + 492 - 19 + 4 + 0 + 1 - 1 = 719,162.
    const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks of 146097, 36524, 1461 and 365 days, leaving n as the
// zero-based day of the year. Expects ticks in 0..MaxTicks.
DateParts GetDateParts(std::int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    const int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // A 400-year block is one day longer than four 100-year blocks. On its last day, n = 146096,
    // the division gives 4, and that day still belongs to the fourth century.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same correction for the last day of a leap year: n = 1460 divides to 4 but lies in the
    // fourth year of the block.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a 4-year block is a leap year, except in the last block of a century (y4
    // is 24), where it counts only in the fourth century: 2000 is leap, 1900 is not.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never lands past the right month and the loop
    // only has to move forward. In a leap year n = 59 starts at m = 2, stays there because 59 <
    // 60, and gives day 59 - 31 + 1 = 29.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    parts.month = m;
    parts.day = n - days[m - 1] + 1;
    return parts;
}

// tm counts years from 1900 and months from 0. A leap second, reported as 60, is folded into 59
// because Create would reject it; a time Create still refuses becomes MinValue.
DateTime FromTm(const std::tm& tm, long nanoseconds) {
    const auto date = DateTime::Create(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                       std::min(tm.tm_sec, 59));
    if (!date) return DateTime();
    return date->AddTicks(nanoseconds / 100);
}

// ---- Formatting ---------------------------------------------------------------------------

std::string Padded(long long value, int digits) {
    // Zeros are filled in before the sign is put back, so -5 with two digits becomes "-05". A
    // number longer than the width is kept whole.
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Sets invariantNames for the fixed-layout formats, so the caller takes day and month names from
// the invariant culture. Those patterns quote their punctuation, because a bare ':' would turn
// into the culture's separator and the M of GMT into a month number. Unknown letters act like "G".
std::string StandardPattern(char letter, const Culture& c, bool& invariantNames) {
    invariantNames = false;
    switch (letter) {
        case 'd': return c.shortDatePattern;
        case 'D': return c.longDatePattern;
        case 'f': return c.longDatePattern + " " + c.shortTimePattern;
        case 'F':
        case 'U': return c.longDatePattern + " " + c.longTimePattern;
        case 'g': return c.shortDatePattern + " " + c.shortTimePattern;
        case 'G': return c.shortDatePattern + " " + c.longTimePattern;
        case 'm':
        case 'M': return c.monthDayPattern;
        case 'o':
        case 'O': invariantNames = true; return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        case 'r':
        case 'R': invariantNames = true; return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': invariantNames = true; return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return c.shortTimePattern;
        case 'T': return c.longTimePattern;
        case 'u': invariantNames = true; return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return c.yearMonthPattern;
        default: return c.shortDatePattern + " " + c.longTimePattern;
    }
}

// Handles one run of equal characters per pass. Each case writes its text and leaves in n how many
// pattern characters it used; n must be at least 1 or the loop would not advance.
std::string FormatCustom(const DateTime& t, std::string_view format, const Culture& c) {
    std::string out;
    // Ticks within the current second, 0..9,999,999, which is exactly seven decimal digits.
    const std::int64_t fraction = t.Ticks() % TimeSpan::TicksPerSecond;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        int n = RepeatCount(format, i);
        switch (ch) {
            case 'd':
                // One or two letters give the number, three the short name and four or more the
                // full name. The month case follows the same scheme.
                if (n <= 2) out += Padded(t.Day(), n);
                else out += (n == 3 ? c.abbreviatedDayNames : c.dayNames)[static_cast<int>(t.DayOfWeek())];
                break;
            case 'M':
                if (n <= 2) out += Padded(t.Month(), n);
                else out += (n == 3 ? c.abbreviatedMonthNames : c.monthNames)[static_cast<std::size_t>(t.Month() - 1)];
                break;
            case 'y':
                // One or two letters keep the last two digits of the year: 2007 gives "7" for "y"
                // and "07" for "yy".
                if (n <= 2) out += Padded(t.Year() % 100, n);
                else out += Padded(t.Year(), n);
                break;
            case 'h': {
                // On the 12-hour clock hours 0 and 12 both leave remainder 0 and are shown as 12;
                // 13 is shown as 1.
                const int h = t.Hour() % 12;
                out += Padded(h == 0 ? 12 : h, std::min(n, 2));
                break;
            }
            case 'H': out += Padded(t.Hour(), std::min(n, 2)); break;
            case 'm': out += Padded(t.Minute(), std::min(n, 2)); break;
            case 's': out += Padded(t.Second(), std::min(n, 2)); break;
            case 'f':
            case 'F': {
                const int digits = std::min(n, 7);
                std::int64_t value = fraction;
                // Extra digits are cut, not rounded: with 1,234,567 ticks "fff" divides four times
                // and writes "123". Padding keeps leading zeros, so 50,000 ticks give "005".
                for (int k = digits; k < 7; ++k) value /= 10;
                std::string text = Padded(value, digits);
                if (ch == 'F') {
                    while (!text.empty() && text.back() == '0') text.pop_back();
                    // An empty fraction also drops the decimal point written just before it.
                    if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += text;
                break;
            }
            case 't': {
                const std::string& designator = t.Hour() < 12 ? c.amDesignator : c.pmDesignator;
                // A single 't' writes just the first character of the designator, and an empty
                // designator writes nothing.
                out += n == 1 ? designator.substr(0, designator.empty() ? 0 : 1) : designator;
                break;
            }
            // Sets n back to 1 so that a doubled separator is written twice; the run length counts
            // only for letter specifiers.
            case ':': out += c.timeSeparator; n = 1; break;
            case '/': out += c.dateSeparator; n = 1; break;
            case '\'':
            case '"': {
                const std::size_t end = format.find(ch, i + 1);
                // Without a closing quote the literal runs to the end of the pattern. The count
                // below covers both quotes and is capped at the pattern's end.
                const std::size_t stop = end == std::string_view::npos ? format.size() : end;
                out += format.substr(i + 1, stop - i - 1);
                n = static_cast<int>(std::min(format.size(), stop + 1) - i);
                break;
            }
            case '\\':
                // The escaped character is copied as it stands and both characters are skipped. A
                // backslash at the very end writes nothing and advances by one.
                if (i + 1 < format.size()) out += format[i + 1];
                n = static_cast<int>(std::min<std::size_t>(2, format.size() - i));
                break;
            case '%':
                // "%d" formats the one specifier that follows.
                n = 1;
                break;
            default:
                out += ch;
                n = 1;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

// ---- TimeSpan -----------------------------------------------------------------------------

TimeSpan TimeSpan::FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                             std::int64_t milliseconds) {
    // Parts may exceed their usual range or differ in sign, so 90 minutes become 01:30:00.
    // Saturation happens step by step: once a sum hits a limit, later parts are added to that
    // limit.
    std::int64_t t = SaturatingMul(days, TicksPerDay);
    t = SaturatingAdd(t, SaturatingMul(hours, TicksPerHour));
    t = SaturatingAdd(t, SaturatingMul(minutes, TicksPerMinute));
    t = SaturatingAdd(t, SaturatingMul(seconds, TicksPerSecond));
    t = SaturatingAdd(t, SaturatingMul(milliseconds, TicksPerMillisecond));
    return TimeSpan(t);
}

// The second argument is the number of milliseconds in one unit; FromMinutes(0.5) gives 30,000 ms.
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000); }
TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000); }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(ticks_, o.ticks_)); }
TimeSpan TimeSpan::operator-(TimeSpan o) const {
    // The smallest int64 has no positive counterpart, so it cannot be negated for the addition
    // below. Subtracting it from a negative count fits (-1 gives exactly the maximum); from zero
    // or more it saturates.
    if (o.ticks_ == std::numeric_limits<std::int64_t>::min())
        return TimeSpan(ticks_ >= 0 ? std::numeric_limits<std::int64_t>::max() : ticks_ - o.ticks_);
    return TimeSpan(SaturatingAdd(ticks_, -o.ticks_));
}
TimeSpan TimeSpan::operator-() const {
    return TimeSpan(ticks_ == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -ticks_);
}
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

std::string TimeSpan::ToString() const {
    const bool negative = ticks_ < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64, where
    // signed negation would overflow.
    const std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t days = t / TicksPerDay;
    const std::uint64_t rest = t % TicksPerDay;
    std::string out = negative ? "-" : "";
    if (days) {
        out += std::to_string(days);
        out += '.';
    }
    out += Padded(static_cast<long long>(rest / TicksPerHour), 2) + ":" +
           Padded(static_cast<long long>((rest / TicksPerMinute) % 60), 2) + ":" +
           Padded(static_cast<long long>((rest / TicksPerSecond) % 60), 2);
    if (rest % TicksPerSecond) {
        out += '.';
        out += Padded(static_cast<long long>(rest % TicksPerSecond), 7);
    }
    return out;
}

// ---- DateTime -----------------------------------------------------------------------------

DateTime DateTime::FromTicks(std::int64_t ticks) { return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks)); }

// The private constructor stores ticks unchecked, so code that uses it directly must keep them in
// 0..MaxTicks, as this test does.
std::optional<DateTime> DateTime::TryFromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks);
}

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // DaysInMonth depends on year and month, so those are checked first.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    const std::int64_t time = hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                              second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(DateToTicks(year, month, day) + time);
}

DateTime DateTime::CreateClamped(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Year and month are clamped before the day, whose upper bound depends on them: 2023, 2, 31
    // becomes February 28. With every part in range, Create cannot return an empty optional, so
    // dereferencing it is valid.
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    return *Create(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59),
                   std::clamp(millisecond, 0, 999));
}

namespace {
// The value Now and UtcNow return while a test holds the clock.
std::optional<DateTime>& NowOverride() {
    static std::optional<DateTime> now;
    return now;
}
}  // namespace

void DateTime::SetNowForTesting(std::optional<DateTime> now) { NowOverride() = now; }

DateTime DateTime::Now() {
    // The override is returned unchanged here and in UtcNow, so while it is set local time and UTC
    // are the same value.
    if (NowOverride()) return *NowOverride();
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // tm holds whole seconds, so the nanoseconds are passed alongside and become 100 ns ticks.
    return FromTm(tm, ts.tv_nsec);
}

DateTime DateTime::UtcNow() {
    if (NowOverride()) return *NowOverride();
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    const std::int64_t ticks = kUnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
                               ts.tv_nsec / 100;
    return FromTicks(ticks);
}

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

int DateTime::Year() const { return GetDateParts(ticks_).year; }
int DateTime::Month() const { return GetDateParts(ticks_).month; }
int DateTime::Day() const { return GetDateParts(ticks_).day; }
int DateTime::DayOfYear() const { return GetDateParts(ticks_).dayOfYear; }
engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday, hence the + 1 with Sunday as 0. For 1970-01-01, 719,163 % 7
    // is 4, Thursday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

// The sum saturates at the int64 range first, then FromTicks clamps it to the date range, so a
// huge amount ends at MinValue or MaxValue instead of wrapping.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return FromTicks(SaturatingAdd(ticks_, ticks)); }
DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMillis(value, 1, kMaxMillis) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMillis(value, 1000, kMaxMillis) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMillis(value, 60'000, kMaxMillis) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMillis(value, 3'600'000, kMaxMillis) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedMillis(value, 86'400'000, kMaxMillis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    const DateParts p = GetDateParts(ticks_);
    // Months are numbered from year 0 in 64 bits, so a large argument cannot overflow. 2024-01-31
    // plus one month gives 24,289, which splits into year 2024 and month 2, and the day drops from
    // 31 to 29.
    const long long index = static_cast<long long>(p.year) * 12 + (p.month - 1) + months;
    // Indexes below 12 fall before year 1. At either limit the original time of day is not carried
    // over.
    if (index < 12) return MinValue();
    if (index >= 10000LL * 12) return MaxValue();
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(p.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay);
}

std::string DateTime::ToString() const { return ToString("G", Culture::Current()); }
std::string DateTime::ToString(std::string_view format) const { return ToString(format, Culture::Current()); }

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    if (format.empty()) format = "G";
    // A single character is always read as a standard format. To use one specifier as a custom
    // pattern, write it with '%', as in "%d".
    if (format.size() == 1) {
        bool invariantNames = false;
        const std::string pattern = StandardPattern(format[0], culture, invariantNames);
        return FormatCustom(*this, pattern, invariantNames ? Culture::Invariant() : culture);
    }
    return FormatCustom(*this, format, culture);
}

}  // namespace engine
