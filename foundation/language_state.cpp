/*
 * Gives static access to the current language held by the scene's instance. Every call first
 * passes through Ready, so a missing instance is logged under the calling operation's name, while
 * a missing entry or importer ends the call silently.
 */
#include "foundation/language_state.h"

#include <fmt/format.h>

#include "foundation/missing_instance.h"
#include "platform/core/debug.h"

namespace game {


namespace {

// The instance when it has both its entry and its importer; logs when the instance is missing.
LanguageState* Ready(const char* operation) {
    LanguageState* s = LanguageState::instance.get();
    if (!s) {
        LogMissingInstance("LanguageState", operation);
        return nullptr;
    }
    return s->languageEntry && s->importer ? s : nullptr;
}

}  // namespace

void LanguageState::Validate() {
    LanguageState* s = Ready("Validate");
    if (!s) return;
    const int current = s->languageEntry->GetInt();
    const int known = static_cast<int>(s->importer->languages.size());
    // The size is an int here, so an empty list gives -1 and even language 0 is reported. With
    // three known languages, 2 passes and 3 goes back to 0.
    if (current > known - 1) {
        engine::Debug::LogWarning(
            fmt::format("LanguageState: language {} is not among the {} known languages; back to 0", current, known));
        SetLanguage(0);
    }
}

void LanguageState::SetLanguage(int index) {
    if (LanguageState* s = Ready("SetLanguage")) s->languageEntry->SetInt(index);
}

int LanguageState::GetLanguage() {
    LanguageState* s = Ready("GetLanguage");
    return s ? s->languageEntry->GetInt() : 0;
}

std::optional<std::vector<std::string>> LanguageState::GetLanguageNames() {
    LanguageState* s = Ready("GetLanguageNames");
    if (!s) return std::nullopt;
    return s->importer->GetLanguageNames();
}

}  // namespace game
