/*
 * Delays a control's value text by a frame through one pending flag, so several confirmations
 * before the next Update send the value once.
 */
#include "foundation/control_value_relay.h"

#include "platform/core/game_object.h"
#include "platform/io/culture.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace game {

void ControlValueRelay::Confirm() {
    firstEvent.Invoke();
    pending = true;
}

void ControlValueRelay::SendValue() {
    if (const auto* toggle = gameObject().GetComponent<engine::ui::Toggle>())
        valueText.Invoke(toggle->isOn() ? "True" : "False");
    if (const auto* slider = gameObject().GetComponent<engine::ui::Slider>())
        valueText.Invoke(engine::Culture::Current().Format(slider->value()));
}

void ControlValueRelay::Update() {
    if (!pending) return;
    // Cleared before sending, so a receiver that calls Confirm again gets another send.
    pending = false;
    SendValue();
}

}  // namespace game
