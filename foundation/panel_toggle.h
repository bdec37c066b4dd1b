// PanelToggle: shows and hides one HUD or menu panel. With a panel slide (a sliding-panel
// animator) on the same object the panel slides (the toggle writes the slide's shown flag);
// without one its object is switched on and off. Every panel starts hidden. Toggle requests are
// ignored while a modal text input is open (flag 5) unless respectModal is cleared, and
// ToggleLock can lock a panel hidden. The HUD calls SetShown and IsShown; Toggle, Show, Hide,
// HideFirstTime and ToggleLock are hooks for the scenes' UI events.
#pragma once

#include "foundation/panel_slide.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace game {

class PanelToggle : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> rect;  // found at awake
    engine::Ref<PanelSlide> animator;             // found at awake, may be none
    bool respectModal = true;
    bool hiddenOnce = false;
    engine::Event<> onShow;
    engine::Event<> onHide;
    bool lockedHidden = false;

    template <class V>
    void Fields(V& v) {
        v("respectModal", respectModal);
        v("onShow", onShow);
        v("onHide", onHide);
    }

    // Sets the animator's shown flag, or switches the object on or off without one; then
    // raises onShow or onHide.
    void SetShown(bool shown);
    // The animator's shown flag, or whether the object is on.
    bool IsShown() const;

    // Nothing while respectModal and flag 5 are set; otherwise Hide when shown, else Show.
    virtual void Toggle();
    // SetShown(true) unless locked hidden.
    virtual void Show();
    // SetShown(false), then clears the pointer's hover state (the pointer may have been over
    // the panel).
    virtual void Hide();
    // The first call that finds the panel shown hides it; every other call does nothing.
    void HideFirstTime();
    // A shown panel is hidden and locked; a hidden one is shown and unlocked.
    void ToggleLock();

protected:
    // Finds the rectangle and the animator; hands the animator the rectangle and snaps it
    // hidden, or switches the object off when there is no animator.
    void Awake() override;
};

}  // namespace game
