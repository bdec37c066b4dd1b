// Selectable: the base of the UI controls the player can use (buttons ...). Its interactable
// flag says whether the control takes the player's input; code switches it to offer or withdraw
// a control without hiding it.
#pragma once

#include "platform/core/component.h"

namespace engine::ui {

class Selectable : public Behaviour {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable; }
};

}  // namespace engine::ui
