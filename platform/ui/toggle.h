// Toggle: the on/off control model of the UI kit. Setting isOn from code fires onValueChanged
// when the value changes, as the engine's toggle does; SetIsOnWithoutNotify changes it silently.
// A backend draws it; headless, tests read isOn().
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine::ui {

class Toggle : public Behaviour {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the value and, when it changed, fires onValueChanged with it.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    // Flips the value (a click), firing onValueChanged.
    void Click() { SetIsOn(!isOn_); }

    template <class V>
    void Fields(V& v) {
        v("isOn", isOn_);
        v("onValueChanged", onValueChanged);
    }

private:
    bool isOn_ = true;
};

}  // namespace engine::ui
