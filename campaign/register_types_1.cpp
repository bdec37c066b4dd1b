// One group of RegisterCampaignTypes(): the scene components; the groups are listed in
// register_types_groups.h.
#include "campaign/register_types_groups.h"

#include "campaign/campaign_manager.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCampaignTypes1() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<CampaignManager>("CampaignManager");
}

}  // namespace game
