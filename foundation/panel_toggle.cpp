/*
 * Shows or hides a panel through its slide when Awake finds one, otherwise by switching the object
 * itself. Show and Toggle respect the lock, while SetShown applies whatever it is given, so direct
 * callers bypass it.
 */
#include "foundation/panel_toggle.h"

#include "foundation/game_state_flags.h"
#include "foundation/map_input_hooks.h"
#include "platform/core/game_object.h"

namespace game {

void PanelToggle::Awake() {
    rect = gameObject().GetComponent<engine::ui::RectTransform>();
    animator = gameObject().GetComponent<PanelSlide>();
    if (animator) {
        animator->TakeRectangle(rect);
    } else {
        // Switched off directly rather than through SetShown, so starting hidden does not raise
        // onHide.
        gameObject().SetActive(false);
    }
}

void PanelToggle::SetShown(bool shown) {
    if (animator)
        animator->SetSlideShown(shown);
    else
        gameObject().SetActive(shown);
    if (shown)
        onShow.Invoke();
    else
        onHide.Invoke();
}

bool PanelToggle::IsShown() const { return animator ? animator->IsSlideShown() : gameObject().activeSelf(); }

void PanelToggle::Toggle() {
    if (respectModal && GameStateFlags::GetFlag5()) return;
    if (IsShown())
        Hide();
    else if (!lockedHidden)
        Show();
}

void PanelToggle::Show() {
    if (!lockedHidden) SetShown(true);
}

void PanelToggle::Hide() {
    SetShown(false);
    mapInputHooks->clearHover();
}

void PanelToggle::HideFirstTime() {
    if (!IsShown() || hiddenOnce) return;
    Hide();
    // Set only after a real hide, so calls made while the panel is hidden don't use up the one
    // chance.
    hiddenOnce = true;
}

void PanelToggle::ToggleLock() {
    lockedHidden = IsShown();
    SetShown(!lockedHidden);
}

}  // namespace game
