/*
 * Switches between two panels so that showing one puts the other away. Both toggle hooks go
 * through one static helper with the roles swapped, while the show and hide hooks act on the
 * panels directly. An unset reference is skipped, so the panel that is set still responds.
 */
#include "frontend/panel_pair_switch.h"

#include "foundation/game_state_flags.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void PanelPairSwitch::Toggle(PanelToggle* panel, PanelToggle* other, bool front) {
    if (GameStateFlags::IsAnyBlocking() || !panel) return;
    panel->Toggle();
    // Read after the toggle: when the toggle has just closed this panel, the other keeps its state
    // and its place among its siblings.
    if (!panel->IsShown() || !other) return;
    if (front) other->transform().SetAsLastSibling();
    if (other->IsShown()) other->SetShown(false);
}

void PanelPairSwitch::ToggleFirst() { Toggle(first.get(), second.get(), bringToFront); }
void PanelPairSwitch::ToggleSecond() { Toggle(second.get(), first.get(), bringToFront); }

void PanelPairSwitch::ShowFirst() {
    if (GameStateFlags::IsAnyBlocking()) return;
    if (first) first->Show();
    if (second) second->Hide();
}

void PanelPairSwitch::ShowSecond() {
    if (GameStateFlags::IsAnyBlocking()) return;
    if (second) second->Show();
    if (first) first->Hide();
}

void PanelPairSwitch::HideFirst() {
    if (!GameStateFlags::IsAnyBlocking()) ForceHideFirst();
}

void PanelPairSwitch::HideSecond() {
    if (!GameStateFlags::IsAnyBlocking()) ForceHideSecond();
}

void PanelPairSwitch::ForceHideFirst() {
    if (first) first->Hide();
}

void PanelPairSwitch::ForceHideSecond() {
    if (second) second->Hide();
}

}  // namespace game
