// KeyController: the data asset of one keyboard action -- a primary and an alternate key, each
// with a default, and the pressed and released designer events through which the game reacts
// (an event channel asset, heard by a listener in the scene). The key-binding manager ticks every
// binding once a frame; a settings row or a preset changes its keys, and every change is
// announced to the manager as a change text ("<name>|<key name>"), which rebuilds its tables and
// saves the profile.
//
//     {"type": "KeyController", "keyName": "quickSave", "defaultPrimary": 286,
//      "pressed": [{"asset": "events/quick_save", "hook": "Raise"}]}
#pragma once

#include <memory>
#include <string>

#include "foundation/text_object.h"
#include "platform/core/asset.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/servers/key_code.h"

namespace game {

class KeyBindingRow;

class KeyController : public engine::Asset {
public:
    // The binding's name: the key of the manager's tables and of the change texts; unique.
    std::string keyName;
    std::shared_ptr<TextObject> displayName;
    engine::KeyCode defaultPrimary = engine::KeyCode::None;
    engine::KeyCode defaultAlternate = engine::KeyCode::None;
    // The binding still reacts while an overlay holds the game.
    bool worksWhileHeld = false;
    // The current keys; None is unset and takes the default when the manager wakes.
    engine::KeyCode primary = engine::KeyCode::None;
    engine::KeyCode alternate = engine::KeyCode::None;
    bool rebindingPrimary = false;
    bool rebindingAlternate = false;
    engine::Event<> pressed;
    engine::Event<> released;

    template <class V>
    void Fields(V& v) {
        v("keyName", keyName);
        v("displayName", displayName);
        v("defaultPrimary", defaultPrimary);
        v("defaultAlternate", defaultAlternate);
        v("worksWhileHeld", worksWhileHeld);
        v("primary", primary);
        v("alternate", alternate);
        v("pressed", pressed);
        v("released", released);
    }

    // The frame's handling: nothing while an overlay holds the game (unless worksWhileHeld) or a
    // scene loads; while rebinding, the rebinding scan; otherwise pressed once when either key
    // went down, then released once when either went up (both can fire in one frame).
    void Tick();
    // While rebinding: the first key (lowest code) that went down this frame, when a key is
    // held, becomes the primary key (which ends the scan) or else the alternate key. Escape is
    // never bound and leaves the binding waiting.
    void ListenForRebind();
    // Store the key, refresh the row, end the matching rebinding and announce the change.
    void SetPrimaryKey(engine::KeyCode key);
    void SetAlternateKey(engine::KeyCode key);
    void BeginRebindPrimary() { rebindingPrimary = true; }
    void BeginRebindAlternate() { rebindingAlternate = true; }
    // Primary or alternate went down / up this frame.
    bool WasPressed() const;
    bool WasReleased() const;
    // A key of None takes its default.
    void ApplyDefaultsIfUnset();

    const std::string& GetKeyName() const { return keyName; }
    engine::KeyCode GetPrimary() const { return primary; }
    engine::KeyCode GetAlternate() const { return alternate; }
    KeyBindingRow* GetRow() const { return row_.get(); }
    void SetRow(KeyBindingRow* row);

private:
    // The settings row showing this binding, if any.
    engine::Ref<KeyBindingRow> row_;
    void Announce(engine::KeyCode key);
};

}  // namespace game
