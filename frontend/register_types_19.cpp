// One group of RegisterFrontendTypes(): filled as the components of this group are added; the groups are
// listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "platform/core/type_registry.h"

namespace game {

void RegisterFrontendTypes19() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
}

}  // namespace game
