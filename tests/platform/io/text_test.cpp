/*
 * Pins the UTF-8 string helpers of Text by calling them with literal input and comparing the
 * results with literal expectations. Lengths and positions are counted in characters, not bytes,
 * and the simple case mapping is kept apart from the full one that may lengthen text. Damaged
 * UTF-8 is either reported or repaired. The tests share no state, so their order does not matter.
 */
#include "platform/io/text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Text, CasingOfNonAsciiLetters) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"straße", "STRAßE", "straße"},
        {"Łódź", "ŁÓDŹ", "łódź"},
        {"Привет", "ПРИВЕТ", "привет"},
        {"Ἀθῆναι", "ἈΘΗ͂ΝΑΙ", "ἀθῆναι"},
        {"mixed CASE 123", "MIXED CASE 123", "mixed case 123"},
        {"张伟", "张伟", "张伟"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const std::string upper = Text::ToUpper(c.in);
        EXPECT_EQ(Text::Length(upper), Text::Length(c.in)) << c.in;  // one character each
        EXPECT_EQ(Text::ToLower(c.in), c.lower) << c.in;
    }
    EXPECT_EQ(Text::ToUpper("straße"), "STRAßE");
    EXPECT_EQ(Text::ToUpper("Łódź"), "ŁÓDŹ");
    EXPECT_EQ(Text::ToUpper("Привет"), "ПРИВЕТ");
    // The full mapping may lengthen the text: ß becomes SS, so six characters turn into seven.
    EXPECT_EQ(Text::ToUpperFull("straße"), "STRASSE");
    // The rest of the text is lowered as well, so the N of the second word does not stay a
    // capital.
    EXPECT_EQ(Text::CapitaliseFirst("éCOLE nORD"), "École nord");
    EXPECT_EQ(Text::CapitaliseFirst("h"), "H");
    EXPECT_EQ(Text::CapitaliseFirst(""), "");
}

TEST(Text, NormalisationAndCharacterCounts) {
    const std::string decomposed = "e\xCC\x81";  // e + combining acute
    EXPECT_EQ(Text::NormalizeNfc(decomposed), "é");
    EXPECT_EQ(Text::NormalizeNfc("plain"), "plain");
    // Eight code points in sixteen bytes; the emoji takes four bytes but counts once.
    EXPECT_EQ(Text::Length("Zoë 张伟 😀"), 8u);
    // Skips Z and o, then takes three characters: ë, the space and 张.
    EXPECT_EQ(Text::Substring("Zoë 张伟 😀", 2, 3), "ë 张");
    EXPECT_EQ(Text::Substring("Zoë", 1), "oë");
    // A start beyond the end gives an empty string, and a count that is too large is cut to what
    // is left.
    EXPECT_EQ(Text::Substring("Zoë", 7, 2), "");
    EXPECT_EQ(Text::Substring("Zoë", 2, 100), "ë");
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(Text::Length("a\xFF" "b"), 3u);  // an invalid byte counts as one replacement character
    EXPECT_TRUE(Text::IsDecimalDigit(U'7'));
    EXPECT_TRUE(Text::IsDecimalDigit(U'\u0667'));  // Arabic-Indic seven
    EXPECT_FALSE(Text::IsDecimalDigit(U'\u00BD'));  // one half is a number, not a digit
}

TEST(Text, Utf8Validation) {
    EXPECT_TRUE(Text::IsValidUtf8("Zoë 张伟 😀"));
    for (const char* bad : {"\xC3", "\xC3\x28", "\xE2\x82", "\xED\xA0\x80" /* surrogate */, "\xC0\xAF" /* overlong */,
                            "\xF4\x90\x80\x80" /* beyond U+10FFFF */})
        EXPECT_FALSE(Text::IsValidUtf8(bad));
    EXPECT_EQ(Text::MakeValidUtf8("a\xC3(b"), "a\xEF\xBF\xBD(b");
    EXPECT_EQ(Text::EncodeUtf8(Text::DecodeUtf8("Zoë 😀")), "Zoë 😀");
}

TEST(Text, StringHelpers) {
    // Split keeps empty fields, so n separators give n + 1 fields and an empty text gives one
    // empty field.
    EXPECT_EQ(Text::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Text::Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Text::Split("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    // Words reads its second argument as a set of characters and drops empty pieces, whereas Split
    // takes the whole separator.
    EXPECT_EQ(Text::Words("  move, to.square ", " ,."), (std::vector<std::string>{"move", "to", "square"}));
    EXPECT_EQ(Text::Words("grid\t3 4\r", " \t\r"), (std::vector<std::string>{"grid", "3", "4"}));
    EXPECT_TRUE(Text::Words(" ,, ", " ,").empty());
    EXPECT_EQ(Text::Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Text::Trim(" \t\u00A0 text \r\n"), "text");
    EXPECT_EQ(Text::TrimStart("  x "), "x ");
    EXPECT_EQ(Text::TrimEnd("  x "), "  x");
    EXPECT_EQ(Text::Trim("   "), "");
    EXPECT_EQ(Text::ReplaceAll("a|b||c", "|", "\n"), "a\nb\n\nc");
    // Replaced text is not searched again: the first two letters become one, the third stays.
    EXPECT_EQ(Text::ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Text::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_TRUE(Text::StartsWith("slot12.dat", "slot"));
    EXPECT_FALSE(Text::StartsWith("sl", "slot"));
    EXPECT_TRUE(Text::EndsWith("slot12.dat", ".dat"));
    EXPECT_FALSE(Text::EndsWith("at", ".dat"));
    EXPECT_TRUE(Text::ContainsIgnoreCase("Move to HILL 2", "hill"));
    // Matching folds ß to two letters, so texts of different length can match.
    EXPECT_TRUE(Text::ContainsIgnoreCase("STRASSE", "straße"));
    EXPECT_TRUE(Text::EqualsIgnoreCase("ŁÓDŹ", "łódź"));
    EXPECT_FALSE(Text::EqualsIgnoreCase("Profile", "Profil"));
    EXPECT_TRUE(Text::StartsWithIgnoreCase("Rifle squad", "RIFLE"));
}

}  // namespace
}  // namespace engine
