/*
 * Carries the quality level between the saved setting, the event handlers and the engine.
 * ApplySaved passes the saved value through SetQuality, so an out-of-range entry is also written
 * back corrected. GetQualityNames works on its own list of names and changes no state.
 */
#include "frontend/graphics_quality_manager.h"

#include <algorithm>

#include "platform/core/quality_settings.h"

namespace game {

void GraphicsQualityManager::ApplySaved() {
    if (!Instance || !Instance->qualitySetting) return;
    SetQuality(Instance->qualitySetting->GetInt());
}

void GraphicsQualityManager::SetQuality(int level) {
    const int clamped = std::clamp(level, 0, engine::QualitySettings::kHighest);
    if (Instance && Instance->qualitySetting) {
        const engine::Ref<GraphicsQualityManager> self = Instance;
        self->qualitySetting->SetInt(clamped);
        if (clamped < 1)
            self->onLowQuality.Invoke();
        else
            self->onHighQuality.Invoke();
    }
    // Comes after the events, so their handlers run while the engine still has its former level.
    engine::QualitySettings::SetQualityLevel(clamped, true);
}

std::vector<std::string> GraphicsQualityManager::GetQualityNames() {
    std::vector<std::string> names = engine::QualitySettings::names();
    if (!Instance) return names;
    for (std::string& name : names) {
        const auto& pairs = Instance->qualityNames;
        const auto it = std::find_if(pairs.begin(), pairs.end(), [&](const QualityName& q) { return q.engineName == name; });
        // A matching entry without a text leaves the engine's name standing.
        if (it != pairs.end() && it->text) name = it->text->GetText();
    }
    return names;
}

}  // namespace game
