#include "frontend/preset_selector.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace game {

std::vector<std::string> PresetSelector::GetNames() {
    if (!instance) {
        engine::Debug::LogError("PresetSelector.GetNames: no preset selector in the scene");
        return {};
    }
    std::vector<std::string> names;
    for (const SettingPreset& preset : instance->presets) names.push_back(preset.name ? preset.name->GetText() : kNoName);
    return names;
}

std::string PresetSelector::GetName(int index) {
    if (!instance) {
        engine::Debug::LogError("PresetSelector.GetName: no preset selector in the scene");
        return kNoName;
    }
    const std::vector<SettingPreset>& list = instance->presets;
    if (list.empty() || index < 0) return kNoName;
    const SettingPreset& preset = list[std::min(static_cast<std::size_t>(index), list.size() - 1)];
    return preset.name ? preset.name->GetText() : kNoName;
}

}  // namespace game
