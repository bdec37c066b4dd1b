// ControlValueRelay: confirms or cancels a settings control and sends its value on as text. It
// sits beside a toggle or a slider: Confirm raises firstEvent at once and sends the control's
// value on the next frame, after the first event's receivers have changed the control; the
// text is "True" or "False" for a toggle and the current culture's number for a slider.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class ControlValueRelay : public engine::Behaviour {
public:
    bool pending = false;
    engine::Event<std::string> valueText;
    engine::Event<> firstEvent;
    engine::Event<> secondEvent;

    template <class V>
    void Fields(V& v) {
        v("valueText", valueText);
        v("firstEvent", firstEvent);
        v("secondEvent", secondEvent);
    }

    // Raises firstEvent, then marks the value to be sent on the next frame.
    void Confirm();
    // Raises secondEvent.
    void Cancel() { secondEvent.Invoke(); }
    // Raises valueText with the toggle's state on this object, then with the slider's value
    // (either when only one is there).
    void SendValue();

protected:
    void Update() override;
};

}  // namespace game
