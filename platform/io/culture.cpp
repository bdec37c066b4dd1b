/*
 * Formats and parses numbers by the rules of a culture, and works out the device language from
 * locale names. Formatting first turns a value into decimal Digits, then FormatDigits reads the
 * format as a letter with precision or as a custom pattern and lays the digits out with the
 * culture's signs and separators. Parsing goes the other way: ParseNumberText strips the culture's
 * symbols down to plain digit strings, from which an integer is accumulated or a neutral text is
 * built for from_chars. The current culture and the device language override are process-wide
 * values held in function-local statics.
 */
#include "platform/io/culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {
namespace {

const std::array<std::string, 12> kEnglishMonths = {"January", "February", "March",     "April",
                                                   "May",     "June",     "July",      "August",
                                                   "September", "October", "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Day tables start with Sunday, and the German ones below keep the same order, so an index means
// the same day in each culture.
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Sets only the names; the other fields keep the defaults of the Culture type. The other cultures
// start from this one, so whatever they do not assign is inherited from here.
Culture MakeInvariant() {
    Culture c;
    c.monthNames = kEnglishMonths;
    c.abbreviatedMonthNames = kEnglishMonthsShort;
    c.dayNames = kEnglishDays;
    c.abbreviatedDayNames = kEnglishDaysShort;
    return c;
}

Culture MakeEnUs() {
    Culture c = MakeInvariant();
    c.name = "en-US";
    c.shortDatePattern = "M/d/yyyy";
    c.longDatePattern = "dddd, MMMM d, yyyy";
    c.shortTimePattern = "h:mm tt";
    c.longTimePattern = "h:mm:ss tt";
    c.monthDayPattern = "MMMM d";
    c.yearMonthPattern = "MMMM yyyy";
    return c;
}

Culture MakeDeDe() {
    Culture c = MakeInvariant();
    c.name = "de-DE";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.dateSeparator = ".";
    // The German time patterns use the 24-hour HH and have no tt part, so the designators are left
    // empty.
    c.amDesignator = "";
    c.pmDesignator = "";
    c.shortDatePattern = "dd.MM.yyyy";
    c.longDatePattern = "dddd, d. MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.monthDayPattern = "d. MMMM";
    c.yearMonthPattern = "MMMM yyyy";
    c.monthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    c.abbreviatedMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                               "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    c.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    c.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    return c;
}

// Starts as the invariant culture on first use. SetCurrent assigns into this same object, so a
// reference obtained earlier from Current() shows the new culture afterwards.
Culture& CurrentCulture() {
    static Culture current = MakeInvariant();
    return current;
}

// ---- Number texts -------------------------------------------------------------------------

// A decimal number as digits and scale: value = 0.d1 d2 d3 ... x 10^scale. No trailing zeros;
// zero has no digits.
struct Digits {
    // Kept even when the value is zero or rounds to zero; Signed decides whether a sign is
    // printed.
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the first digit: 123.45 is "12345" with scale 3,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
};

void StripTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero must have one form only, or a leftover scale would make FixedText write extra integer
    // zeros.
    if (d.digits.empty()) d.scale = 0;
}

// Parses "d.ddde[+-]xx" as printed by %e or to_chars(scientific).
Digits FromScientific(const char* text, bool negative) {
    Digits d;
    d.negative = negative;
    const char* p = text;
    if (*p == '-') ++p;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    const int exponent = (*p == 'e' || *p == 'E') ? std::atoi(p + 1) : 0;
    const std::size_t firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return Digits{negative, "", 0};
    d.digits.erase(0, firstNonZero);
    // Each leading zero removed moves the first digit one place to the right, which lowers the
    // scale by one.
    d.scale = exponent + 1 - static_cast<int>(firstNonZero);
    StripTrailingZeros(d);
    return d;
}

// %e prints one digit before the point, so precision - 1 decimals give `precision` significant
// digits. At 15 digits, 0.1 + 0.2 becomes "3" with scale 0 and its binary tail is gone. signbit
// also catches negative zero, which a comparison with 0 would miss.
Digits FromDouble(double v, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    return FromScientific(buf, std::signbit(v));
}

// The fewest digits that read back as the same T. The type matters: 0.1f gives "1", while the same
// value widened to double would need many more digits.
template <class T>
Digits Shortest(T v) {
    char buf[64];
    // to_chars writes no terminator, so one byte of the buffer is held back for the one added
    // below.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
    *r.ptr = '\0';
    return FromScientific(buf, std::signbit(v));
}

Digits FromInteger(std::int64_t v) {
    Digits d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic gives the right magnitude for the lowest int64 too, whose
    // negation does not fit in a signed value.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    if (magnitude == 0) d.digits.clear();
    // The scale is the full digit count and must be taken before the zeros are stripped: 1200
    // becomes "12" with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `pos` digits (pos may be <= 0), rounding half away from zero.
void RoundAt(Digits& d, int pos) {
    // The first dropped place lies before the first digit and is therefore a zero, so nothing can
    // round up. 0.0009 at two decimals has pos -1 and becomes zero.
    if (pos < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    if (pos >= static_cast<int>(d.digits.size())) return;
    const bool up = d.digits[static_cast<std::size_t>(pos)] >= '5';
    d.digits.resize(static_cast<std::size_t>(pos));
    if (up) {
        int i = pos - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // Either each kept digit was a nine or none was kept. With pos 0, 0.005 at two decimals
        // ends here and becomes "1" with scale -1, which is 0.01.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.scale += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)] += 1;
        }
    }
    StripTrailingZeros(d);
}

char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string Group(const std::string& integerDigits, const std::string& separator) {
    std::string out;
    const std::size_t n = integerDigits.size();
    // A separator goes before a digit when the number of digits left, this one included, is a
    // multiple of three: 1234567 is split before the 2 and the 5.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integerDigits[i];
    }
    return out;
}

// Fixed notation with exactly `decimals` fractional digits (already rounded).
std::string FixedText(const Digits& d, int decimals, int minIntegerDigits, bool grouped, const Culture& c,
                      int maxDecimals = -1) {
    std::string integer;
    // Runs zero times for values below 1, so without a minimum of integer digits the text begins
    // with the decimal separator.
    for (int i = 0; i < d.scale; ++i) integer += DigitAt(d, i);
    if (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    // Grouping comes after the padding, so padded zeros are grouped too: 1 with four integer
    // digits gives 0,001 when the separator is a comma.
    std::string out = grouped ? Group(integer, c.groupSeparator) : integer;
    if (maxDecimals < 0) maxDecimals = decimals;
    std::string fraction;
    for (int i = 0; i < maxDecimals; ++i) fraction += DigitAt(d, d.scale + i);
    // With maxDecimals above `decimals`, the optional places are written first and then dropped
    // from the right while they are zero. 1.50 with one required and two possible decimals becomes
    // 1.5.
    while (static_cast<int>(fraction.size()) > decimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) out += c.decimalSeparator + fraction;
    return out;
}

// Expects the digits after rounding: -0.001 at two decimals has none left and prints without a
// sign.
std::string Signed(const Digits& d, std::string body, const Culture& c) {
    return (d.negative && !d.digits.empty()) ? c.negativeSign + body : body;
}

std::string ExponentText(int exponent, int minDigits, char letter, bool plusSign, const Culture& c) {
    std::string e(1, letter);
    if (exponent < 0) e += c.negativeSign;
    else if (plusSign) e += c.positiveSign;
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return e + digits;
}

// "G" layout: rounded to `precision` digits, fixed unless the exponent is at least `layout`
// (default: the precision) or below -5.
std::string GeneralText(Digits d, int precision, char letter, const Culture& c, int layout = -1) {
    RoundAt(d, precision);
    if (d.digits.empty()) return "0";
    // `layout` lets "R" round at one digit count but switch to an exponent at another.
    if (layout < 0) layout = precision;
    const int exponent = d.scale - 1;
    // Tested after rounding, since a carry can raise the scale. 123456 at precision 3 is "123"
    // with scale 6 and prints as 1.23E+05. At the small end, 0.0001 has scale -3 and stays fixed,
    // while 0.00001 has scale -4 and becomes 1E-05.
    if (d.scale > layout || d.scale < -3) {
        std::string out(1, d.digits[0]);
        if (d.digits.size() > 1) out += c.decimalSeparator + d.digits.substr(1);
        return Signed(d, out + ExponentText(exponent, 2, letter, true, c), c);
    }
    // Digits beyond the scale are decimals: 123.45 has 5 - 3 = 2. For 1200 the difference is
    // negative and becomes 0.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    return Signed(d, FixedText(d, decimals, 1, false, c), c);
}

std::string ScientificText(Digits d, int decimals, char letter, const Culture& c) {
    // One digit stands before the point, so decimals + 1 digits are kept: 1234.5 with two decimals
    // gives 1.23E+003.
    RoundAt(d, decimals + 1);
    std::string out(1, DigitAt(d, 0));
    if (decimals > 0) {
        out += c.decimalSeparator;
        for (int i = 1; i <= decimals; ++i) out += DigitAt(d, i);
    }
    // Zero has scale 0, which would otherwise print an exponent of -1.
    const int exponent = d.digits.empty() ? 0 : d.scale - 1;
    return Signed(d, out + ExponentText(exponent, 3, letter, true, c), c);
}

// For "#,##0.0#" the parser gives minInteger 1, minFraction 1, maxFraction 2 and grouped set.
struct CustomPattern {
    std::string prefix, suffix;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouped = false;
    bool percent = false;
    // Set once a digit placeholder or decimal point was found; otherwise the caller prints the
    // format text unchanged.
    bool valid = false;
};

CustomPattern ParseCustom(std::string_view format) {
    CustomPattern p;
    // Only the part before the first semicolon is used, for negative numbers and zero as well.
    const std::size_t section = format.find(';');
    if (section != std::string_view::npos) format = format.substr(0, section);
    bool seenPlaceholder = false;
    bool afterPoint = false;
    bool seenZeroInInteger = false;
    bool pendingComma = false;
    std::string literal;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch == '0' || ch == '#') {
            // Literal text collected up to the first placeholder is the prefix; whatever is
            // collected later ends up in the suffix.
            if (!seenPlaceholder) {
                p.prefix = literal;
                literal.clear();
            }
            seenPlaceholder = true;
            // A comma asks for grouping only if another integer placeholder follows it, so the one
            // in "0,.0" has no effect.
            if (pendingComma && !afterPoint) p.grouped = true;
            pendingComma = false;
            if (afterPoint) {
                ++p.maxFraction;
                // A required place makes the ones before it required as well: "0.#0" needs two
                // decimals.
                if (ch == '0') p.minFraction = p.maxFraction;
            } else if (ch == '0' || seenZeroInInteger) {
                seenZeroInInteger = true;
                ++p.minInteger;
            }
        } else if (ch == '.' && !afterPoint) {
            if (!seenPlaceholder) {
                p.prefix = literal;
                literal.clear();
                // A leading point counts as a placeholder, so ".00" is valid and prints 0.5 as .50
                // in the invariant culture.
                seenPlaceholder = true;
            }
            afterPoint = true;
        } else if (ch == ',' && seenPlaceholder && !afterPoint) {
            pendingComma = true;
        } else if (ch == '\'' || ch == '"') {
            const std::size_t end = format.find(ch, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            literal += format.substr(i + 1, stop - i - 1);
            i = stop;
        } else if (ch == '\\' && i + 1 < format.size()) {
            literal += format[++i];
        } else if (ch == '%') {
            p.percent = true;
            literal += '%';
        } else {
            literal += ch;
        }
    }
    p.valid = seenPlaceholder;
    if (p.valid) p.suffix = literal;
    return p;
}

std::string CustomText(Digits d, const CustomPattern& p, const Culture& c) {
    // Raising the scale by two multiplies by 100. It must happen before rounding, so that the
    // decimals refer to the percentage: 0.256 with "0.0%" becomes 25.6%.
    if (p.percent && !d.digits.empty()) d.scale += 2;
    RoundAt(d, d.scale + p.maxFraction);
    std::string body = FixedText(d, p.minFraction, p.minInteger, p.grouped, c, p.maxFraction);
    // Happens when there are no required places and nothing but zeros to show, such as 0 with "#".
    if (body.empty()) body = "0";
    return Signed(d, p.prefix + body + p.suffix, c);
}

// Splits "F3" into the letter and the precision; nullopt for a custom pattern.
struct Standard {
    char letter;
    int precision;  // -1 when absent
};
// A standard format is one ASCII letter and at most two digits, so the precision is 0 to 99. "F3"
// gives F and 3; "F" alone gives -1. Anything else, such as "0.00", goes on to ParseCustom.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    if (format.size() == 1) return Standard{letter, -1};
    if (format.size() > 3) return std::nullopt;
    int precision = 0;
    for (char ch : format.substr(1)) {
        if (ch < '0' || ch > '9') return std::nullopt;
        precision = precision * 10 + (ch - '0');
    }
    return Standard{letter, precision};
}

