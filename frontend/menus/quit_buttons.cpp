/*
 * Carries a quit press either to the news scene or straight to QuitNow, which saves before it asks
 * the application to stop.
 */
#include "frontend/menus/quit_buttons.h"

#include "foundation/config_manager.h"
#include "foundation/game_state_flags.h"
#include "frontend/menus/menu_services.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"

namespace game {

void QuitButtons::QuitNow() {
    ConfigManager::SaveCurrentProfile();
    // A failed write is logged and nothing more, so settings that cannot be written do not keep
    // the player from quitting.
    if (const engine::Status saved = ConfigManager::SaveConfigFile(); !saved)
        engine::Debug::LogError("QuitButtons: the settings were not written: " + saved.error());
    GameStateFlags::SetFlag4(false);
    engine::Application::Quit();
}

void QuitButtons::OnQuitPressed() {
    onQuit.Invoke();
    if (showNewsFirst && !MenuServices::IsNewsOptedOut()) {
        engine::SceneManager::LoadSceneAsync(newsSceneName, engine::LoadSceneMode::Single);
        return;
    }
    QuitNow();
}

void QuitButtons::SetFlag4() { GameStateFlags::SetFlag4(true); }

}  // namespace game
