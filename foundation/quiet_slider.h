// QuietSlider: a slider whose value code can set with or without raising its change event -- the
// replay panel moves its frame slider to each applied frame without seeking again.
#pragma once

#include "platform/ui/slider.h"

namespace game {

class QuietSlider : public engine::ui::Slider {
public:
    using engine::ui::Slider::SetValue;
    // Clamps (and rounds) the value as the slider does; raises onValueChanged only when the
    // stored value changed and notify is set.
    void SetValue(float value, bool notify) {
        if (notify)
            Slider::SetValue(value);
        else
            SetValueWithoutNotify(value);
    }
};

}  // namespace game
