// QX_SoldierSO: one named soldier of a campaign unit, a data asset under data/assets/. Scene
// scripts name a library soldier (a goal zone's trait changes); the campaign finds the live
// soldier of its state by the same id. Only the id is declared here: the campaign's own rules
// add the names, rank, traits, condition, portrait and schedules.
#pragma once

#include "platform/core/asset.h"

namespace game {

class QX_SoldierSO : public engine::Asset {
public:
    // Unique soldier id.
    int id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }
};

}  // namespace game
