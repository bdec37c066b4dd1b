// PresetDropdown: binds a dropdown on its object to the preset selector. When the object becomes
// active (the settings screen opens) it lists the presets' names and shows the stored one --
// without applying it again, so the player's own settings stay as they are. Choosing an entry
// applies that preset at once; Detect (a hook, run after the player changes one of the presets'
// settings by hand) shows the preset the settings now form, the custom one when none.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"

namespace game {

class PresetDropdown : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    // Refills the options with PresetSelector::GetNames and shows PresetSelector::GetIndex.
    void Fill();
    // Shows PresetSelector::DetectIndex.
    void Detect();
    // PresetSelector::SetIndex(value), and the dropdown shows it.
    void OnValueChanged(int value);

protected:
    void Awake() override;
    void OnEnable() override { Fill(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Dropdown> dropdown_;
    engine::ListenerId listener_;
};

}  // namespace game
