// Slider: the value control model of the UI kit. A value set from code is clamped to
// [minValue, maxValue] (rounded to the nearest integer, halves to even, with wholeNumbers) and
// fires onValueChanged when it changes, as the engine's slider does; SetValueWithoutNotify
// applies the same clamping silently.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine::ui {

class Slider : public Behaviour {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds), stores, and fires onValueChanged when the stored value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
    // The value's place between minValue and maxValue, 0 to 1 (0 when the range is empty).
    float normalizedValue() const;

    template <class V>
    void Fields(V& v) {
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("onValueChanged", onValueChanged);
    }

private:
    float Constrain(float value) const;
    float value_ = 0.0f;
};

}  // namespace engine::ui
