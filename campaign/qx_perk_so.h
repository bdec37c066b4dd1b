// QX_PerkSO: one campaign trait, a data asset under data/assets/. Perks, level traits and
// statuses (wounds, care, orders, death ...) are all traits; soldiers and campaign units hold
// them, and goal zones name the trait they add or remove at completion. Only its id is declared
// here: the id is what the campaign state looks traits up by; the campaign's own rules add the
// title, texts, picture and flags.
#pragma once

#include "platform/core/asset.h"

namespace game {

class QX_PerkSO : public engine::Asset {
public:
    // Unique trait id (library lookup, save records).
    int id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }
};

}  // namespace game