// `value` holds the digits already limited to the default precision, `shortest` the round-trip
// digits that "R" needs. `integer` is set only for integer input and opens the paths for D and X;
// without it those letters fall through to the general layout at the end.
std::string FormatDigits(const Digits& value, std::string_view format, const Culture& c, int defaultPrecision,
                         const Digits* shortest, std::optional<std::int64_t> integer) {
    const auto standard = ParseStandard(format);
    if (!standard) {
        const CustomPattern pattern = ParseCustom(format);
        if (pattern.valid) return CustomText(value, pattern, c);
        return std::string(format);  // a pattern without placeholders is its own text
    }
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case; ParseStandard has let
    // only letters through.
    const char upper = static_cast<char>(standard->letter & ~0x20);
    const int precision = standard->precision;
    switch (upper) {
        case 'G':
            // Integers without a precision print in full and never switch to an exponent.
            if (integer && precision <= 0) return Signed(value, FixedText(value, 0, 1, false, c), c);
            return GeneralText(value, precision > 0 ? precision : defaultPrecision,
                               standard->letter == 'g' ? 'e' : 'E', c);
        case 'R':
            if (integer) return Signed(value, FixedText(value, 0, 1, false, c), c);
            // Seventeen digits are enough for the shortest form of a double, so this rounds
            // nothing away. A default precision of 7 is how a float is recognised here, which ties
            // this line to the value passed by Format(float).
            return GeneralText(*shortest, 17, 'E', c, defaultPrecision == 7 ? 9 : 15);
        case 'F':
        case 'N': {
            const int decimals = precision >= 0 ? precision : c.numberDecimalDigits;
            Digits d = value;
            // Rounds a copy at the last printed decimal, as FixedText itself only cuts off. 1234.5
            // with "N2" keeps its digits and prints as 1,234.50 in the invariant culture.
            RoundAt(d, d.scale + decimals);
            return Signed(d, FixedText(d, decimals, 1, upper == 'N', c), c);
        }
        case 'E':
            return ScientificText(value, precision >= 0 ? precision : 6, standard->letter == 'e' ? 'e' : 'E', c);
        case 'D':
            if (integer) {
                std::string digits = FixedText(value, 0, std::max(1, precision), false, c);
                return Signed(value, digits, c);
            }
            break;
        case 'X':
            if (integer) {
                char buf[32];
                // Negative values print as 64-bit two's complement, so -1 gives sixteen Fs, and no
                // sign is added.
                std::snprintf(buf, sizeof buf, standard->letter == 'x' ? "%llx" : "%llX",
                              static_cast<unsigned long long>(*integer));
                std::string hex = buf;
                if (static_cast<int>(hex.size()) < precision) hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
                return hex;
            }
            break;
        default:
            break;
    }
    return GeneralText(value, defaultPrecision, 'E', c);
}

