// Text: a UI text element -- the string it shows, its colour, and whether the string's rich-text
// tags (<b>, <color=...> ...) are read as markup, its font size (canvas units) and where it sits
// in its element's rectangle. The canvas server draws it wrapped in the rectangle, markup left
// out; with raycastTarget the UI event system's pointer raycast can hit it. Code sets `text` directly; the tween kit's typed-text tween writes it frame by
// frame (see platform/tween/typed_text.h).
#pragma once

#include <string>

#include "platform/core/vector.h"
#include "platform/servers/canvas_server.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    bool richText = true;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool raycastTarget = true;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("color", color);
        v("richText", richText);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("raycastTarget", raycastTarget);
    }

    // The text as drawn: with richText, the markup tags left out.
    std::string PlainText() const;
};

}  // namespace engine::ui
