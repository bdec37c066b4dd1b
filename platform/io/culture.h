// Culture-dependent number texts and the device language.
//
// A Culture holds the separators, names and patterns that numbers and dates are written and read
// with. One culture is "current" (the invariant culture until set); the game writes numbers with
// Culture::Current().Format(x) and reads typed or stored numbers with ParseInt / ParseFloat.
// Known cultures: "" (invariant: decimal point, ',' groups), "en-US", "de-DE" (decimal comma,
// '.' groups).
//
// Number texts follow the scripting runtime the game was written for:
//   Format(float)  : "G" with 7 significant digits (1/3f -> "0.3333333", 1e8f -> "1E+08"),
//   Format(double) : "G" with 15 significant digits, integers in plain decimal;
//   format texts   : "G[n]", "R" (shortest text that reads back to the same value), "F[n]",
//                    "N[n]" (grouped), "E[n]", "D[n]" and "X[n]" (integers), and custom patterns
//                    of '0', '#', '.', ',' with literal prefix and suffix ("0.0", "#,##0.00 m").
//                    Halves round away from zero; a value that rounds to zero shows no sign.
//   NaN and infinities: "NaN", "Infinity", "-Infinity".
// Parsing accepts what the runtime's Parse accepts for the given NumberStyles; ParseFloat's
// default (Float | AllowThousands) takes leading and trailing white space, a leading sign, group
// separators in the integer part, the decimal separator and an exponent. A float text that
// overflows single precision does not parse; one that underflows reads as zero.
//
// The device language comes from the process locale (LC_ALL, then LC_MESSAGES, then LANG) and can
// be set for tests with SetDeviceLanguage.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Flags of what a number text may contain when parsed.
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowDecimalPoint = 0x20,
    AllowThousands = 0x40,
    AllowExponent = 0x80,
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    FloatWithThousands = Float | AllowThousands,
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles set, NumberStyles flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// The device languages the game distinguishes, named as the engine names them.
enum class SystemLanguage {
    Unknown,
    English,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Polish,
    Ukrainian,
    Czech,
    Dutch,
    Swedish,
    Finnish,
    Danish,
    Norwegian,
    Hungarian,
    Turkish,
    Greek,
    Japanese,
    Korean,
    Chinese,             // Chinese with no script or region that tells which
    ChineseSimplified,   // zh_CN, zh_SG, zh_Hans
    ChineseTraditional,  // zh_TW, zh_HK, zh_MO, zh_Hant
};

class Culture {
public:
    std::string name;  // "" for the invariant culture
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    int numberDecimalDigits = 2;  // default precision of "F" and "N"

    // Date and time texts (used by DateTime::ToString).
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string shortDatePattern = "MM/dd/yyyy";          // "d"
    std::string longDatePattern = "dddd, dd MMMM yyyy";   // "D"
    std::string shortTimePattern = "HH:mm";               // "t"
    std::string longTimePattern = "HH:mm:ss";             // "T"
    std::string monthDayPattern = "MMMM dd";              // "M"
    std::string yearMonthPattern = "yyyy MMMM";           // "Y"
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;

    static const Culture& Invariant();
    // A known culture by name ("" or "invariant", "en-US", "de-DE"; '_' accepted for '-').
    static std::optional<Culture> Find(std::string_view name);

    // The culture number and date texts use unless one is given.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);

    // Number to text (see the header comment for the format texts). An unknown or unsuitable
    // format (e.g. "D" for a float) falls back to "G".
    std::string Format(float value, std::string_view format = {}) const;
    std::string Format(double value, std::string_view format = {}) const;
    std::string Format(std::int64_t value, std::string_view format = {}) const;
    std::string Format(int value, std::string_view format = {}) const {
        return Format(static_cast<std::int64_t>(value), format);
    }

    // Text to number; nullopt when the text is not a number of that kind or is out of range.
    std::optional<int> ParseInt(std::string_view text, NumberStyles styles = NumberStyles::Integer) const;
    std::optional<std::int64_t> ParseInt64(std::string_view text,
                                           NumberStyles styles = NumberStyles::Integer) const;
    std::optional<float> ParseFloat(std::string_view text,
                                    NumberStyles styles = NumberStyles::FloatWithThousands) const;
    std::optional<double> ParseDouble(std::string_view text,
                                      NumberStyles styles = NumberStyles::FloatWithThousands) const;

    // The device language: the value set for tests, else read from the process locale.
    static SystemLanguage DeviceLanguage();
    // Fixes the device language (nullopt goes back to reading the locale).
    static void SetDeviceLanguage(std::optional<SystemLanguage> language);
    // The language of a POSIX or BCP 47 locale text ("de_DE.UTF-8", "zh-Hant-TW", "zh_SG");
    // "C", "POSIX", empty or unknown texts give Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // The language's name as the engine spells it ("ChineseSimplified").
    static std::string_view LanguageName(SystemLanguage language);
};

}  // namespace engine
