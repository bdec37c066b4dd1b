#include "campaign/register_types.h"

#include "campaign/campaign_manager.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCampaignTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<CampaignManager>("CampaignManager");
}

}  // namespace game
