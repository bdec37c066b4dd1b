#include "campaign/register_types.h"

#include "campaign/campaign_manager.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCampaignTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<CampaignManager>("CampaignManager");
    r.RegisterAsset<QX_PerkSO>("QX_PerkSO");
    r.RegisterAsset<QX_SoldierSO>("QX_SoldierSO");
    r.RegisterAsset<QX_UnitSO>("QX_UnitSO");
    r.RegisterAsset<QX_GlosarySO>("QX_GlosarySO");
}

}  // namespace game
