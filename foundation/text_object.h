// TextObject: a localised text, one text per language, kept as a data asset (data/assets/texts/)
// and filled at start-up from the CSV tables under the streaming-assets folder. Every text object
// references the one language entry whose current int is the language index; GetText returns the
// text of that language, falling back to the first text (also for a language whose text is empty)
// and then to kFallbackText.
//
//     auto title = engine::Assets().Load<TextObject>("texts/game_title");
//     label.text = title->GetText();
//
// A stored text may hold kLineBreakPlaceholder (a table cell cannot hold a line break); every
// read replaces each one with a line break.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "platform/core/asset.h"

namespace game {

class TextObject : public engine::Asset {
public:
    // Stands for a line break inside a stored text: the pilcrow sign, U+00B6.
    static constexpr const char* kLineBreakPlaceholder = "\u00B6";
    // What a text object without any text reads as.
    static constexpr const char* kFallbackText = "???";
    // Language indices at or above this are refused, so that a stray number in a table cell
    // cannot make the text list huge.
    static constexpr int kMaxLanguages = 256;

    // The language entry (int). Without one the text object reads as language 0.
    std::shared_ptr<ConfigEntity> languageEntry;
    // The text of language i at position i.
    std::vector<std::string> texts;
    // The index parsed by the last SetText call.
    int parsedIndex = 0;

    // The text of the current language; the first text when the index is negative or beyond the
    // texts or the language's text is empty (not translated); kFallbackText when there is none.
    // Line-break placeholders become line breaks.
    std::string GetText() const;
    // The first text, or kFallbackText, with the same replacement.
    std::string GetFirstText() const;
    // Parses indexText as a decimal integer into parsedIndex and sets the text of that language,
    // growing the list with empty texts when the index lies beyond it (no other language moves;
    // GetText reads those as missing).
    // A text that is not a number, a negative index or one of kMaxLanguages or more logs a
    // warning naming both texts and changes nothing.
    void SetText(const std::string& indexText, const std::string& text);
    // Appends a text (the next language).
    void AddText(const std::string& text);
    void ClearTexts();

    template <class V>
    void Fields(V& v) {
        v("languageEntry", languageEntry);
        v("texts", texts);
    }
};

}  // namespace game