template <class T>
std::string FormatFloating(T value, std::string_view format, const Culture& c, int precision) {
    // These must leave first: printf writes them as words without digits, which FromScientific
    // would read as zero.
    if (std::isnan(value)) return c.nanSymbol;
    if (std::isinf(value)) return value > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
    // Digits past this precision are lost whatever the format asks for: a double 1/3 with "F20"
    // shows fifteen threes and then five zeros.
    const Digits digits = FromDouble(static_cast<double>(value), precision);
    const Digits shortest = Shortest(value);
    return FormatDigits(digits, format, c, precision, &shortest, std::nullopt);
}

// ---- Number parsing -----------------------------------------------------------------------

bool IsParseWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Folds only A to Z, so the bytes of other UTF-8 characters, an infinity sign for example, must
// match exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Digits as typed, leading and trailing zeros included, with signs and separators removed. The
// value is integerDigits.fractionDigits x 10^exponent.
struct ParsedNumber {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    long exponent = 0;
};

std::string_view TrimForStyles(std::string_view text, NumberStyles styles) {
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
        while (!text.empty() && IsParseWhite(text.front())) text.remove_prefix(1);
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
        while (!text.empty() && IsParseWhite(text.back())) text.remove_suffix(1);
    return text;
}

// Takes white space, sign, digits and exponent in that order, each only if its style is set, and
// fails unless the whole text is used up. On success at least one digit was found.
std::optional<ParsedNumber> ParseNumberText(std::string_view text, NumberStyles styles, const Culture& c) {
    ParsedNumber n;
    text = TrimForStyles(text, styles);
    // An empty symbol never matches. If it did, an empty group separator would consume nothing and
    // the digit loop would not end.
    auto startsWith = [&](std::string_view s) { return !s.empty() && text.substr(0, s.size()) == s; };
    if (HasStyle(styles, NumberStyles::AllowLeadingSign)) {
        if (startsWith(c.negativeSign)) {
            n.negative = true;
            text.remove_prefix(c.negativeSign.size());
        } else if (startsWith(c.positiveSign)) {
            text.remove_prefix(c.positiveSign.size());
        }
    }
    bool seenPoint = false;
    while (!text.empty()) {
        const char ch = text.front();
        if (ch >= '0' && ch <= '9') {
            (seenPoint ? n.fractionDigits : n.integerDigits) += ch;
            text.remove_prefix(1);
        } else if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && !seenPoint && startsWith(c.decimalSeparator)) {
            seenPoint = true;
            // After the point, group separators are no longer accepted. Before it they may stand
            // after any digit, since group sizes are not checked: "1,2,3" reads as 123 with a
            // comma separator.
            text.remove_prefix(c.decimalSeparator.size());
        } else if (HasStyle(styles, NumberStyles::AllowThousands) && !seenPoint && !n.integerDigits.empty() &&
                   startsWith(c.groupSeparator)) {
            text.remove_prefix(c.groupSeparator.size());
        } else {
            break;
        }
    }
    if (n.integerDigits.empty() && n.fractionDigits.empty()) return std::nullopt;
    if (HasStyle(styles, NumberStyles::AllowExponent) && !text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        std::string_view rest = text.substr(1);
        bool negativeExponent = false;
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            negativeExponent = rest.front() == '-';
            rest.remove_prefix(1);
        }
        // An "e" without digits after it is left in the text, and the check for leftover text then
        // rejects the input.
        if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            long e = 0;
            while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
                // Stops growing at seven digits, so a very long exponent cannot overflow, yet the
                // result is still far beyond the range of a double.
                if (e < 1000000) e = e * 10 + (rest.front() - '0');
                rest.remove_prefix(1);
            }
            n.exponent = negativeExponent ? -e : e;
            text = rest;
        }
    }
    if (!text.empty()) return std::nullopt;
    return n;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, NumberStyles styles, const Culture& c,
                                         std::int64_t min, std::int64_t max) {
    const auto n = ParseNumberText(text, styles, c);
    // Any exponent other than zero is refused, even if the value would be whole, so "1e3" fails. A
    // fraction of zeros passes: "12.00" is 12 when the style allows a decimal point.
    if (!n || n->exponent != 0) return std::nullopt;
    if (n->fractionDigits.find_first_not_of('0') != std::string::npos) return std::nullopt;
    std::uint64_t magnitude = 0;
    // The largest magnitude allowed for this sign. Adding 1 before negating avoids overflow when
    // min is the lowest int64; for int the limit is 2147483648.
    const std::uint64_t limit = n->negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    for (char ch : n->integerDigits) {
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        // Checks before multiplying, so magnitude cannot exceed the limit. With limit 2147483647
        // and magnitude 214748364, a 7 is accepted and an 8 is refused.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // Negates magnitude - 1 and then subtracts 1, so 2^63 becomes the lowest int64 without
    // overflow. Zero is handled apart because magnitude - 1 would wrap.
    if (n->negative) return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    return static_cast<std::int64_t>(magnitude);
}

template <class T>
std::optional<T> ParseFloating(std::string_view text, NumberStyles styles, const Culture& c) {
    // The named values are compared without outer white space only where the styles allow it.
    const std::string_view trimmed = TrimForStyles(text, styles);
    if (EqualsAsciiNoCase(trimmed, c.nanSymbol)) return std::numeric_limits<T>::quiet_NaN();
    if (EqualsAsciiNoCase(trimmed, c.positiveInfinitySymbol)) return std::numeric_limits<T>::infinity();
    if (EqualsAsciiNoCase(trimmed, c.negativeInfinitySymbol)) return -std::numeric_limits<T>::infinity();
    const auto n = ParseNumberText(text, styles, c);
    if (!n) return std::nullopt;
    // Builds a text from_chars can read whatever the culture: "1.234,5" in German with thousands
    // allowed becomes "1234.5e0". A plus sign is already gone, which matters because from_chars
    // does not accept one.
    std::string normal = n->negative ? "-" : "";
    normal += n->integerDigits.empty() ? "0" : n->integerDigits;
    if (!n->fractionDigits.empty()) normal += "." + n->fractionDigits;
    normal += "e" + std::to_string(n->exponent);
    T value{};
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the position of the first significant digit.
        const std::string all = n->integerDigits + n->fractionDigits;
        const std::size_t first = all.find_first_not_of('0');
        if (first == std::string::npos) return n->negative ? -T(0) : T(0);
        // The power of ten of the first significant digit, as in Digits::scale. "1e400" gives 1 -
        // 0 + 400 = 401, an overflow, and fails; "1e-400" gives -399 and becomes a zero that keeps
        // its sign.
        const long magnitude = static_cast<long>(n->integerDigits.size()) - static_cast<long>(first) + n->exponent;
        if (magnitude > 0) return std::nullopt;
        return n->negative ? -T(0) : T(0);
    }
    if (r.ec != std::errc() || r.ptr != normal.data() + normal.size()) return std::nullopt;
    return value;
}

