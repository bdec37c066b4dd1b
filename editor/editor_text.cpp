/*
 * Mends the encoding first and then filters whole code points, so the length limit counts
 * characters, not bytes, and dropped ones do not count.
 */
#include "editor/editor_text.h"

#include "platform/io/text.h"

namespace game {

std::string CleanEditorText(std::string_view text, std::size_t maxCharacters) {
    std::u32string kept;
    for (const char32_t c : engine::Text::DecodeUtf8(engine::Text::MakeValidUtf8(text))) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
        if (kept.size() == maxCharacters) break;
        kept += c;
    }
    return engine::Text::EncodeUtf8(kept);
}

}  // namespace game
