/*
 * Offers the quality levels in a dropdown and passes a choice on to the quality manager. Awake
 * subscribes, Populate fills the list, and ShowIndex changes the display without raising the event
 * that would set the level again.
 */
#include "frontend/quality_dropdown.h"

#include "frontend/graphics_quality_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"

namespace game {

void QualityDropdown::Awake() {
    dropdown_ = GetComponent<engine::ui::Dropdown>();
    if (!dropdown_) return;
    const engine::Ref<QualityDropdown> self(this);
    listener_ = dropdown_->onValueChanged.AddListener([self](int) {
        // The level is later read from the dropdown itself, so the event's argument is ignored.
        if (self && self->dropdown_) self->OnValueChanged(*self->dropdown_);
    });
}

void QualityDropdown::OnDestroy() {
    if (dropdown_ && listener_) dropdown_->onValueChanged.RemoveListener(listener_);
}

void QualityDropdown::Populate() {
    if (!dropdown_) return;
    dropdown_->ClearOptions();
    dropdown_->AddOptions(GraphicsQualityManager::GetQualityNames());
    ShowIndex(engine::QualitySettings::GetQualityLevel());
}

void QualityDropdown::ShowIndex(int index) {
    if (!dropdown_) return;
    dropdown_->SetValueWithoutNotify(index);
    dropdown_->RefreshShownValue();
}

void QualityDropdown::OnValueChanged(engine::ui::Dropdown& changed) {
    // Setting the quality may destroy this component, so the reference is tested before onChanged
    // is touched.
    const engine::Ref<QualityDropdown> self(this);
    GraphicsQualityManager::SetQuality(changed.value());
    if (self) onChanged.Invoke();
}

}  // namespace game
