// One group of RegisterCampaignTypes(): the assets of units, stats, journal events and the
// campaign database; the groups are listed in register_types_groups.h.
#include "campaign/register_types_groups.h"

#include "campaign/qx_event_so.h"
#include "campaign/qx_stats_template_so.h"
#include "campaign/qx_status_so.h"
#include "campaign/qx_unit_so.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCampaignTypes3() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<QX_UnitSO>("QX_UnitSO");
    r.RegisterAsset<QX_UnitClassSO>("QX_UnitClassSO");
    r.RegisterAsset<QX_LvlTresholdsSO>("QX_LvlTresholdsSO");
    r.RegisterAsset<QX_StatsTemplateSO>("QX_StatsTemplateSO");
    r.RegisterAsset<QX_EventSO>("QX_EventSO");
    r.RegisterAsset<QX_StatusSO>("QX_StatusSO");
}

}  // namespace game
