// UiScreen: marks a UI element as one screen of a menu (a settings screen, a pause panel) for
// keyboard use. While screens are shown, the keyboard's focus stays inside the one drawn on top,
// Escape raises that screen's onBack (its Back button's action, bound in the scene), and the first
// arrow key or Tab focuses its firstSelected control (without one, its first control in the
// layout's order). See event_system.h.
//
//     { "type": "UiScreen", "firstSelected": "Menu/Settings/Quality",
//       "onBack": [ { "target": "Menu/Settings", "component": "GameObject", "hook": "SetActive", "arg": false } ] }
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class UiScreen : public Behaviour {
public:
    Ref<Selectable> firstSelected;
    Event<> onBack;

    template <class V>
    void Fields(V& v) {
        v("firstSelected", firstSelected);
        v("onBack", onBack);
    }

    // The screen's back action (what Escape does while it is on top).
    void Back() { onBack.Invoke(); }
};

}  // namespace engine::ui
