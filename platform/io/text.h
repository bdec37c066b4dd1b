// Text helpers for UTF-8 strings: Unicode casing, normalisation and character counts (on ICU),
// and the ordinary string operations the game uses everywhere (split, trim, replace, prefix and
// suffix tests, case-insensitive containment).
//
// Casing follows the scripting runtime the game was written for: ToUpper and ToLower map each
// character on its own (simple case mapping, culture-invariant), so a text keeps its length in
// characters ("straße" -> "STRAßE"). ToUpperFull applies the full Unicode mapping
// ("straße" -> "STRASSE") for the few places that want it.
// "Characters" are Unicode code points. Invalid UTF-8 reads as U+FFFD. Nothing here throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text {
public:
    // Casing (see above).
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    static std::string ToUpperFull(std::string_view text);
    // First character upper case, every other character lower case.
    static std::string CapitaliseFirst(std::string_view text);

    // Unicode normalisation form C (composed): "e" + U+0301 -> "é".
    static std::string NormalizeNfc(std::string_view text);

    // Number of characters.
    static std::size_t Length(std::string_view text);
    // Up to count characters from character start; clamped to the text, never fails.
    static std::string Substring(std::string_view text, std::size_t start,
                                 std::size_t count = std::string::npos);

    // Unicode decimal digit (category Nd), e.g. '7' or U+0667.
    static bool IsDecimalDigit(char32_t c);
    // Unicode white space (as the runtime's Trim uses it).
    static bool IsWhiteSpace(char32_t c);

    // UTF-8 <-> code points; invalid sequences decode as U+FFFD, invalid code points encode as it.
    static std::u32string DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(std::u32string_view text);
    static bool IsValidUtf8(std::string_view text);
    // The text with every invalid sequence replaced by U+FFFD.
    static std::string MakeValidUtf8(std::string_view text);

    // Splits at every separator; empty fields are kept ("a,,b" -> "a", "", "b"; "" -> one "").
    static std::vector<std::string> Split(std::string_view text, char separator);
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    static std::string Join(const std::vector<std::string>& parts, std::string_view separator);
    // The non-empty runs of the text between any of the blank characters ("a, b" with blanks
    // " ," -> "a", "b").
    static std::vector<std::string> Words(std::string_view text, std::string_view blanks);

    // Remove Unicode white space at both ends / the start / the end.
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);

    // Every occurrence of from (non-empty) replaced, left to right, without re-scanning.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

    // Ordinal (byte) tests.
    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.substr(0, prefix.size()) == prefix;
    }
    static bool EndsWith(std::string_view text, std::string_view suffix) {
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
    // Comparisons after Unicode case folding (so "STRASSE" equals "straße" here).
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool ContainsIgnoreCase(std::string_view text, std::string_view part);
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
};

}  // namespace engine
