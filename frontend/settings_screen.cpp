#include "frontend/settings_screen.h"

#include "foundation/audio_manager.h"
#include "foundation/config_manager.h"
#include "platform/core/game_object.h"

namespace game {

void SettingsScreen::ApplyVolumes() {
    if (const engine::Ref<AudioManager> audio = AudioManager::instance; audio) audio->ApplyVolumes();
}

void SettingsScreen::OnEnable() {
    for (ConfigEntityBinding* binding : gameObject().GetComponentsInChildren<ConfigEntityBinding>()) binding->MarkDirty();
}

void SettingsScreen::OnDisable() {
    // What the player set here is kept with the profile as soon as the screen closes, however
    // the run ends later.
    if (ConfigManager::instance) ConfigManager::SaveCurrentProfile();
}

}  // namespace game
