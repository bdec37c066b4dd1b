// One group of RegisterEditorTypes(): filled as the components of this group are added; the groups
// are listed in register_types_groups.h.
#include "editor/register_types_groups.h"

#include "platform/core/type_registry.h"

namespace game {

void RegisterEditorTypes1() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
}

}  // namespace game
