/*
 * Keeps a text and a clip per language for a radio line and hands out the current pair, as a
 * variant or packed into a token. Text setters end in Write, which checks the index, overwrites a
 * variant or grows the list, and asks Speak for a clip unless a recording is in place. Growing the
 * list can move the variants, so a reference from GetCurrentVariant must not be held across a
 * write.
 */
#include "comms/messages/line_container.h"

#include "platform/core/debug.h"
#include "platform/io/culture.h"
#include "platform/io/text.h"

namespace game {

LineVariant::LineVariant(std::string text) : text(std::move(text)) {}

// The recorded flag travels with the clip, so Write can tell a borrowed recording, which it keeps,
// from borrowed speech, which it replaces.
LineVariant::LineVariant(std::string text, const std::vector<LineVariant>& existing) : text(std::move(text)) {
    if (!existing.empty()) {
        clip = existing.front().clip;
        recorded = existing.front().recorded;
    }
}

void LineVariant::SetClip(std::shared_ptr<engine::audio::AudioClip> recording) {
    clip = std::move(recording);
    // A null recording clears the flag too, so the next text written here gets a speech clip
    // again.
    recorded = clip != nullptr;
}

const std::string& LineSpeech::LanguageOf(int index) const {
    static const std::string kEnglish = "en";
    if (languages.empty()) return kEnglish;
    if (index < 0 || index >= static_cast<int>(languages.size())) return languages.front();
    return languages[static_cast<std::size_t>(index)];
}

const LineVariant& LineContainer::GetCurrentVariant() const {
    static const LineVariant kEmpty;
    if (variants.empty()) return kEmpty;
    const int i = languageEntry ? languageEntry->GetInt() : 0;
    if (i < 0 || i >= static_cast<int>(variants.size())) return variants.front();
    return variants[static_cast<std::size_t>(i)];
}

std::shared_ptr<LineToken> LineContainer::MakeToken(const LineContainer& line, bool withMapPoint, int pointType,
                                                    bool capitalise) {
    const LineVariant& v = line.GetCurrentVariant();
    auto token = std::make_shared<LineToken>();
    token->clip = v.clip;
    if (withMapPoint) {
        token->type = TokenType::LineWithMapPoint;
        token->text = v.text;
        token->pointType = pointType;
        token->number = 0;
    } else {
        token->type = TokenType::Line;
        token->text = capitalise ? engine::Text::CapitaliseFirst(v.text) : v.text;
    }
    return token;
}

std::string LineContainer::GetFirstText() const { return variants.empty() ? kNoTextPlaceholder : variants.front().text; }

void LineContainer::ClearVariants() { variants.clear(); }

void LineContainer::SetText(int index, const std::string& text) { Write(index, text, false); }

void LineContainer::SetTextKeepClip(int index, const std::string& text) { Write(index, text, true); }

void LineContainer::SetTextFromTable(const std::string& indexText, const std::string& text) {
    const std::optional<int> index = engine::Culture::Invariant().ParseInt(indexText);
    if (!index) {
        engine::Debug::LogWarning("LineContainer '" + name + "': language '" + indexText +
                                  "' is not a number; text not set: " + text);
        return;
    }
    // Stored before SetText checks the range, so it also holds an index that was then refused.
    parsedLanguage = *index;
    SetText(*index, text);
}

void LineContainer::SetClipOfAll(const std::shared_ptr<engine::audio::AudioClip>& recording) {
    for (auto& v : variants) v.SetClip(recording);
}

void LineContainer::Write(int index, const std::string& text, bool keepRecording) {
    if (index < 0 || index >= kMaxLanguages) {
        engine::Debug::LogWarning("LineContainer '" + name + "': no language " + std::to_string(index) +
                                  "; text not set: " + text);
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < variants.size()) {
        LineVariant& v = variants[at];
        v.text = text;
        // Speech has to follow the new text, or the voice would still say the old one; a recording
        // stays whichever setter was called.
        if (!v.recorded) v.clip = Speak(index, text);
        return;
    }
    if (at > variants.size()) {
        engine::Debug::LogWarning("LineContainer '" + name + "': language " + std::to_string(index) + " after only " +
                                  std::to_string(variants.size()) +
                                  " languages; the languages between take this text too");
    }
    // The keepRecording choice matters just for new variants; existing ones were dealt with above.
    LineVariant added = keepRecording ? LineVariant(text, variants) : LineVariant(text);
    if (!added.recorded) added.clip = Speak(index, text);
    // With one variant and index 3, the list grows to four and variants 1 to 3 share this text and
    // clip, spoken in language 3. A later write at index 1 replaces its copy.
    variants.resize(at + 1, added);
}

std::shared_ptr<engine::audio::AudioClip> LineContainer::Speak(int index, const std::string& text) const {
    if (!speech) return nullptr;
    return engine::audio::SpeechSynthesizer::Speak(name, text, speech->LanguageOf(index), speech->voice);
}

}  // namespace game
