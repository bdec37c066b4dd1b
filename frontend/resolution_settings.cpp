/*
 * Links a dropdown and an optional toggle to the screen's mode and full-screen state. Awake
 * attaches the listeners, then Start fills the controls through setters that raise no event, so
 * showing the current state doesn't apply it again. The dropdown's index is the link between the
 * two halves: options are added in the order of the mode list, and a choice is looked up by that
 * index.
 */
#include "frontend/resolution_settings.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/debug.h"
#include "platform/servers/screen.h"

namespace game {

void ResolutionSettings::Awake() {
    dropdown_ = GetComponent<engine::ui::Dropdown>();
    const engine::Ref<ResolutionSettings> self(this);
    if (dropdown_) {
        // The lambda holds a Ref, not a bare this, so a late call after destruction does nothing.
        listener_ = dropdown_->onValueChanged.AddListener([self](int) {
            if (self && self->dropdown_) self->OnResolutionChosen(*self->dropdown_);
        });
    }
    if (fullScreenToggle) {
        toggleListener_ = fullScreenToggle->onValueChanged.AddListener([self](bool) {
            if (self) self->OnFullScreenToggled();
        });
    }
}

void ResolutionSettings::OnDestroy() {
    if (dropdown_ && listener_) dropdown_->onValueChanged.RemoveListener(listener_);
    if (fullScreenToggle && toggleListener_) fullScreenToggle->onValueChanged.RemoveListener(toggleListener_);
}

void ResolutionSettings::Populate() {
    if (dropdown_) {
        dropdown_->ClearOptions();
        const std::vector<engine::Resolution> modes = engine::Screen::resolutions();
        const int width = engine::Screen::width();
        const int height = engine::Screen::height();
        std::vector<std::string> texts;
        int current = 0;
        for (std::size_t i = 0; i < modes.size(); ++i) {
            texts.push_back(modes[i].ToString());
            // There is no break, so a later match wins: with 1280x720, 1920x1080 and 1920x1080 in
            // the list and a 1920x1080 window, current ends at 2.
            if (modes[i].width == width && modes[i].height == height) current = static_cast<int>(i);
        }
        dropdown_->AddOptions(texts);
        ShowIndex(current);
    }
    if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(engine::Screen::fullScreen());
}

void ResolutionSettings::ShowIndex(int index) {
    if (!dropdown_) return;
    dropdown_->SetValueWithoutNotify(index);
    dropdown_->RefreshShownValue();
}

void ResolutionSettings::OnResolutionChosen(engine::ui::Dropdown& changed) {
    const std::vector<engine::Resolution> modes = engine::Screen::resolutions();
    const int index = changed.value();
    // The list is read afresh, so an index from an earlier, longer list may no longer fit.
    if (index < 0 || index >= static_cast<int>(modes.size())) {
        engine::Debug::LogWarning("resolution: option " + std::to_string(index) + " is not among the display's modes");
        return;
    }
    const engine::Resolution& chosen = modes[static_cast<std::size_t>(index)];
    engine::Debug::Log("resolution: switching to " + chosen.ToString());
    const engine::Ref<ResolutionSettings> self(this);
    engine::Screen::SetResolution(chosen.width, chosen.height, engine::Screen::fullScreen());
    // The Ref is tested again because the object could be gone after the switch, and onChanged is
    // its member.
    if (self) onChanged.Invoke();
}

void ResolutionSettings::OnFullScreenToggled() {
    if (!fullScreenToggle) return;
    const bool full = fullScreenToggle->isOn();
    engine::Debug::Log(std::string("resolution: full screen ") + (full ? "on" : "off"));
    engine::Screen::SetFullScreen(full);
}

void ResolutionSettings::SetDefaultResolution() {
    engine::Screen::SetResolution(kDefaultWidth, kDefaultHeight, engine::Screen::fullScreen());
}

}  // namespace game
