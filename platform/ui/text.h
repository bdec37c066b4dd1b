// Text: a UI text element -- the string it shows, its colour, and whether the string's rich-text
// tags (<b>, <color=...> ...) are read as markup. Headless it is a model that tests read; a
// backend draws it. Code sets `text` directly; the tween kit's typed-text tween writes it frame by
// frame (see platform/tween/typed_text.h).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine::ui {

class Text : public Behaviour {
public:
    std::string text;
    Color color = Color::white();
    bool richText = true;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("color", color);
        v("richText", richText);
    }
};

}  // namespace engine::ui
