/*
 * Keeps a number within its limits and shows it as a fill. Arrow keys and normalised values both
 * go through SetValue, which updates the fill before raising the event.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine::ui {

float Slider::Constrain(float value) const {
    // The limits may be given in either order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float v = Mathf::Clamp(value, low, high);
    if (wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::SetValue(float value) {
    const float v = Constrain(value);
    // A step against an end of the range changes nothing and raises no event.
    if (v == value_) return;
    value_ = v;
    ShowFill();
    onValueChanged.Invoke(value_);
}

void Slider::ShowFill() {
    if (!fillRect) return;
    fillRect->anchorMin.x = 0.0f;
    // Value 3 in a range of 2 to 6 fills a quarter.
    fillRect->anchorMax.x = normalizedValue();
}

bool Slider::OnMove(MoveDirection direction) {
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f;
    SetValue(value_ + (direction == MoveDirection::Right ? step : -step));
    return true;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return Mathf::Clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp(t, 0.0f, 1.0f));
}

}  // namespace engine::ui