// ---- Device language ----------------------------------------------------------------------

std::optional<SystemLanguage>& DeviceOverride() {
    static std::optional<SystemLanguage> value;
    return value;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    return out;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant = MakeInvariant();
    return invariant;
}

std::optional<Culture> Culture::Find(std::string_view name) {
    std::string key = Lower(name);
    // Accepts POSIX spelling as well, so "en_US" and "EN-us" both find en-US. An empty name yields
    // the invariant culture, an unknown one nothing.
    std::replace(key.begin(), key.end(), '_', '-');
    if (key.empty() || key == "invariant") return Invariant();
    if (key == "en-us") return MakeEnUs();
    if (key == "de-de") return MakeDeDe();
    return std::nullopt;
}

const Culture& Culture::Current() { return CurrentCulture(); }
void Culture::SetCurrent(const Culture& culture) { CurrentCulture() = culture; }

std::string Culture::Format(float value, std::string_view format) const {
    return FormatFloating(value, format, *this, 7);
}

std::string Culture::Format(double value, std::string_view format) const {
    // Fifteen significant digits are what a double holds for any decimal text, as seven roughly
    // are for the float overload above.
    return FormatFloating(value, format, *this, 15);
}

std::string Culture::Format(std::int64_t value, std::string_view format) const {
    const Digits digits = FromInteger(value);
    // The same digits serve as `shortest`, being exact already. An int64 has at most 19 digits, so
    // the default precision never rounds one.
    return FormatDigits(digits, format, *this, 19, &digits, value);
}

