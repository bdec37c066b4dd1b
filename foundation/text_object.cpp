#include "foundation/text_object.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/io/culture.h"
#include "platform/io/text.h"

namespace game {
namespace {

std::string Readable(const std::string& text) {
    return engine::Text::ReplaceAll(text, TextObject::kLineBreakPlaceholder, "\n");
}

}  // namespace

std::string TextObject::GetText() const {
    if (texts.empty()) return kFallbackText;
    const int index = languageEntry ? languageEntry->GetInt() : 0;
    // An empty text is a language not translated yet (SetText pads the list with them): it reads
    // as missing, so the first text shows instead of a blank.
    if (index >= 0 && static_cast<std::size_t>(index) < texts.size() && !texts[index].empty()) {
        return Readable(texts[index]);
    }
    return Readable(texts.front());
}

std::string TextObject::GetFirstText() const {
    if (texts.empty()) return kFallbackText;
    return Readable(texts.front());
}

void TextObject::SetText(const std::string& indexText, const std::string& text) {
    const std::optional<int> index = engine::Culture::Invariant().ParseInt(indexText);
    if (!index || *index < 0 || *index >= kMaxLanguages) {
        engine::Debug::LogWarning(
            fmt::format("TextObject '{}': language index '{}' is not a language number; text '{}' skipped", name, indexText, text));
        return;
    }
    parsedIndex = *index;
    const auto at = static_cast<std::size_t>(*index);
    if (at >= texts.size()) texts.resize(at + 1);
    texts[at] = text;
}

void TextObject::AddText(const std::string& text) { texts.push_back(text); }

void TextObject::ClearTexts() { texts.clear(); }

}  // namespace game
