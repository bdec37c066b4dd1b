#include "platform/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    Show();
    onValueChanged.Invoke(isOn_);
}

}  // namespace engine::ui
