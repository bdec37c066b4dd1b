// TextComposer: a label that shows several localised texts run together (no separator), in the
// current language, composed at start or when a scene event asks.
#pragma once

#include <memory>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class TextComposer : public engine::Behaviour {
public:
    std::shared_ptr<TextObject> firstText;
    std::vector<std::shared_ptr<TextObject>> furtherTexts;
    bool composeAtStart = true;
    engine::Ref<engine::ui::Text> label;

    template <class V>
    void Fields(V& v) {
        v("firstText", firstText);
        v("furtherTexts", furtherTexts);
        v("composeAtStart", composeAtStart);
    }

    // The label (looked up again on this object when missing) shows the first text followed by
    // each further text; without a label or a first text an error line and nothing else.
    void Compose();

protected:
    void Awake() override { label = GetComponent<engine::ui::Text>(); }
    void Start() override {
        if (composeAtStart) Compose();
    }
};

}  // namespace game
