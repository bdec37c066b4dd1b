// LocalisedLabel: keeps a UI text showing a localised text object in the current language (a
// menu caption, a button's label); the text follows a change of language while it is shown.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class LocalisedLabel : public engine::Behaviour {
public:
    std::shared_ptr<TextObject> text;
    // The text element; none: the Text on the same object.
    engine::Ref<engine::ui::Text> target;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("target", target);
    }

    // Writes the text's current-language string into the target.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace game
