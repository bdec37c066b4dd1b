// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "comms/compose/radio_order.h"
#include "comms/messages/aether_stats.h"
#include "comms/messages/line_container.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "platform/core/type_registry.h"

namespace game {

// Registers asset types only; the components follow in the later groups. Each quoted name is plain
// text that the compiler does not check against the class, so renaming a class leaves the
// registered name as it was.
void RegisterCommsTypes2() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<OperatorLines>("OperatorLines");
    r.RegisterAsset<LineContainer>("LineContainer");
    r.RegisterAsset<LinesImporter>("LinesImporter");
    r.RegisterAsset<AetherStats>("AetherStats");
    // The hook is chained on the registration that RegisterAsset returns, which ties it to
    // RadioOrder alone.
    r.RegisterAsset<RadioOrder>("RadioOrder").Hook("ClearPresetSquare", &RadioOrder::ClearPresetSquare);
    r.RegisterAsset<Order>("Order");
}

}  // namespace game
