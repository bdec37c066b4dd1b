/*
 * Connects settings, key presses and fades to events wired in the scene. CodeWordToggles::Start
 * prepares the entries; Update then passes single typed characters to OfferCharacter, which
 * advances each entry's own position and calls Fire once a word is complete.
 */
#include "campaign/code_word_toggles.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/value_tween_helper.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/servers/input.h"

namespace game {

void FadeOnStart::Run() {
    fadeHelper = GetComponent<ValueTweenHelper>();
    ValueTweenHelper* helper = fadeHelper.get();
    if (!helper) return;
    helper->SetDuration(fadeDuration);
    if (fadeMode == 1)
        helper->BeginFadeIn();
    else if (fadeMode == 0)
        helper->BeginFadeOut();
}

void CodeWordToggles::Start() {
    for (CodeWordEntry& e : entries) {
        e.position = 0;
        if (!e.setting) continue;
        e.setting->SetBool(e.initialState);
        e.onFired.Invoke();
        e.isOn = false;
        e.owner = this;
    }
}

void CodeWordToggles::Update() {
    if (!engine::Input::anyKeyDown()) return;
    const std::string& typed = engine::Input::inputString();
    // A frame with several characters is ignored whole and leaves the progress of every word as it
    // was.
    if (typed.size() == 1) OfferCharacter(typed[0]);
}

void CodeWordToggles::OfferCharacter(char c) {
    for (CodeWordEntry& e : entries) {
        // An empty code would count as complete at position 0 and fire on every key.
        if (e.code.empty()) continue;
        const auto at = static_cast<std::size_t>(e.position);
        // The mismatching key is not tried as a new first letter: for "ab", typing a, a, b goes 1,
        // 0, 0 and does not fire.
        e.position = at < e.code.size() && e.code[at] == c ? e.position + 1 : 0;
        if (static_cast<std::size_t>(e.position) >= e.code.size()) Fire(e);
    }
}

void CodeWordToggles::Fire(CodeWordEntry& entry) {
    if (entry.setting) {
        entry.setting->SetBool(!entry.setting->GetBool());
        entry.isOn = !entry.isOn;
        // Counted after the flip above, so the entry just fired is included.
        const bool anyOn = std::any_of(entries.begin(), entries.end(), [](const CodeWordEntry& e) { return e.isOn; });
        if (anyOn)
            onAnyOn.Invoke();
        else
            onAllOff.Invoke();
    }
    entry.onFired.Invoke();
    // Without this reset the next key would be spent on returning to 0, losing the first letter of
    // a repeated word.
    entry.position = 0;
}

void SettingEventSwitch::Start() {
    if (!setting) {
        engine::Debug::LogWarning(fmt::format("SettingEventSwitch on {}: no setting", gameObject().name()));
        return;
    }
    if (setting->GetBool())
        onSet.Invoke();
    else
        onUnset.Invoke();
}

}  // namespace game
