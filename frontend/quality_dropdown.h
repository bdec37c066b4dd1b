// QualityDropdown: the settings screen's quality choice, on an object with a dropdown. At start
// it lists the quality level names (GraphicsQualityManager::GetQualityNames, in level order) and
// shows the engine's current level without applying it again; choosing an option sets that
// quality level and raises onChanged. Without a dropdown on its object it does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"

namespace game {

class QualityDropdown : public engine::Behaviour {
public:
    engine::Event<> onChanged;

    template <class V>
    void Fields(V& v) {
        v("onChanged", onChanged);
    }

    // Refills the options with the level names and shows the current level.
    void Populate();
    // Shows the option at the index (its caption too) without raising the dropdown's event.
    void ShowIndex(int index);
    // GraphicsQualityManager::SetQuality(the dropdown's value), then onChanged.
    void OnValueChanged(engine::ui::Dropdown& changed);

protected:
    void Awake() override;
    void Start() override { Populate(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Dropdown> dropdown_;
    engine::ListenerId listener_;
};

}  // namespace game
