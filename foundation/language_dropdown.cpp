/*
 * Ties a dropdown to the current language: Fill lists the language names and shows the current
 * one, and a new choice sets the language by its index and then raises languageChanged. The option
 * order therefore has to match the language numbering.
 */
#include "foundation/language_dropdown.h"

#include "foundation/language_state.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

void LanguageDropdown::Awake() {
    dropdown_ = GetComponent<engine::ui::Dropdown>();
    if (!dropdown_) {
        engine::Debug::LogWarning("LanguageDropdown on '" + gameObject().path() + "': no dropdown");
        return;
    }
    listener_ = dropdown_->onValueChanged.AddListener([this](int) {
        if (dropdown_) OnChanged(*dropdown_);
    });
}

void LanguageDropdown::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (dropdown_ && listener_) dropdown_->onValueChanged.RemoveListener(listener_);
}

void LanguageDropdown::Fill() {
    if (!dropdown_) return;
    dropdown_->ClearOptions();
    const auto names = LanguageState::GetLanguageNames();
    if (!names) {
        engine::Debug::LogWarning("LanguageDropdown: no language list to show");
        return;
    }
    dropdown_->AddOptions(*names);
    SetShownValue(LanguageState::GetLanguage());
}

void LanguageDropdown::SetShownValue(int index) {
    if (!dropdown_) return;
    // Set without notifying, since a notification would run OnChanged and raise languageChanged
    // for a value nobody chose.
    dropdown_->SetValueWithoutNotify(index);
    dropdown_->RefreshShownValue();
}

void LanguageDropdown::OnChanged(engine::ui::Dropdown& changed) {
    // Set first, so that handlers of languageChanged read the new language.
    LanguageState::SetLanguage(changed.value());
    languageChanged.Invoke();
}

}  // namespace game
