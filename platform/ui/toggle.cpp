/*
 * Changes a toggle's value and keeps its group membership in step from Awake to OnDestroy.
 */
#include "platform/ui/toggle.h"

namespace engine::ui {

void Toggle::Awake() {
    Show();
    if (group) group->RegisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (group) group->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group.get() == newGroup) return;
    if (group) group->UnregisterToggle(*this);
    group = newGroup;
    if (group) group->RegisterToggle(*this);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    if (!value && group && !group->allowSwitchOff && !group->AnyTogglesOn(this)) return;
    // Stored before the group is told: each other member's SetIsOn(false) is refused unless
    // AnyTogglesOn finds this one on.
    isOn_ = value;
    Show();
    if (isOn_ && group) group->NotifyToggleOn(*this);
    onValueChanged.Invoke(isOn_);
}

}  // namespace engine::ui
