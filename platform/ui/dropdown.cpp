/*
 * Keeps the selected index, the caption and the optional caption text in step; both public setters
 * go through Set, which refreshes the caption before it notifies, so listeners read the new text.
 */
#include "platform/ui/dropdown.h"

#include "platform/core/mathf.h"

namespace engine::ui {

void Dropdown::Set(int value, bool notify) {
    if (value == value_ || options.empty()) return;
    value_ = Mathf::Clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (options.empty() || !interactable) return;
    // The modulo wraps: with 3 options, index 2 leads to 3 % 3 = 0.
    SetValue((value_ + 1) % static_cast<int>(options.size()));
}

void Dropdown::RefreshShownValue() {
    if (options.empty()) {
        caption_.clear();
    } else {
        // Clamps only the lookup; value_ itself keeps an index the list does not reach.
        const int at = Mathf::Clamp(value_, 0, static_cast<int>(options.size()) - 1);
        caption_ = options[static_cast<std::size_t>(at)].text;
    }
    if (captionTextComponent) captionTextComponent->text = caption_;
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back(OptionData{t});
}

}  // namespace engine::ui
