// SettingsScreen: the root of the settings screen. Its sliders write the volume entries
// themselves (ConfigEntity.SetFloat in the scene); ApplyVolumes, bound after them, hands the
// entries to the audio manager of whatever scene holds the screen, so a change is heard at once.
// Each time the screen opens, its setting bindings show the entries' current values again
// (silently: opening applies nothing). Closing the screen saves the profile with the settings.
#pragma once

#include "platform/core/component.h"

namespace game {

class SettingsScreen : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    // AudioManager::ApplyVolumes on the instance; nothing without one.
    void ApplyVolumes();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
