// LineVariant and LineContainer: one radio line (the contact-lost line, the number word ten ...)
// with one variant -- a text and a voice clip -- per language, the variant chosen by the current
// language index. Line containers are made by the lines importer when it loads (one per group
// and line), filled from the CSV tables at start-up and then shared read-only.
//
// No recordings exist, so a line whose importer gave it a speech voice speaks itself: whenever a
// text is written into a variant that has no recorded clip, the variant gets a clip synthesised
// from that text in the language of its index. A recorded clip assigned by name (SetClipOfAll)
// replaces it and is kept by later texts.
//
//     const LineVariant& v = line->GetCurrentVariant();
//     auto token = LineContainer::MakeToken(*line, false, 0, true);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comms/messages/line_token.h"
#include "foundation/config_entity.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/speech_synthesizer.h"
#include "platform/core/asset.h"

namespace game {

struct LineVariant {
    std::string text;
    std::shared_ptr<engine::audio::AudioClip> clip;
    // The clip is a recording (assigned by name), not speech made from the text.
    bool recorded = false;

    LineVariant() = default;
    // No clip.
    explicit LineVariant(std::string text);
    // Takes the clip of the list's first variant, when there is one.
    LineVariant(std::string text, const std::vector<LineVariant>& existing);
    // Replaces the clip with a recording.
    void SetClip(std::shared_ptr<engine::audio::AudioClip> recording);
};

// How a line speaks when it has no recording: the voice of its group and the synthesiser
// language of each language index.
struct LineSpeech {
    engine::audio::SpeechVoice voice;
    // Language index -> synthesiser language ("en", "pl"); an index beyond it speaks the first.
    std::vector<std::string> languages;

    const std::string& LanguageOf(int index) const;
};

class LineContainer : public engine::Asset {
public:
    // Highest language index + 1 a text may be written at: a stray number in a table cell
    // cannot make the variant list huge.
    static constexpr int kMaxLanguages = 256;
    // GetFirstText of a line without variants.
    static constexpr const char* kNoTextPlaceholder = "[no radio text]";

    // The configuration entry holding the current language index.
    std::shared_ptr<ConfigEntity> languageEntry;
    // One per language, at its language index.
    std::vector<LineVariant> variants;
    // The column header under which this line's text stands in a group table.
    std::string groupKey;
    // Scratch value of the last SetTextFromTable.
    int parsedLanguage = 0;
    // The voice that speaks texts without a recording; none: texts get no clip.
    std::shared_ptr<const LineSpeech> speech;

    // The variant of the current language; the first variant when the index is negative or at
    // or beyond the variant count; an empty variant (empty text, no clip) when there is none.
    const LineVariant& GetCurrentVariant() const;
    // A type-3 token (current text and clip, pointType, number 0) with the map-point flag, else
    // a type-0 token whose text is capitalised (first character upper case, the rest lower case)
    // when capitalise is set. Level 1.
    static std::shared_ptr<LineToken> MakeToken(const LineContainer& line, bool withMapPoint, int pointType,
                                                bool capitalise);
    // The first variant's text, or kNoTextPlaceholder.
    std::string GetFirstText() const;
    void ClearVariants();
    // Sets the text of the variant at index: a new variant (text, speech clip) when index is the
    // variant count; beyond it the list grows to index with a warning, every new variant taking
    // the new text and clip (a gap cannot be left). A negative index, or kMaxLanguages or more,
    // logs a warning and writes nothing.
    void SetText(int index, const std::string& text);
    // As SetText, but new variants take the first variant's clip when it is a recording.
    void SetTextKeepClip(int index, const std::string& text);
    // Parses indexText as a decimal integer into parsedLanguage and calls SetText; a text that is
    // not a number logs a warning naming it and the text.
    void SetTextFromTable(const std::string& indexText, const std::string& text);
    // Every variant gets the recording.
    void SetClipOfAll(const std::shared_ptr<engine::audio::AudioClip>& recording);

    template <class V>
    void Fields(V& v) {
        v("languageEntry", languageEntry);
        v("groupKey", groupKey);
    }

private:
    void Write(int index, const std::string& text, bool keepRecording);
    // The speech clip of text at language index; none without a voice.
    std::shared_ptr<engine::audio::AudioClip> Speak(int index, const std::string& text) const;
};

}  // namespace game
