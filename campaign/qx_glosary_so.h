// QX_GlosarySO: one glossary entry about a person, a data asset under data/assets/. A goal zone
// names the entry it unlocks at completion; the campaign finds the live entry of its state by
// the same id. Only the id is declared here: the campaign's own rules add the names, texts,
// picture, unlocked flag, list and links.
#pragma once

#include "platform/core/asset.h"

namespace game {

class QX_GlosarySO : public engine::Asset {
public:
    // Unique entry id.
    int id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }
};

}  // namespace game
