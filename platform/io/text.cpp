/*
 * Handles UTF-8 text by code point or by byte. Simple casing, counting, substrings and trimming
 * share one decoder, which turns bytes into code points and moves on by at least one byte whatever
 * it meets, so loops over it end. Full casing, normalisation and case folding go through ICU
 * strings, after broken bytes have been replaced. Splitting, joining and replacing search the raw
 * bytes and pass broken ones on as they are. No state is kept between calls.
 */
#include "platform/io/text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]; advances i past it (one byte for an invalid lead).
char32_t DecodeOne(std::string_view text, std::size_t& i, bool& valid) {
    // Going through unsigned char matters: where char is signed, a byte such as 0xE2 would be
    // negative and pass the ASCII test below.
    const auto b0 = static_cast<unsigned char>(text[i]);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte's high bits give the length and its low bits start the code point. min is the
    // smallest value that needs this length, used below to refuse overlong forms.
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; valid = false; return kReplacement; }
    // A sequence cut off by the end of the text gives up one byte only, so E2 82 at the end reads
    // as two replacement characters.
    if (i + static_cast<std::size_t>(len) > text.size()) { ++i; valid = false; return kReplacement; }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Skipping just the lead byte keeps the byte that broke the sequence: C3 41 reads as
        // U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) { ++i; valid = false; return kReplacement; }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Well-formed bits can still be wrong: C0 80 gives 0, below the minimum 0x80, and surrogates
    // have no place in UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        valid = false;
        return kReplacement;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

// The reverse of DecodeOne: 0x20AC is below 0x10000, so it becomes the three bytes E2 82 AC.
// Replacing bad values first keeps the output valid UTF-8 for any input.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point in gives one out, which keeps the character count; the byte count may still
// change, so the reserve is only a first guess.
template <class F>
std::string MapEach(std::string_view text, F f) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : Text::DecodeUtf8(text)) AppendUtf8(out, static_cast<char32_t>(f(static_cast<UChar32>(c))));
    return out;
}

// Repairing first means broken bytes are replaced by DecodeOne's rule, one U+FFFD per bad byte,
// and not by ICU's own grouping.
icu::UnicodeString ToIcu(std::string_view text) {
    const std::string valid = Text::MakeValidUtf8(text);
    return icu::UnicodeString::fromUTF8(icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size())));
}

std::string FromIcu(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Folding can lengthen a text ("ß" becomes "ss"), so both sides of a comparison must be folded,
// and positions in the result don't fit the original.
std::string Fold(std::string_view text) {
    icu::UnicodeString s = ToIcu(text);
    s.foldCase();
    return FromIcu(s);
}

}  // namespace

std::string Text::ToUpper(std::string_view text) { return MapEach(text, u_toupper); }
std::string Text::ToLower(std::string_view text) { return MapEach(text, u_tolower); }

std::string Text::ToUpperFull(std::string_view text) {
    icu::UnicodeString s = ToIcu(text);
    // The root locale keeps the result independent of the machine's language; Turkish rules, for
    // one, would give "i" a dotted capital.
    s.toUpper(icu::Locale::getRoot());
    return FromIcu(s);
}

// Only the very first code point is raised, even if it is a blank: "hELLO WORLD" gives "Hello
// world".
std::string Text::CapitaliseFirst(std::string_view text) {
    std::u32string chars = DecodeUtf8(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto c = static_cast<UChar32>(chars[i]);
        chars[i] = static_cast<char32_t>(i == 0 ? u_toupper(c) : u_tolower(c));
    }
    return EncodeUtf8(chars);
}

std::string Text::NormalizeNfc(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted. If ICU fails here or below, the
    // caller gets the repaired text without normalisation.
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) return MakeValidUtf8(text);
    const icu::UnicodeString out = nfc->normalize(ToIcu(text), status);
    if (U_FAILURE(status)) return MakeValidUtf8(text);
    return FromIcu(out);
}

std::size_t Text::Length(std::string_view text) {
    std::size_t n = 0;
    bool valid = true;
    // DecodeOne moves i; the loop header only counts the calls, so each invalid byte counts as one
    // character.
    for (std::size_t i = 0; i < text.size(); ++n) DecodeOne(text, i, valid);
    return n;
}

std::string Text::Substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::u32string chars = DecodeUtf8(text);
    // substr throws when start is past the end, so this check must come first; substr itself
    // clamps count.
    if (start >= chars.size()) return {};
    return EncodeUtf8(std::u32string_view(chars).substr(start, count));
}

bool Text::IsDecimalDigit(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER; }
bool Text::IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

std::u32string Text::DecodeUtf8(std::string_view text) {
    std::u32string out;
    // No code point takes less than one byte, so the byte count is always enough room.
    out.reserve(text.size());
    bool valid = true;
    for (std::size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i, valid));
    return out;
}

std::string Text::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

bool Text::IsValidUtf8(std::string_view text) {
    bool valid = true;
    for (std::size_t i = 0; i < text.size();) {
        DecodeOne(text, i, valid);
        // The flag decides, not the returned character, because a U+FFFD properly encoded in the
        // text is valid.
        if (!valid) return false;
    }
    return true;
}

std::string Text::MakeValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    return EncodeUtf8(DecodeUtf8(text));
}

std::vector<std::string> Text::Words(std::string_view text, std::string_view blanks) {
    std::vector<std::string> words;
    std::size_t at = text.find_first_not_of(blanks);
    // at stands on the first byte of a word and end on the blank after it, so runs of blanks yield
    // no empty words. Blanks are matched as single bytes, which suits ASCII ones.
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(blanks, at);
        words.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? end : text.find_first_not_of(blanks, end);
    }
    return words;
}

std::vector<std::string> Text::Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Text::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator would match at the same place for ever, so the text comes back as one
    // field.
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            // What follows the last separator is added even when empty: "a," gives "a" and "".
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + separator.size();
    }
}

std::string Text::Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Text::TrimStart(std::string_view text) {
    std::size_t i = 0;
    bool valid = true;
    while (i < text.size()) {
        // Decoding moves a copy, so i still points at the start of the first character to keep
        // when the loop stops.
        std::size_t next = i;
        if (!IsWhiteSpace(DecodeOne(text, next, valid)) || !valid) break;
        i = next;
    }
    return std::string(text.substr(i));
}

std::string Text::TrimEnd(std::string_view text) {
    std::size_t end = 0;  // byte just past the last non-space character
    bool valid = true;
    // Scans from the front because the decoder only runs forwards. For "a b " end goes to 1, stays
    // there over the blank, then goes to 3; for blanks alone it stays 0.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = DecodeOne(text, i, valid);
        if (!valid || !IsWhiteSpace(c)) end = i;
    }
    return std::string(text.substr(0, end));
}

std::string Text::Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string Text::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(from, start);
        if (pos == std::string_view::npos) break;
        out.append(text.substr(start, pos - start));
        out.append(to);
        // The search resumes after the match in the source, so inserted text isn't searched: "aaa"
        // with "aa" replaced by "b" gives "ba".
        start = pos + from.size();
    }
    out.append(text.substr(start));
    return out;
}

bool Text::EqualsIgnoreCase(std::string_view a, std::string_view b) { return Fold(a) == Fold(b); }
bool Text::ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Fold(text).find(Fold(part)) != std::string::npos;
}
bool Text::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return StartsWith(Fold(text), Fold(prefix));
}

}  // namespace engine
