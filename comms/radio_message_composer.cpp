#include "comms/radio_message_composer.h"

#include "mission/scene_registry.h"

namespace game {

void RadioMessageComposer::SetRegistry(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("RadioMessageComposer");
    registry->SetMessageComposer(*this);
}

void RadioMessageComposer::Register() {}

}  // namespace game
