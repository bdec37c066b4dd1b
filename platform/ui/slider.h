// Slider: the value control model of the UI kit. A value set from code is clamped to
// [minValue, maxValue] (rounded to the nearest integer, halves to even, with wholeNumbers) and
// fires onValueChanged when it changes, as the engine's slider does; SetValueWithoutNotify
// applies the same clamping silently. Pressing or dragging the pointer on it sets the value at
// the pointer's place along its width; while it holds the focus, Left and Right move the value by
// a tenth of its range (by 1 with wholeNumbers). It takes no input while not interactable. Its
// fill (a child element, optional) spans the part of its width up to the value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable, public PointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;

    float value() const { return value_; }
    // Clamps (and rounds), stores, and fires onValueChanged when the stored value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) {
        value_ = Constrain(value);
        ShowFill();
    }
    // The value's place between minValue and maxValue, 0 to 1 (0 when the range is empty).
    float normalizedValue() const;
    // Sets the value at a place between minValue (0) and maxValue (1), as SetValue does.
    void SetNormalizedValue(float t);
    void OnPointerDown(const PointerEventData& e) override {
        if (interactable) SetNormalizedValue(e.NormalizedInTarget().x);
    }
    void OnDrag(const PointerEventData& e) override {
        if (interactable) SetNormalizedValue(e.NormalizedInTarget().x);
    }
    bool OnMove(MoveDirection direction) override;

    template <class V>
    void Fields(V& v) {
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("onValueChanged", onValueChanged);
        v("interactable", interactable);
        v("navigation", navigation);
        v("fillRect", fillRect);
    }

protected:
    void Awake() override { ShowFill(); }

private:
    void ShowFill();
    float Constrain(float value) const;
    float value_ = 0.0f;
};

}  // namespace engine::ui
