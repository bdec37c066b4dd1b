// KeyBindingManager: the scene instance through which keyboard input reaches the game. Every
// frame it ticks each binding (KeyController) and polls the axis triggers, unless key polling is
// suspended, and raises anyKeyPressed when any key went down outside a scene change. It keeps two
// tables from binding name to key, primary and alternate, which the player profile stores (as key
// names, SavedKeyBindings) and gives back when it is loaded; every binding change rebuilds them
// and saves the profile. The boot scene holds the one instance, kept for the whole run.
//
//     KeyBindingManager::ApplySaved(profile.savedKeyBindings);   // after a profile is loaded
//     profile.savedKeyBindings = KeyBindingManager::BuildSaved(); // when it is written
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/axis_event_trigger.h"
#include "foundation/key_controller.h"
#include "foundation/saved_key_bindings.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/servers/key_code.h"

namespace game {

// A localised name shown for a key instead of its own name.
struct KeyDisplayName {
    engine::KeyCode key = engine::KeyCode::None;
    std::shared_ptr<TextObject> label;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("label", label);
    }
};

class KeyBindingManager : public engine::Behaviour {
public:
    using KeyTable = std::map<std::string, engine::KeyCode>;

    static inline engine::EngineStatic<KeyTable> primaryKeys;
    static inline engine::EngineStatic<KeyTable> alternateKeys;
    // The bindings of the instance that woke last; none before.
    static inline engine::EngineStatic<std::optional<std::vector<std::shared_ptr<KeyController>>>> allBindings;
    static inline engine::EngineStatic<engine::Ref<KeyBindingManager>> instance;

    // Every binding of the game, in tick order.
    std::vector<std::shared_ptr<KeyController>> bindings;
    std::vector<AxisEventTrigger> axisTriggers;
    engine::Event<> anyKeyPressed;
    // Receives every change text.
    engine::Event<std::string> bindingChanged;
    std::vector<KeyDisplayName> keyNames;

    KeyBindingManager();
    ~KeyBindingManager() override;

    template <class V>
    void Fields(V& v) {
        v("bindings", bindings);
        v("axisTriggers", axisTriggers);
        v("anyKeyPressed", anyKeyPressed);
        v("bindingChanged", bindingChanged);
        v("keyNames", keyNames);
    }

    // A binding changed: bindingChanged with the text (when there is an instance), Rebuild, and
    // the profile saved without notification.
    static void OnBindingChanged(const std::string& changeText);
    // Both tables from the bindings, in order. A second binding with a name already used is an
    // error and is left out: the first keeps the name.
    static void Rebuild();
    // The two tables as the profile stores them (key names).
    static SavedKeyBindings BuildSaved();
    // Replaces both tables with the stored ones and gives each binding its stored keys, so a
    // rebind lasts over a restart. Unknown key names, and names no binding has, are skipped with
    // a warning; a stored "none" key leaves the binding's key as it is.
    static void ApplySaved(const SavedKeyBindings& saved);
    // Rebuild, then the table.
    static const KeyTable& GetPrimaryKeys();
    static const KeyTable& GetAlternateKeys();
    static void SetPrimaryKeys(KeyTable table) { primaryKeys = std::move(table); }
    static void SetAlternateKeys(KeyTable table) { alternateKeys = std::move(table); }
    // Every binding takes its default keys; then Rebuild. Rows are not refreshed and nothing is
    // saved.
    static void ResetAllToDefaults();
    // The name of the binding's primary key, or the label of the last keyNames entry of that key
    // when there is an instance.
    static std::string GetKeyDisplayName(const KeyController& binding);
    // The bindings (none before an instance woke).
    static const std::vector<std::shared_ptr<KeyController>>* GetAllBindings();

    // Designer hook of the same name.
    void ResetAllToDefaultsHook() { ResetAllToDefaults(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
