// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/cursor_tooltip.h"
#include "frontend/delayed_event.h"
#include "frontend/int_step_field.h"
#include "frontend/overlay_reparent.h"
#include "frontend/pointer_step_trigger.h"
#include "platform/core/type_registry.h"

namespace game {

// Each RegisterComponent call ties a type to a name string, and the chained Hook calls tie further
// names to its methods. The strings are independent of the C++ identifiers, so renaming a class or
// method does not change its registered name.
void RegisterFrontendTypes1() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<DelayedEvent>("DelayedEvent").Hook("StartTimer", &DelayedEvent::StartTimer);
    // Registered without hooks, so no method of it can be reached by name through this
    // registration. No include is named after it; its declaration comes in through one of the
    // headers above.
    r.RegisterComponent<ElapsedTimer>("ElapsedTimer");
    r.RegisterComponent<OverlayReparent>("OverlayReparent")
        .Hook("MoveToOverlay", &OverlayReparent::MoveToOverlay)
        .Hook("RestoreParent", &OverlayReparent::RestoreParent);
    r.RegisterComponent<PointerStepTrigger>("PointerStepTrigger")
        .Hook("ResetReference", &PointerStepTrigger::ResetReference);
    r.RegisterComponent<CursorTooltip>("CursorTooltip");
    r.RegisterComponent<IntStepField>("IntStepField")
        .Hook("Increment", &IntStepField::Increment)
        .Hook("Decrement", &IntStepField::Decrement);
}

}  // namespace game
