// ProfileDropdown: lets the player pick a profile or create one. The dropdown lists every
// profile by name and, last, a "new profile" option; picking a name switches to that profile,
// picking the last option opens the new-profile panel and puts the dropdown back on the current
// profile. Refreshed whenever it is enabled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"

namespace game {

class ProfileDropdown : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Dropdown> dropdown;
    std::shared_ptr<TextObject> newProfileLabel;
    engine::Ref<engine::GameObject> newProfilePanel;
    int newProfileIndex = 0;
    int selectedIndex = 0;
    std::vector<std::string> profileNames;

    template <class V>
    void Fields(V& v) {
        v("dropdown", dropdown);
        v("newProfileLabel", newProfileLabel);
        v("newProfilePanel", newProfilePanel);
    }

    // The options anew: with a current profile one per profile name, then the new-profile
    // option; selects the current profile's option (0 when its name is not listed).
    void Refresh();
    // Sets the dropdown's value (which raises its change event when the value changes), refreshes
    // its caption and remembers the index.
    void Select(int index);
    // The dropdown's value: the last option opens the new-profile panel and goes back to the
    // remembered option; any other switches to that profile (back to the remembered option when
    // that fails).
    void OnValueChanged();

protected:
    void Start() override;
    void OnEnable() override { Refresh(); }
};

}  // namespace game
