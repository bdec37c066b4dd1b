/*
 * Stores which preset is chosen, writes that preset's bool settings and works out which preset the
 * present settings form. The static calls all go through the registered instance. Detection ends
 * in SetIndex, so it takes the same store, apply and notify path as a choice by hand.
 */
#include "frontend/preset_selector.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace game {

void PresetSetting::Apply() const {
    if (setting) setting->SetBool(value);
}

// An entry without a setting never matches, so it keeps its whole preset from being detected,
// although Apply merely skips it.
bool PresetSetting::Matches() const { return setting && setting->GetBool() == value; }

void SettingPreset::Apply() const {
    if (custom) return;
    for (const PresetSetting& s : settings) s.Apply();
}

bool SettingPreset::Matches() const {
    if (custom) return false;
    return std::all_of(settings.begin(), settings.end(), [](const PresetSetting& s) { return s.Matches(); });
}

int PresetSelector::GetIndex() {
    if (!instance) {
        engine::Debug::LogError("PresetSelector.GetIndex: no preset selector in the scene");
        return 0;
    }
    return instance->indexSetting ? instance->indexSetting->GetInt() : 0;
}

void PresetSelector::SetIndex(int index) {
    if (!instance) {
        engine::Debug::LogError("PresetSelector.SetIndex: no preset selector in the scene");
        return;
    }
    const engine::Ref<PresetSelector> self = instance;
    if (self->indexSetting) self->indexSetting->SetInt(index);
    // Read back so that the preset applied is the one the setting really holds, even if it kept
    // another number than the one given.
    const int stored = self->indexSetting ? self->indexSetting->GetInt() : index;
    if (stored >= 0 && stored < static_cast<int>(self->presets.size()))
        self->presets[static_cast<std::size_t>(stored)].Apply();
    // Writing the settings may run listeners that destroy the selector, so the reference is tested
    // again.
    if (self) self->onChanged.Invoke();
}

int PresetSelector::DetectIndex() {
    if (!instance) {
        engine::Debug::LogError("PresetSelector.DetectIndex: no preset selector in the scene");
        return 0;
    }
    const std::vector<SettingPreset>& list = instance->presets;
    auto choose = [](std::size_t at) {
        SetIndex(static_cast<int>(at));
        return static_cast<int>(at);
    };
    // The first match wins, so a preset without settings, which matches anything, hides those
    // listed after it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Matches()) return choose(i);
    }
    // Choosing the custom preset stores its position but writes no settings, so the player's
    // combination survives.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].custom) return choose(i);
    }
    return 0;
}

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
    // With three presets, index 7 becomes 2. Negative values are turned away above because the
    // unsigned cast would make them huge and select the last preset.
    const SettingPreset& preset = list[std::min(static_cast<std::size_t>(index), list.size() - 1)];
    return preset.name ? preset.name->GetText() : kNoName;
}

}  // namespace game
