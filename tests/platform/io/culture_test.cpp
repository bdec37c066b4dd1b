/*
 * Compares number formatting, number parsing and locale detection with fixed texts, for the
 * invariant culture and for German. A Culture is looked up by name or taken as the invariant one,
 * and its Format and Parse methods must agree with each other when values go out as text and come
 * back. The current culture and the device language override are process-wide state, so tests that
 * change them set them back before they end.
 */
#include "platform/io/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace engine {
namespace {

// Looks German up once and keeps it for the whole run, so the reference and pointers taken from it
// stay valid.
const Culture& De() {
    static const Culture de = Culture::Find("de-DE").value();
    return de;
}

TEST(Culture, FloatTextsFollowTheRuntime) {
    const Culture& inv = Culture::Invariant();
    struct Case {
        float value;
        const char* format;
        const char* invariant;
        const char* german;
    };
    // Without a format, or with a fixed one, a float is first cut to seven significant digits, and
    // halves then round away from zero. 1234567.5f therefore becomes 1234568 before "N1" adds its
    // decimal, giving 1,234,568.0 rather than 1,234,567.5. "R" keeps as many digits as are needed
    // to read the same float back. A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {0.1f, "", "0.1", "0,1"},
        {2.5f, "", "2.5", "2,5"},
        {-2.9f, "", "-2.9", "-2,9"},
        {1.0f / 3.0f, "", "0.3333333", "0,3333333"},
        {100.0f, "", "100", "100"},
        {1e8f, "", "1E+08", "1E+08"},
        {1234567.0f, "", "1234567", "1234567"},
        {0.0001f, "", "0.0001", "0,0001"},
        {0.00001f, "", "1E-05", "1E-05"},
        {-0.0f, "", "0", "0"},
        {1.0f / 3.0f, "R", "0.33333334", "0,33333334"},
        {16777216.0f, "R", "16777216", "16777216"},
        {2.5f, "F0", "3", "3"},
        {-2.5f, "F0", "-3", "-3"},
        {1.005f, "F2", "1.01", "1,01"},  // the runtime rounds its 7-digit text, not the binary value
        {-0.001f, "F2", "0.00", "0,00"},
        {3.14159f, "F", "3.14", "3,14"},
        {1234567.5f, "N1", "1,234,568.0", "1.234.568,0"},
        {-9876.5f, "N0", "-9,877", "-9.877"},
        {1234.5f, "E2", "1.23E+003", "1,23E+003"},
        {0.5f, "0.00", "0.50", "0,50"},
        {7.0f, "00", "07", "07"},
        {1234.567f, "#,##0.0 m", "1,234.6 m", "1.234,6 m"},
        {0.25f, "0.#", "0.3", "0,3"},
        {0.256f, "0%", "26%", "26%"},
        {12.0f, "G3", "12", "12"},
        {12345.0f, "G3", "1.23E+04", "1,23E+04"},
        {std::nanf(""), "", "NaN", "NaN"},
        {INFINITY, "", "Infinity", "Infinity"},
        {-INFINITY, "F2", "-Infinity", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inv.Format(c.value, c.format), c.invariant) << c.value << " " << c.format;
        EXPECT_EQ(De().Format(c.value, c.format), c.german) << c.value << " " << c.format;
    }
}

