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

}  // namespace game
