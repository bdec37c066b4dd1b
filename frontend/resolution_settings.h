// ResolutionSettings: the settings screen's display choice, on an object with a dropdown: the
// display's modes (engine::Screen::resolutions) as options with the current window size shown
// (not applied again), the chosen mode applied keeping the full-screen state, and an optional
// toggle that mirrors and sets the full-screen state. SetDefaultResolution is the start-up
// fallback of 1280 x 720.
//
// The option shown at start is the last mode of the window's size (several refresh rates of one
// size end on the last), the first when no mode has that size.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace game {

class ResolutionSettings : public engine::Behaviour {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    engine::Event<> onChanged;
    engine::Ref<engine::ui::Toggle> fullScreenToggle;

    template <class V>
    void Fields(V& v) {
        v("onChanged", onChanged);
        v("fullScreenToggle", fullScreenToggle);
    }

    // Refills the options from the display's modes, shows the one of the current size, and sets
    // the toggle (when there is one, also without a dropdown) to the full-screen state; nothing
    // is applied.
    void Populate();
    // Shows the option at the index without raising the dropdown's event.
    void ShowIndex(int index);
    // Applies the display's mode at the dropdown's value (an info line names it) with the current
    // full-screen state, then onChanged. A value outside today's list changes nothing.
    void OnResolutionChosen(engine::ui::Dropdown& changed);
    // With a toggle: an info line, then the window fills the screen or not as the toggle says.
    void OnFullScreenToggled();
    // 1280 x 720 keeping the full-screen state.
    static void SetDefaultResolution();

protected:
    void Awake() override;
    void Start() override { Populate(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Dropdown> dropdown_;
    engine::ListenerId listener_;
    engine::ListenerId toggleListener_;
};

}  // namespace game
