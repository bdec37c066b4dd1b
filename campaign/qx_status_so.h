// QX_StatusSO: the campaign database, a data asset under data/assets/campaign/: the template
// state from which every new campaign is cloned. The template is never changed at run time.
#pragma once

#include "campaign/campaign_state.h"
#include "platform/core/asset.h"

namespace game {

class QX_StatusSO : public engine::Asset {
public:
    CampaignState templateState;

    template <class V>
    void Fields(V& v) {
        v("templateState", templateState);
    }
};

}  // namespace game