TEST(Culture, IntegerAndDoubleTexts) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(inv.Format(0), "0");
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would pass a wider type and choose another overload.
    EXPECT_EQ(inv.Format(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(inv.Format(std::int64_t{9223372036854775807}), "9223372036854775807");
    EXPECT_EQ(inv.Format(3, "D2"), "03");
    EXPECT_EQ(inv.Format(-7, "D3"), "-007");
    EXPECT_EQ(inv.Format(12, "D1"), "12");
    EXPECT_EQ(De().Format(1234567, "N0"), "1.234.567");
    EXPECT_EQ(inv.Format(255, "X4"), "00FF");
    EXPECT_EQ(inv.Format(1000000), "1000000");
    // Doubles show 15 significant digits by default, which hides the binary error in the sum; "R"
    // on the next line brings it out.
    EXPECT_EQ(inv.Format(0.1 + 0.2), "0.3");
    EXPECT_EQ(inv.Format(0.1 + 0.2, "R"), "0.30000000000000004");
    // 1e15 needs 16 digits and so switches to an exponent, while the 15-digit number below is
    // still written in full.
    EXPECT_EQ(inv.Format(1e15), "1E+15");
    EXPECT_EQ(inv.Format(123456789012345.0), "123456789012345");
    EXPECT_EQ(inv.Format(2.5f, "D2"), "2.5");  // "D" does not apply to floats: plain text instead
}

TEST(Culture, ParsingAcceptsWhatTheRuntimeAccepts) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(inv.ParseInt("42"), 42);
    EXPECT_EQ(inv.ParseInt("  -17 \t"), -17);
    EXPECT_EQ(inv.ParseInt("+5"), 5);
    EXPECT_EQ(inv.ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(inv.ParseInt("-2147483648"), -2147483647 - 1);
    // Covers one step past each end of the int range, signs without digits or doubled, and text
    // that would only pass with decimals, grouping or hex allowed. Spaces are accepted around a
    // number but not inside it.
    for (const char* bad : {"", " ", "-", "2147483648", "-2147483649", "1.0", "1,000", "12a", "0x10", "1 2", "++1"})
        EXPECT_FALSE(inv.ParseInt(bad)) << bad;
    EXPECT_EQ(inv.ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(inv.ParseInt64("9223372036854775808"));

    EXPECT_EQ(inv.ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(inv.ParseFloat(" -1.5e3 "), -1500.0f);
    EXPECT_EQ(inv.ParseFloat(".5"), 0.5f);
    EXPECT_EQ(inv.ParseFloat("5."), 5.0f);
    EXPECT_EQ(inv.ParseFloat("1,234.5"), 1234.5f);
    // A value too small for a float reads as zero, whereas one too large, such as 1e39 below, is
    // refused.
    EXPECT_EQ(inv.ParseFloat("1e-50"), 0.0f);
    EXPECT_TRUE(std::isnan(inv.ParseFloat("NaN").value()));
    EXPECT_EQ(inv.ParseFloat("-Infinity"), -INFINITY);
    for (const char* bad : {"", ".", "e5", "1e", "1e+", "1.2.3", "1e39", "abc", "1,5e", ",5"})
        EXPECT_FALSE(inv.ParseFloat(bad)) << bad;
    // Without thousands (the caption and editor times): a group separator ends the number.
    EXPECT_FALSE(inv.ParseFloat("1,234.5", NumberStyles::Float));

    EXPECT_EQ(De().ParseFloat("2,5"), 2.5f);
    EXPECT_EQ(De().ParseFloat("1.234,5"), 1234.5f);
    EXPECT_EQ(De().ParseFloat("2.5"), 25.0f);  // '.' groups digits there, as in the runtime
    EXPECT_EQ(De().ParseInt("-3"), -3);
}

TEST(Culture, FloatTextsReadBackInTheirOwnCulture) {
    // The fixed seed makes each run draw the same values, so a failure can be repeated.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> dist(-1e6f, 1e6f);
    for (const Culture* c : {&Culture::Invariant(), &De()}) {
        for (int i = 0; i < 2000; ++i) {
            // Two of three values are divided by 997, which brings them below about 1003 in size
            // and gives them more digits after the decimal separator.
            const float v = i % 3 == 0 ? dist(rng) : dist(rng) / 997.0f;
            EXPECT_EQ(c->ParseFloat(c->Format(v, "R")), v) << c->Format(v, "R");
            const auto viaDefault = c->ParseFloat(c->Format(v));  // 7 digits: within a few ulps
            ASSERT_TRUE(viaDefault);
            // The relative part of the tolerance allows for the seven-digit text, and the constant
            // part keeps it from vanishing near zero.
            EXPECT_NEAR(*viaDefault, v, std::abs(v) * 1e-6f + 1e-6f);
        }
        for (int v : {0, 1, -1, 12345, 2147483647}) EXPECT_EQ(c->ParseInt(c->Format(v)), v);
    }
}

TEST(Culture, CurrentCultureIsSettable) {
    // Expects the invariant culture, whose name is empty, at the start, so a test that leaves
    // another culture set would make this one fail.
    EXPECT_EQ(Culture::Current().name, "");
    Culture::SetCurrent(De());
    EXPECT_EQ(Culture::Current().Format(0.5f), "0,5");
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(Culture::Current().Format(0.5f), "0.5");
    EXPECT_TRUE(Culture::Find("de_DE"));
    EXPECT_TRUE(Culture::Find("invariant"));
    EXPECT_FALSE(Culture::Find("xx-YY"));
}

TEST(DeviceLanguage, LocaleTextsMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The codeset after '.' and the modifier after '@' have no influence. For Chinese, a script
    // decides before the region does: zh_HK is traditional, but zh_Hans_HK is simplified. With
    // neither, the plain Chinese value is returned.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_Hans_HK", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"de_AT@euro", SystemLanguage::German},
        {"pl_PL", SystemLanguage::Polish},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"fr_CA", SystemLanguage::French},
        {"es", SystemLanguage::Spanish},
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(Culture::LanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(Culture::LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

TEST(DeviceLanguage, ReadFromTheEnvironmentUnlessSet) {
    const char* keep[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    // Copies the texts, since the pointers from getenv may no longer be valid after the setenv
    // calls below.
    for (const char* k : keep) saved.push_back(std::getenv(k) ? std::optional<std::string>(std::getenv(k)) : std::nullopt);

    ::unsetenv("LC_ALL");
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LANG", "pl_PL.UTF-8", 1);
    // LC_ALL comes before LC_MESSAGES, and that before LANG. The empty LC_MESSAGES counts as
    // unset, so LANG decides here; each later step sets a variable of higher rank.
    EXPECT_EQ(Culture::DeviceLanguage(), SystemLanguage::Polish);
    ::setenv("LC_MESSAGES", "ru_RU", 1);
    EXPECT_EQ(Culture::DeviceLanguage(), SystemLanguage::Russian);
    ::setenv("LC_ALL", "zh_TW", 1);
    EXPECT_EQ(Culture::DeviceLanguage(), SystemLanguage::ChineseTraditional);
    Culture::SetDeviceLanguage(SystemLanguage::French);
    EXPECT_EQ(Culture::DeviceLanguage(), SystemLanguage::French);
    // Passing nullopt drops the override, and the environment decides again.
    Culture::SetDeviceLanguage(std::nullopt);
    EXPECT_EQ(Culture::DeviceLanguage(), SystemLanguage::ChineseTraditional);

    // The checks above are non-fatal, so this restore is reached even when one fails. The bound
    // must match the number of entries in keep.
    for (std::size_t i = 0; i < 3; ++i) {
        if (saved[i]) ::setenv(keep[i], saved[i]->c_str(), 1);
        else ::unsetenv(keep[i]);
    }
}

}  // namespace
}  // namespace engine
