/*
 * Switches a scene object between two events; its state is read from the object, not stored here.
 */
#include "mission/toggle_object_action.h"

namespace game {

engine::GameObject& ToggleObjectAction::Target() const {
    return targetObject ? *targetObject : const_cast<engine::GameObject&>(gameObject());
}

bool ToggleObjectAction::IsOn() const { return Target().activeSelf(); }

void ToggleObjectAction::Switch(bool on) {
    // Turning on an already active target thus switches it off and on again.
    if (switchOffFirst) Target().SetActive(false);
    onBefore.Invoke();
    Target().SetActive(on);
    onAfter.Invoke();
}

}  // namespace game
