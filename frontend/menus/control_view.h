// ControlView: draws the state of a UI control that the canvas itself does not show -- a
// toggle's check mark, a dropdown's caption, a slider's value and fill, and a withdrawn (not
// interactable) control dimmed. Each part is optional; the view follows the control every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

class ControlView : public engine::Behaviour {
public:
    // Shown while the toggle is on.
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::GameObject> checkmark;
    // Shows the dropdown's selected option.
    engine::Ref<engine::ui::Dropdown> dropdown;
    engine::Ref<engine::ui::Text> caption;
    // Shows the slider's value as a whole number, and its place as the fill's width (the fill's
    // right anchor at the value's place).
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::RectTransform> fill;
    // Tinted with dimmedColour while the control is not interactable.
    engine::Ref<engine::ui::Selectable> selectable;
    engine::Ref<engine::ui::Graphic> graphic;
    engine::Color dimmedColour{0.3f, 0.32f, 0.3f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("toggle", toggle);
        v("checkmark", checkmark);
        v("dropdown", dropdown);
        v("caption", caption);
        v("slider", slider);
        v("valueText", valueText);
        v("fill", fill);
        v("selectable", selectable);
        v("graphic", graphic);
        v("dimmedColour", dimmedColour);
    }

    // Brings every part in line with its control.
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    engine::Color normalColour_ = engine::Color::white();
};

}  // namespace game
