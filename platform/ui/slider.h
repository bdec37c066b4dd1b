// Slider: the value control model of the UI kit. A value set from code is clamped to
// [minValue, maxValue] (rounded to the nearest integer, halves to even, with wholeNumbers) and
// fires onValueChanged when it changes, as the engine's slider does; SetValueWithoutNotify
// applies the same clamping silently. Pressing or dragging the pointer on it sets the value at
// the pointer's place along its width.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/event_system.h"

namespace engine::ui {

class Slider : public Behaviour, public PointerHandler {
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
    // Sets the value at a place between minValue (0) and maxValue (1), as SetValue does.
    void SetNormalizedValue(float t);
    void OnPointerDown(const PointerEventData& e) override { SetNormalizedValue(e.NormalizedInTarget().x); }
    void OnDrag(const PointerEventData& e) override { SetNormalizedValue(e.NormalizedInTarget().x); }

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
