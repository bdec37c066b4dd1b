// ToggleGroup: makes the toggles that join it exclusive -- when one turns on, every other member
// that is on turns off (each firing its onValueChanged), as the engine's toggle group does. With
// allowSwitchOff unset, a member that is on cannot be turned off by a click or by code while it
// is the group's only toggle that is on. Toggles join with Toggle::SetGroup; a destroyed toggle
// simply drops out.
//
//     row.GetComponent<Toggle>()->SetGroup(&group);
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    template <class V>
    void Fields(V& v) {
        v("allowSwitchOff", allowSwitchOff);
    }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other member off; the toggle itself is left as it is.
    void NotifyToggleOn(Toggle& toggle);
    // Whether a live member other than `except` is on.
    bool AnyTogglesOn(const Toggle* except = nullptr) const;
    // The live members, in the order they joined.
    std::vector<Toggle*> Members() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
