/*
 * Turns raw key state into a binding's pressed and released events, and captures new keys while a
 * rebind waits. Tick chooses between the two, so a binding being rebound raises neither event.
 * Captured and preset keys go through the same setters, which end the wait and tell
 * KeyBindingManager.
 */
#include "foundation/key_controller.h"

#include <string>

#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "foundation/key_binding_manager.h"
#include "foundation/key_binding_row.h"
#include "platform/servers/input.h"

namespace game {

using engine::Input;
using engine::KeyCode;

bool KeyController::WasPressed() const { return Input::GetKeyDown(primary) || Input::GetKeyDown(alternate); }

bool KeyController::WasReleased() const { return Input::GetKeyUp(primary) || Input::GetKeyUp(alternate); }

void KeyController::Tick() {
    if (GameStateFlags::GetFlag1() && !worksWhileHeld) return;
    if (GameStateFlags::GetFlag9()) return;
    if (rebindingPrimary || rebindingAlternate) {
        ListenForRebind();
        return;
    }
    if (WasPressed()) pressed.Invoke();
    if (WasReleased()) released.Invoke();
}

namespace {

// The lowest key code that went down this frame, when any key is held; the down set is ordered
// by code.
std::optional<KeyCode> FirstKeyDown() {
    if (!Input::anyKey()) return std::nullopt;
    const auto& down = Input::state().down;
    if (down.empty()) return std::nullopt;
    return *down.begin();
}

}  // namespace

void KeyController::ListenForRebind() {
    if (rebindingPrimary) {
        // When Escape is the lowest of several keys that went down together, the whole frame is
        // passed over and the wait goes on.
        if (const std::optional<KeyCode> key = FirstKeyDown(); key && *key != KeyCode::Escape) {
            SetPrimaryKey(*key);
            // Returning here keeps the same key press from also filling a waiting alternate key.
            return;
        }
    }
    if (rebindingAlternate) {
        if (const std::optional<KeyCode> key = FirstKeyDown(); key && *key != KeyCode::Escape) SetAlternateKey(*key);
    }
}

void KeyController::SetPrimaryKey(KeyCode key) {
    primary = key;
    if (KeyBindingRow* r = row_.get()) r->Refresh();
    rebindingPrimary = false;
    // Comes after the store because the manager rebuilds its tables from the bindings and saves
    // the profile during this call.
    Announce(key);
}

void KeyController::SetAlternateKey(KeyCode key) {
    alternate = key;
    if (KeyBindingRow* r = row_.get()) r->Refresh();
    rebindingAlternate = false;
    Announce(key);
}

void KeyController::Announce(KeyCode key) {
    KeyBindingManager::OnBindingChanged(keyName + kChangeTextSeparator + std::string(engine::KeyCodeName(key)));
}

// Writes the fields directly, so nothing is announced or saved. With defaultPrimary 286, a primary
// of None becomes 286, while a key already chosen stays.
void KeyController::ApplyDefaultsIfUnset() {
    if (primary == KeyCode::None) primary = defaultPrimary;
    if (alternate == KeyCode::None) alternate = defaultAlternate;
}

void KeyController::SetRow(KeyBindingRow* row) { row_ = row; }

}  // namespace game
