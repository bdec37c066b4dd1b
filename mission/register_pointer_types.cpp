// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/map_cursor_panel.h"
#include "mission/map_touch_input.h"
#include "mission/pointer_manager.h"
#include "mission/setting_bound_visibility.h"
#include "mission/ui_drag_layer.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterMissionPointerTypes() {
    auto& r = engine::TypeRegistry::Get();
    // These hooks are static functions, so they work on the one shared pointer state and not on a
    // particular PointerManager object. SetCursorA and SetCursorB take a bool, the other eight
    // take nothing. Operations that take an object, such as SetSelectedToken and SetHoverSourceA,
    // have no hook here; SelectHoveredToken is the selecting operation that needs no argument.
    r.RegisterComponent<PointerManager>("PointerManager")
        .Hook("SetCursorA", &PointerManager::SetCursorA)
        .Hook("SetCursorB", &PointerManager::SetCursorB)
        .Hook("ResetCursor", &PointerManager::ResetCursor)
        .Hook("SuspendHover", &PointerManager::SuspendHover)
        .Hook("ClearHover", &PointerManager::ClearHover)
        .Hook("ClearClickable", &PointerManager::ClearClickable)
        .Hook("Click", &PointerManager::Click)
        .Hook("EndDragIfAny", &PointerManager::EndDragIfAny)
        .Hook("DeselectToken", &PointerManager::DeselectToken)
        .Hook("SelectHoveredToken", &PointerManager::SelectHoveredToken);
    // Activate is an ordinary member, unlike the static hooks above, so it raises the onClick of
    // the one clickable it is called on.
    r.RegisterComponent<MapClickable>("MapClickable").Hook("Activate", &MapClickable::Activate);
    r.RegisterComponent<MapTouchInput>("MapTouchInput");
    r.RegisterComponent<PointerDownTracker>("PointerDownTracker");
    r.RegisterComponent<MapCursorPanel>("MapCursorPanel")
        .Hook("Pick", &MapCursorPanel::Pick)
        .Hook("Hold", &MapCursorPanel::Hold)
        .Hook("Release", &MapCursorPanel::Release)
        .Hook("SetHoldPosition", &MapCursorPanel::SetHoldPosition);
    r.RegisterComponent<UiDragLayer>("UiDragLayer");
    r.RegisterComponent<SettingBoundVisibility>("SettingBoundVisibility").Hook("Apply", &SettingBoundVisibility::Apply);
}

}  // namespace game
