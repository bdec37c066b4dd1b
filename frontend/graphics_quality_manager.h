// GraphicsQualityManager: the settings' quality level. It keeps the engine's quality level
// (engine::QualitySettings) in an int configuration entry saved with the profile, applies the
// saved level when it starts, raises onLowQuality for level 0 and onHighQuality for higher
// levels (scenes switch their costly pieces with them), and gives the levels' names in the
// player's language. One manager per scene; the last to wake is the instance.
//
//     GraphicsQualityManager::SetQuality(2);                  // stored, events raised, drawn smooth
//     std::vector<std::string> names = GraphicsQualityManager::GetQualityNames();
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

// The localised name of one engine quality level, matched by the engine's name.
struct QualityName {
    std::string engineName;
    std::shared_ptr<TextObject> text;

    template <class V>
    void Fields(V& v) {
        v("engineName", engineName);
        v("text", text);
    }
};

class GraphicsQualityManager : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<GraphicsQualityManager>> Instance;

    std::shared_ptr<ConfigEntity> qualitySetting;
    engine::Event<> onLowQuality;
    engine::Event<> onHighQuality;
    std::vector<QualityName> qualityNames;

    template <class V>
    void Fields(V& v) {
        v("qualitySetting", qualitySetting);
        v("onLowQuality", onLowQuality);
        v("onHighQuality", onHighQuality);
        v("qualityNames", qualityNames);
    }

    // SetQuality with the setting's saved level; nothing without an instance or a setting.
    static void ApplySaved();
    // The level, clamped to the engine's levels (0..QualitySettings::kHighest), is stored in the
    // instance's setting and raises onLowQuality (0) or onHighQuality (above); the engine takes
    // it in any case, also without an instance (then nothing is stored and no event raised).
    static void SetQuality(int level);
    // The engine's level names in level order, each replaced by the text of the first quality
    // name whose engineName equals it (exact) when there is an instance.
    static std::vector<std::string> GetQualityNames();

protected:
    void Awake() override { Instance = this; }
    void Start() override { ApplySaved(); }
};

}  // namespace game
