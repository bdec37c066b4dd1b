// One group of RegisterCampaignTypes(): the assets of people and their traits; the groups are
// listed in register_types_groups.h.
#include "campaign/register_types_groups.h"

#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_rank_so.h"
#include "campaign/qx_soldier_portrait_so.h"
#include "campaign/qx_soldier_so.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCampaignTypes2() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<QX_PerkSO>("QX_PerkSO");
    r.RegisterAsset<QX_SoldierSO>("QX_SoldierSO");
    r.RegisterAsset<QX_GlosarySO>("QX_GlosarySO");
    r.RegisterAsset<QX_RankSO>("QX_RankSO");
    r.RegisterAsset<QX_SoldierPortraitSO>("QX_SoldierPortraitSO");
}

}  // namespace game
