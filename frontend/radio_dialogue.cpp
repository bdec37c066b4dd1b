#include "frontend/radio_dialogue.h"

#include "mission/scene_registry.h"

namespace game {

void RadioDialogue::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("RadioDialogue");
    registry->RegisterMessageWidget(*this);
}

}  // namespace game
