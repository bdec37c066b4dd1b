/*
 * Cuts UTF-8 text to a character limit in one pass, counting only the bytes that start a code
 * point so that the cut falls between characters.
 */
#include "campaign/screen_helpers.h"

namespace game {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

std::string FitText(std::string_view text, std::size_t maxChars) {
    if (maxChars == 0) return {};
    std::size_t chars = 0;
    std::size_t cut = text.size();  // byte offset where character maxChars - 1 ends
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (chars == maxChars - 1) cut = i;
        // With maxChars 4, "abcdef" sets cut to 3 and returns "abc…" at 'e'.
        if (++chars > maxChars) return std::string(text.substr(0, cut)) + "\u2026";
    }
    return std::string(text);
}

}  // namespace game
