// CampaignChangedRelay: raises onChanged each time the campaign manager's onCampaignChanged is
// raised while the relay is enabled. The campaign screens' prefab wires onChanged to its screens,
// so every action that ends in CampaignManager::Refresh redraws them -- whichever manager holds
// the live campaign (the one that built it may have come from an earlier scene).
#pragma once

#include <optional>

#include "campaign/campaign_manager.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class CampaignChangedRelay : public engine::Behaviour {
public:
    engine::Event<> onChanged;

    template <class V>
    void Fields(V& v) {
        v("onChanged", onChanged);
    }

protected:
    // Listens to the manager instance of the moment (none: nothing to listen to).
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<CampaignManager> manager_;
    std::optional<engine::ListenerId> listener_;
};

}  // namespace game
