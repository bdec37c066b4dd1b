// VocabularyEntry: one word of an order's word list -- its id (the lists' ids run 0, 1, 2 ... in
// list order, the values of the slot type's id enumeration) and its localised text.
#pragma once

#include <memory>

#include "foundation/text_object.h"

namespace game {

struct VocabularyEntry {
    int id = 0;
    std::shared_ptr<TextObject> text;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("text", text);
    }
};

}  // namespace game
