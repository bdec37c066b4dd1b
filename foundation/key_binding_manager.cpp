/*
 * Polls the key bindings and axis triggers each frame and converts the bindings' keys to and from
 * the named tables kept in a profile. The KeyController objects hold the keys in use; the static
 * tables are a copy by name that Rebuild refills from them. Loading runs the other way, from saved
 * names through the tables into the bindings. Static calls reach the bindings through allBindings,
 * which Awake fills, and treat a missing list as empty.
 */
#include "foundation/key_binding_manager.h"

#include <set>

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "foundation/save_files.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"

namespace game {

using engine::Debug;
using engine::KeyCode;

namespace {

// The shared empty list lets callers loop without a test before Awake has run.
const std::vector<std::shared_ptr<KeyController>>& Bindings() {
    static const std::vector<std::shared_ptr<KeyController>> none;
    const auto& all = KeyBindingManager::allBindings.value();
    return all ? *all : none;
}

std::map<std::string, std::string> Names(const KeyBindingManager::KeyTable& table) {
    std::map<std::string, std::string> out;
    for (const auto& [name, key] : table) out[name] = std::string(engine::KeyCodeName(key));
    return out;
}

// The stored table with its key names read back; an unknown key name is left out with a warning.
// An empty name is a binding without a key.
KeyBindingManager::KeyTable Keys(const std::map<std::string, std::string>& stored, const char* which) {
    KeyBindingManager::KeyTable out;
    for (const auto& [name, keyName] : stored) {
        if (keyName.empty()) {
            out[name] = KeyCode::None;
            continue;
        }
        const std::optional<KeyCode> key = engine::KeyCodeFromName(keyName);
        if (!key) {
            Debug::LogWarning(fmt::format("KeyBindingManager: the profile's {} key '{}' of '{}' is no key; skipped",
                                          which, keyName, name));
            continue;
        }
        out[name] = *key;
    }
    return out;
}

}  // namespace

KeyBindingManager::KeyBindingManager() = default;
KeyBindingManager::~KeyBindingManager() = default;

void KeyBindingManager::Awake() {
    instance = this;
    // The bindings work in every scene: the manager goes with the boot scene's kept objects.
    engine::DontDestroyOnLoad(transform().root().gameObject());
    // The static list shares its KeyController objects with the member list, so a key set through
    // either is seen by both.
    allBindings = bindings;
    for (const auto& b : bindings) {
        if (b) b->ApplyDefaultsIfUnset();
    }
}

void KeyBindingManager::OnDestroy() {
    // A manager that is no longer the current instance must not clear its successor's pointer.
    if (instance.get() == this) instance = nullptr;
}

void KeyBindingManager::Update() {
    // Flag 12 silences bindings and axes only; anyKeyPressed still fires under it and is held back
    // by flag 9 alone.
    if (!GameStateFlags::GetFlag12()) {
        // A copy: a binding's reaction may replace the list (a scene change).
        const auto all = Bindings();
        for (const auto& b : all) {
            if (b) b->Tick();
        }
        for (AxisEventTrigger& t : axisTriggers) t.Poll();
    }
    if (engine::Input::anyKeyDown() && !GameStateFlags::GetFlag9()) anyKeyPressed.Invoke();
}

// Listeners run before Rebuild, so the static tables still hold the old keys during the event. The
// save's result is dropped: a failed write does not undo the change.
void KeyBindingManager::OnBindingChanged(const std::string& changeText) {
    if (KeyBindingManager* m = instance.get()) m->bindingChanged.Invoke(changeText);
    Rebuild();
    (void)SaveFiles::SaveProfile(false);
}

void KeyBindingManager::Rebuild() {
    primaryKeys->clear();
    alternateKeys->clear();
    for (const auto& b : Bindings()) {
        if (!b) continue;
        // The first binding of a name wins, as in ApplySaved. The getters rebuild too, so a
        // duplicate is reported on each of their calls.
        if (primaryKeys->count(b->keyName)) {
            Debug::LogError(fmt::format("KeyBindingManager: a second binding is named '{}'; the first keeps the name",
                                        b->keyName));
            continue;
        }
        (*primaryKeys)[b->keyName] = b->primary;
        (*alternateKeys)[b->keyName] = b->alternate;
    }
}

// Converts the tables as they stand, without a Rebuild, so a key written straight into a binding
// is missing until one has run.
SavedKeyBindings KeyBindingManager::BuildSaved() { return {Names(primaryKeys), Names(alternateKeys)}; }

void KeyBindingManager::ApplySaved(const SavedKeyBindings& saved) {
    primaryKeys = Keys(saved.primaryKeys, "primary");
    alternateKeys = Keys(saved.alternateKeys, "alternate");
    std::set<std::string> known;
    for (const auto& b : Bindings()) {
        // The insert both collects the known names and skips a later binding of the same name.
        if (!b || !known.insert(b->keyName).second) continue;
        // A stored empty name becomes None and leaves the binding's key alone: with primary A and
        // a saved "", the binding keeps A while the table says None until the next Rebuild.
        if (const auto it = primaryKeys->find(b->keyName); it != primaryKeys->end() && it->second != KeyCode::None)
            b->primary = it->second;
        if (const auto it = alternateKeys->find(b->keyName); it != alternateKeys->end() && it->second != KeyCode::None)
            b->alternate = it->second;
    }
    // Without a list no name is known, and every saved entry would be warned about.
    if (!allBindings.value().has_value()) return;
    // A set, so that a name found in both tables gives one warning.
    std::set<std::string> unknown;
    for (const auto* table : {&saved.primaryKeys, &saved.alternateKeys}) {
        for (const auto& entry : *table) {
            if (!known.count(entry.first)) unknown.insert(entry.first);
        }
    }
    for (const std::string& name : unknown)
        Debug::LogWarning("KeyBindingManager: the profile names a binding '" + name + "' that the game has not; skipped");
}

const KeyBindingManager::KeyTable& KeyBindingManager::GetPrimaryKeys() {
    Rebuild();
    return primaryKeys;
}

const KeyBindingManager::KeyTable& KeyBindingManager::GetAlternateKeys() {
    Rebuild();
    return alternateKeys;
}

// Unlike OnBindingChanged, this neither raises bindingChanged nor saves the profile.
void KeyBindingManager::ResetAllToDefaults() {
    for (const auto& b : Bindings()) {
        if (!b) continue;
        b->primary = b->defaultPrimary;
        b->alternate = b->defaultAlternate;
    }
    Rebuild();
}

std::string KeyBindingManager::GetKeyDisplayName(const KeyController& binding) {
    std::string name(engine::KeyCodeName(binding.primary));
    if (const KeyBindingManager* m = instance.get()) {
        for (const KeyDisplayName& entry : m->keyNames) {
            // The search goes on after a match, so the last labelled entry for the key wins; with
            // none, the key code's name stays.
            if (entry.key == binding.primary && entry.label) name = entry.label->GetText();
        }
    }
    return name;
}

// Null means no list has been set yet, which differs from a list that is empty.
const std::vector<std::shared_ptr<KeyController>>* KeyBindingManager::GetAllBindings() {
    const auto& all = allBindings.value();
    return all ? &*all : nullptr;
}

}  // namespace game