std::optional<int> Culture::ParseInt(std::string_view text, NumberStyles styles) const {
    // The limits passed here make the cast below lossless; a number outside int gives no value.
    const auto v = ParseInteger(text, styles, *this, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<std::int64_t> Culture::ParseInt64(std::string_view text, NumberStyles styles) const {
    return ParseInteger(text, styles, *this, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max());
}

std::optional<float> Culture::ParseFloat(std::string_view text, NumberStyles styles) const {
    return ParseFloating<float>(text, styles, *this);
}

std::optional<double> Culture::ParseDouble(std::string_view text, NumberStyles styles) const {
    return ParseFloating<double>(text, styles, *this);
}

SystemLanguage Culture::DeviceLanguage() {
    if (DeviceOverride()) return *DeviceOverride();
    // This is the POSIX order of precedence for messages. The first variable that is not empty
    // decides, even if its locale turns out to be Unknown, as with "C".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void Culture::SetDeviceLanguage(std::optional<SystemLanguage> language) { DeviceOverride() = language; }

SystemLanguage Culture::LanguageFromLocale(std::string_view locale) {
    // Drop ".codeset" and "@modifier", then split language, script and region.
    const std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::vector<std::string> parts;
    std::string current;
    for (char ch : locale) {
        if (ch == '_' || ch == '-') {
            parts.push_back(Lower(current));
            current.clear();
        } else {
            current += ch;
        }
    }
    // The last part has no separator after it. Adding it here also guarantees that parts[0] exists
    // for an empty locale.
    parts.push_back(Lower(current));
    const std::string& language = parts[0];
    if (language == "zh") {
        // The first script or region that is recognised wins. As the script comes before the
        // region, "zh_Hant_CN" is Traditional.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    static const std::pair<const char*, SystemLanguage> kCodes[] = {
        {"en", SystemLanguage::English},    {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"pl", SystemLanguage::Polish},
        {"uk", SystemLanguage::Ukrainian},  {"cs", SystemLanguage::Czech},
        {"nl", SystemLanguage::Dutch},      {"sv", SystemLanguage::Swedish},
        {"fi", SystemLanguage::Finnish},    {"da", SystemLanguage::Danish},
        {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},  {"hu", SystemLanguage::Hungarian},
        {"tr", SystemLanguage::Turkish},    {"el", SystemLanguage::Greek},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    };
    // Only the language part is compared, so "pt_BR" and "pt_PT" are both Portuguese.
    for (const auto& [code, value] : kCodes)
        if (language == code) return value;
    return SystemLanguage::Unknown;
}

std::string_view Culture::LanguageName(SystemLanguage language) {
    // Without a default case, compilers can warn when a new language is missing here; the return
    // after the switch covers values outside the enumeration.
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::German: return "German";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Czech: return "Czech";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Swedish: return "Swedish";
        case SystemLanguage::Finnish: return "Finnish";
        case SystemLanguage::Danish: return "Danish";
        case SystemLanguage::Norwegian: return "Norwegian";
        case SystemLanguage::Hungarian: return "Hungarian";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Greek: return "Greek";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    }
    return "Unknown";
}

}  // namespace engine
