// PresetSelector: the named setting presets of the options menu (a preset is a combination of
// bool settings that together form one level), and the int setting that remembers the chosen
// one. The last selector to start is the static instance; the mission summary reads a preset's
// name from it.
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

    // Every preset's name in the current language, in order; an error and none without an
    // instance.
    static std::vector<std::string> GetNames();
    // The name at the index; an index past the end gives the last name, a negative one (or an
    // empty list) the no-name text. An error and the no-name text without an instance.
    static std::string GetName(int index);

protected:
    void Start() override { instance = this; }
};

}  // namespace game
