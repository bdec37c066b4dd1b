/*
 * Joins the texts in a local string and assigns it once, after the checks, so an error leaves the
 * label's text as it was.
 */
#include "frontend/text_composer.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

void TextComposer::Compose() {
    if (!label) label = GetComponent<engine::ui::Text>();
    engine::ui::Text* l = label.get();
    if (!l) {
        engine::Debug::LogError("TextComposer " + gameObject().path() + ": no label to show the texts");
        return;
    }
    if (!firstText) {
        engine::Debug::LogError("TextComposer " + gameObject().path() + ": no first text");
        return;
    }
    std::string text = firstText->GetText();
    for (const auto& further : furtherTexts) {
        // Null entries are skipped; only the first text is required.
        if (further) text += further->GetText();
    }
    l->text = std::move(text);
}

}  // namespace game
