/*
 * Keeps a dropdown and the preset selector in step. Awake subscribes to the dropdown, Fill shows
 * the selector's names and stored index, and a choice travels back through OnValueChanged.
 */
#include "frontend/preset_dropdown.h"

#include "frontend/preset_selector.h"
#include "platform/core/game_object.h"

namespace game {

void PresetDropdown::Awake() {
    dropdown_ = GetComponent<engine::ui::Dropdown>();
    if (!dropdown_) return;
    dropdown_->ClearOptions();
    const engine::Ref<PresetDropdown> self(this);
    listener_ = dropdown_->onValueChanged.AddListener([self](int value) {
        if (self) self->OnValueChanged(value);
    });
}

void PresetDropdown::OnDestroy() {
    if (dropdown_ && listener_) dropdown_->onValueChanged.RemoveListener(listener_);
}

void PresetDropdown::Fill() {
    if (!dropdown_) return;
    dropdown_->ClearOptions();
    dropdown_->AddOptions(PresetSelector::GetNames());
    // Shown, not chosen: the dropdown's event would apply the preset over the player's settings.
    dropdown_->SetValueWithoutNotify(PresetSelector::GetIndex());
    dropdown_->RefreshShownValue();
}

void PresetDropdown::Detect() {
    if (!dropdown_) return;
    // DetectIndex also stores and applies the preset it finds, so this does more than refresh the
    // display.
    dropdown_->SetValueWithoutNotify(PresetSelector::DetectIndex());
}

void PresetDropdown::OnValueChanged(int value) {
    // Held locally because SetIndex raises events whose listeners may destroy this component.
    const engine::Ref<engine::ui::Dropdown> dropdown = dropdown_;
    PresetSelector::SetIndex(value);
    if (dropdown) dropdown->SetValueWithoutNotify(value);
}

}  // namespace game
