// MissionAssetForwarder: at start, hands the mission's campaign object to a display component
// and switches the display on when there is one. CampaignObjectDisplay is the least such
// display: one field that a campaign panel reads.
#pragma once

#include <memory>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class CampaignObjectDisplay : public engine::Behaviour {
public:
    std::shared_ptr<engine::Asset> campaignObject;

    template <class V>
    void Fields(V& v) {
        v("campaignObject", campaignObject);
    }
};

class MissionAssetForwarder : public engine::Behaviour {
public:
    engine::Ref<CampaignObjectDisplay> display;

    template <class V>
    void Fields(V& v) {
        v("display", display);
    }

protected:
    // display.campaignObject = MissionManager::GetCampaignObject; the display's object on when
    // that is not empty.
    void Start() override;
};

}  // namespace game
