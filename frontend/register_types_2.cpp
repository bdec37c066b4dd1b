// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include <string>

#include "frontend/child_list_container.h"
#include "frontend/cooldown_event.h"
#include "frontend/deactivate_all.h"
#include "frontend/scale_by_factor.h"
#include "frontend/singleton_reference.h"
#include "platform/core/type_registry.h"

namespace game {

// Every string here is written separately from the C++ name beside it, so renaming a class or
// method leaves the registered name as it was.
void RegisterFrontendTypes2() {
    auto& r = engine::TypeRegistry::Get();
    // The cast names one exact signature, so the hook binds to the Fire that takes a string.
    r.RegisterComponent<CooldownEvent>("CooldownEvent")
        .Hook("Fire", static_cast<void (CooldownEvent::*)(const std::string&)>(&CooldownEvent::Fire));
    // Start calls Apply once at most; the hook lets it run again after the setting changes.
    r.RegisterComponent<ScaleByFactor>("ScaleByFactor").Hook("Apply", &ScaleByFactor::Apply);
    r.RegisterComponent<DeactivateAll>("DeactivateAll").Hook("Apply", &DeactivateAll::Apply);
    r.RegisterComponent<MarkerBehaviour>("MarkerBehaviour");
    r.RegisterComponent<SingletonReference>("SingletonReference");
    r.RegisterComponent<ChildListContainer>("ChildListContainer").Hook("Rebuild", &ChildListContainer::Rebuild);
}

}  // namespace game
