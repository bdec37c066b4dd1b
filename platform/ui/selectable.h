// Selectable: the base of the UI controls the player can use (buttons, toggles, sliders,
// dropdowns, input fields). Its interactable flag says whether the control takes the player's
// input; code switches it to offer or withdraw a control without hiding it.
//
// Keyboard use (see event_system.h): a selectable can hold the focus. Its navigation says where
// the arrow keys and Tab take the focus from it: in Automatic mode to the next or previous
// control in the layout's order, in Explicit mode to the neighbour set for that direction (none:
// the focus stays), in None mode nowhere. Return or Space on the focused control calls OnSubmit
// (a button presses, a toggle flips, a dropdown moves to its next option); OnMove lets a control
// take an arrow key for itself (a slider's Left and Right change its value).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine::ui {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

class Selectable;

struct Navigation {
    enum class Mode { None = 0, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("selectOnUp", selectOnUp);
        v("selectOnDown", selectOnDown);
        v("selectOnLeft", selectOnLeft);
        v("selectOnRight", selectOnRight);
    }
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Navigation navigation;

    bool IsInteractable() const { return interactable; }
    // Whether the control can take the focus now: active, enabled and interactable.
    bool CanFocus() const { return interactable && isActiveAndEnabled(); }

    // Return or Space while the control holds the focus.
    virtual void OnSubmit() {}
    // An arrow key while the control holds the focus; true when the control used it (the focus
    // then stays).
    virtual bool OnMove(MoveDirection) { return false; }
};

}  // namespace engine::ui
