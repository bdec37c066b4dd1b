// PresetSelector: the named setting presets of the options menu (a preset is a combination of
// bool settings that together form one level), and the int setting that remembers the chosen
// one. Choosing a preset (SetIndex) stores its position and writes its bool settings; DetectIndex
// finds which preset the current settings form (the custom preset when none). The last selector
// to start is the static instance; the mission summary reads a preset's name from it.
//
//     PresetSelector::SetIndex(1);                  // stored, applied, onChanged
//     int now = PresetSelector::DetectIndex();      // after the player changed a setting by hand
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

struct PresetSetting {
    std::shared_ptr<ConfigEntity> setting;
    bool value = false;

    // Writes the value into the setting (announced when the entry persists on change).
    void Apply() const;
    // Whether the setting holds the value now.
    bool Matches() const;

    template <class V>
    void Fields(V& v) {
        v("setting", setting);
        v("value", value);
    }
};

struct SettingPreset {
    std::shared_ptr<TextObject> name;
    std::vector<PresetSetting> settings;
    // Stands for the player's own combination: never applied, never matched.
    bool custom = false;

    // Applies every setting in order; nothing for the custom preset.
    void Apply() const;
    // Whether every setting holds its value (true for a preset without settings); false for the
    // custom preset.
    bool Matches() const;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("settings", settings);
        v("custom", custom);
    }
};

class PresetSelector : public engine::Behaviour {
public:
    // GetName's text without an instance.
    static constexpr const char* kNoName = "-";

    static inline engine::EngineStatic<engine::Ref<PresetSelector>> instance;

    engine::Event<> onChanged;
    std::shared_ptr<ConfigEntity> indexSetting;
    std::vector<SettingPreset> presets;

    template <class V>
    void Fields(V& v) {
        v("onChanged", onChanged);
        v("indexSetting", indexSetting);
        v("presets", presets);
    }

    // The stored position; an error and 0 without an instance.
    static int GetIndex();
    // Stores the position, applies the preset stored there (a position outside the list applies
    // nothing) and raises onChanged; an error without an instance.
    static void SetIndex(int index);
    // The first preset that the settings match, else the first custom one, is chosen (SetIndex)
    // and its position returned; 0 with nothing stored when neither exists. An error and 0
    // without an instance.
    static int DetectIndex();
    // Every preset's name in the current language, in order; an error and none without an
    // instance.
    static std::vector<std::string> GetNames();
    // The name at the index; an index past the end gives the last name, a negative one (or an
    // empty list) the no-name text. An error and the no-name text without an instance.
    static std::string GetName(int index);

protected:
    // Reachable from the first frame (a dropdown fills when it is enabled, before any Start);
    // the last selector to start stays the instance.
    void Awake() override { instance = this; }
    void Start() override { instance = this; }
};

}  // namespace game
