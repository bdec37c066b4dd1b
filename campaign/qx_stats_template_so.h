// QX_StatsTemplateSO: the campaign stats a unit type has, as a data asset under
// data/assets/campaign/: one definition per stat id, in the order of the unit's stat set. A
// campaign unit's template must list all 29 ids, since the base values are written to each.
#pragma once

#include <vector>

#include "campaign/campaign_stat_set.h"
#include "platform/core/asset.h"

namespace game {

class QX_StatsTemplateSO : public engine::Asset {
public:
    std::vector<CampaignStatDefinition> stats;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }
};

}  // namespace game
