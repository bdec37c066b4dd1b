// QX_UnitSO: one campaign unit, the persistent counterpart of a battle unit, a data asset under
// data/assets/. Scene scripts name a library unit (a goal zone's deployed or lost unit); the
// campaign finds the live unit of its state by the same id. Only the id is declared here: the
// campaign's own rules add the title, roster, traits, points, flags and stats.
#pragma once

#include "platform/core/asset.h"

namespace game {

class QX_UnitSO : public engine::Asset {
public:
    // Id shared with the battle unit; 13 means no unit.
    int id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }
};

}  // namespace game
