#include "foundation/register_types.h"

#include "foundation/audio_manager.h"
#include "foundation/event_channel_listener.h"
#include "foundation/vellrh_event.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterFoundationTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<VellrhEvent>("VellrhEvent")
        .Hook("Raise", &VellrhEvent::Raise)
        .Hook("RaiseWith", &VellrhEvent::RaiseWith)
        .Hook("RaiseInt", &VellrhEvent::RaiseInt)
        .Hook("RaiseFloat", &VellrhEvent::RaiseFloat);
    r.RegisterComponent<EventChannelListener>("EventChannelListener");
}

}  // namespace game
