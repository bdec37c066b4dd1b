// ChildListContainer: a list of numbered rows built from the scene's shared texts
// (SingletonReference) with a description box beside it. Rebuild replaces the container's
// children with one copy of the row template per text, each set up with its index; clicking a
// row shows its text in the description box.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class ChildListContainer : public engine::Behaviour {
public:
    // What the description box shows after a rebuild, before a row is picked.
    static constexpr const char* kNoDescriptionText = "";

    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::ui::Text> description;

    template <class V>
    void Fields(V& v) {
        v("rowTemplate", rowTemplate);
        v("container", container);
        v("description", description);
    }

    // Destroys the container's children, then (when the shared texts exist) adds a row per text:
    // a copy of the template at the origin under the container, set up with the text, its index
    // from 0 and this container; then the description shows kNoDescriptionText.
    void Rebuild();
    // The description shows the text's words in the current language.
    void ShowDescription(const std::shared_ptr<TextObject>& text);
};

}  // namespace game
