/*
 * Collects the words of the instance's direct children; items deeper down are not searched.
 */
#include "comms/panel/phrase_builder.h"

#include "platform/core/game_object.h"

namespace game {

std::string PhraseBuilder::Build() {
    std::string phrase;
    if (!instance) return phrase;
    const engine::Transform& root = instance->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).gameObject();
        if (!child.activeSelf()) continue;
        if (const auto* item = child.GetComponent<WordItem>()) {
            // An item without a word still adds its line break, giving an empty line.
            phrase += item->word ? item->word->GetText() : std::string();
            phrase += '\n';
        }
    }
    return phrase;
}

}  // namespace game
