// Small scene components of the menu and campaign scenes; their events are wired in the scenes.
//   FadeOnStart: starts a fade of the ValueTweenHelper on its own object when it starts
//     (fadeMode 0 fades out, 1 fades in, any other value only sets the duration).
//   CodeWordToggles: the player types code words; each entry's word, typed in order, flips its
//     bool setting and raises its onFired, and the owner raises onAnyOn or onAllOff by whether
//     any entry is now on. A wrong key starts the word over from the next key.
//   SettingEventSwitch: at start raises onSet or onUnset by a bool setting's current value.
//
//     CodeWordEntry e; e.code = "ab"; e.setting = debugEntry;   // typing a, b flips debugEntry
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class ValueTweenHelper;
class CodeWordToggles;

class FadeOnStart : public engine::Behaviour {
public:
    int fadeMode = 0;
    float fadeDuration = 0.0f;
    bool runOnStart = true;
    engine::Ref<ValueTweenHelper> fadeHelper;

    template <class V>
    void Fields(V& v) {
        v("fadeMode", fadeMode);
        v("fadeDuration", fadeDuration);
        v("runOnStart", runOnStart);
    }

    // Finds the fade component on this object (none: nothing), sets its duration and begins the
    // fade of fadeMode.
    void Run();

protected:
    void Start() override {
        if (runOnStart) Run();
    }
};

struct CodeWordEntry {
    std::string code;
    // Characters of code matched so far.
    int position = 0;
    bool initialState = false;
    std::shared_ptr<ConfigEntity> setting;
    engine::Event<> onFired;
    engine::Ref<CodeWordToggles> owner;
    bool isOn = false;

    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("initialState", initialState);
        v("setting", setting);
        v("onFired", onFired);
    }
};

class CodeWordToggles : public engine::Behaviour {
public:
    std::vector<CodeWordEntry> entries;
    engine::Event<> onAnyOn;
    engine::Event<> onAllOff;

    template <class V>
    void Fields(V& v) {
        v("entries", entries);
        v("onAnyOn", onAnyOn);
        v("onAllOff", onAllOff);
    }

    // Offers one typed character to every entry in order (what Update does with a frame's
    // single key).
    void OfferCharacter(char c);

protected:
    // Each entry with a setting takes its initial state and raises onFired; every entry starts
    // its word over.
    void Start() override;
    // A frame with a key down and exactly one typed character offers it; other frames nothing.
    void Update() override;

private:
    void Fire(CodeWordEntry& entry);
};

class SettingEventSwitch : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> setting;
    engine::Event<> onSet;
    engine::Event<> onUnset;

    template <class V>
    void Fields(V& v) {
        v("setting", setting);
        v("onSet", onSet);
        v("onUnset", onUnset);
    }

protected:
    // Without a setting: a warning and no event.
    void Start() override;
};

}  // namespace game
