/*
 * Switches target objects on or off each frame to match the radio panel's state; a missing target
 * is skipped.
 */
#include "comms/panel/panel_indicators.h"

#include "comms/radio_panel.h"

namespace game {
namespace {

void Follow(engine::GameObject* target, bool on) {
    if (target && target->activeSelf() != on) target->SetActive(on);
}

}  // namespace

void ShowWhileOrderSelected::Update() { Follow(target.get(), RadioPanel::HasSelectedOrder()); }

void ShowWhileRadioOpen::Update() { Follow(target.get(), RadioPanel::IsRadioOpen()); }

}  // namespace game
