// Toggle: the on/off control model of the UI kit. Setting isOn from code fires onValueChanged
// when the value changes, as the engine's toggle does; SetIsOnWithoutNotify changes it silently.
// A click on it (see event_system.h), or Return or Space while it holds the focus, flips it while
// it is interactable. Its graphic (a check mark, optional) is shown while it is on. A toggle in
// a ToggleGroup (toggle_group.h) turns the group's other members off when it turns on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle_group.h"

namespace engine::ui {

class Toggle : public Selectable, public PointerHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    // Changes the value and, when it changed, fires onValueChanged with it; in a group the others
    // then turn off, and the group's last toggle that is on stays on unless the group allows none.
    void SetIsOn(bool value);
    // Leaves the old group and joins the new one (null: none).
    void SetGroup(ToggleGroup* newGroup);
    void SetIsOnWithoutNotify(bool value) {
        isOn_ = value;
        Show();
    }
    // Flips the value (a click), firing onValueChanged.
    void Click() { SetIsOn(!isOn_); }
    void OnPointerClick(const PointerEventData&) override {
        if (interactable) Click();
    }
    void OnSubmit() override { OnPointerClick({}); }

    template <class V>
    void Fields(V& v) {
        v("isOn", isOn_);
        v("onValueChanged", onValueChanged);
        v("interactable", interactable);
        v("navigation", navigation);
        v("graphic", graphic);
        v("group", group);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show() {
        if (graphic) graphic->SetEnabled(isOn_);
    }
    bool isOn_ = true;
};

}  // namespace engine::ui
