// One group of RegisterCommsTypes(); the groups are listed in register_types_groups.h.
#include "comms/register_types_groups.h"

#include <string>

#include "foundation/audio_manager.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterCommsTypes1() {
    auto& r = engine::TypeRegistry::Get();
    // The audio manager is the foundation's, registered here while its fields name the radio's
    // operator and airwaves.
    r.RegisterComponent<AudioManager>("AudioManager").Hook("ApplyVolumes", &AudioManager::ApplyVolumes);
}

}  // namespace game
