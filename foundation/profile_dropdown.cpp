/*
 * Mirrors the profile list in a dropdown and turns a pick into a profile switch. Refresh sets
 * profileNames and newProfileIndex, which OnValueChanged uses to interpret an index, so both must
 * match the options on display. A refused pick returns to selectedIndex, the last accepted option.
 */
#include "foundation/profile_dropdown.h"

#include "foundation/game_flow.h"
#include "platform/core/debug.h"

namespace game {

void ProfileDropdown::Start() {
    if (engine::ui::Dropdown* d = dropdown.get()) d->onValueChanged.AddListener([this](int) { OnValueChanged(); });
}

void ProfileDropdown::Refresh() {
    engine::ui::Dropdown* d = dropdown.get();
    if (!d) return;
    d->ClearOptions();
    profileNames = GameFlow::GetProfileNames();
    int current = 0;
    std::vector<std::string> options;
    if (const ProfileData* profile = GameFlow::GetProfileData()) {
        options = profileNames;
        // The extra option follows the names: with three profiles at 0 to 2 it is 3.
        newProfileIndex = static_cast<int>(profileNames.size());
        for (int i = 0; i < static_cast<int>(profileNames.size()); ++i) {
            if (profileNames[i] == profile->name) {
                current = i;
                break;
            }
        }
    } else {
        newProfileIndex = 0;
    }
    options.push_back(newProfileLabel ? newProfileLabel->GetText() : std::string());
    d->AddOptions(options);
    Select(current);
}

void ProfileDropdown::Select(int index) {
    engine::ui::Dropdown* d = dropdown.get();
    if (!d) return;
    d->SetValue(index);
    d->RefreshShownValue();
    selectedIndex = index;
}

void ProfileDropdown::OnValueChanged() {
    engine::ui::Dropdown* d = dropdown.get();
    if (!d) return;
    const int index = d->value();
    if (index == newProfileIndex) {
        engine::Debug::Log("ProfileDropdown: opening the new-profile panel");
        if (engine::GameObject* panel = newProfilePanel.get()) panel->SetActive(true);
        else engine::Debug::LogError("ProfileDropdown: no new-profile panel");
        // Moving off the last option lets the player pick it again, since the change event needs a
        // different value.
        Select(selectedIndex);
        return;
    }
    // The bounds come first, so || stops before an invalid index reaches profileNames.
    if (index < 0 || index >= static_cast<int>(profileNames.size()) || !GameFlow::SwitchProfile(profileNames[index])) {
        Select(selectedIndex);
        return;
    }
    selectedIndex = index;
}

}  // namespace game
