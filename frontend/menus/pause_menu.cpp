/*
 * Switches the pause panel and all that hangs on it along one path: Toggle, ToggleUnchecked,
 * LeaveMission and Close end in SetPaused. The toggles take the opposite of the panel's own active
 * flag, so no separate paused variable has to be kept in step.
 */
#include "frontend/menus/pause_menu.h"

#include "foundation/audio_manager.h"
#include "foundation/config_manager.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "frontend/menus/menu_services.h"
#include "frontend/panel_carousel.h"
#include "mission/pointer_manager.h"

namespace game {

bool PauseMenu::PanelActive() const { return panel && panel->activeSelf(); }

void PauseMenu::Toggle() {
    if (MenuServices::IsCampaignScreenOpen()) return;
    if (!GameStateFlags::GetFlag0() && !GameStateFlags::GetFlag7()) return;
    if (respectCarousel && PanelCarousel::IsOpen()) return;
    SetPaused(!PanelActive());
}

void PauseMenu::ToggleUnchecked() { SetPaused(!PanelActive()); }

void PauseMenu::SetPaused(bool paused) {
    if (engine::GameObject* p = panel.get()) p->SetActive(paused);
    // Toggle also lets the flag 7 state through; there the panel and the audio change, but game
    // time is left alone.
    if (GameStateFlags::GetFlag0()) GameStateFlags::SetPaused(paused);
    PointerManager::ClearHover();
    if (paused) {
        AudioManager::PauseSnapshot();
        onPaused.Invoke();
    } else {
        AudioManager::ResumeSnapshot(false);
        onResumed.Invoke();
        ConfigManager::SaveCurrentProfile();
    }
}

void PauseMenu::LeaveMission() {
    // Comes before the mission is ended, because SetPaused releases game time only while flag 0 is
    // set.
    SetPaused(false);
    GameFlow::EndMissionAndReturn();
}

bool PauseMenu::IsOpen() {
    const PauseMenu* menu = instance.get();
    return menu && menu->PanelActive();
}

void PauseMenu::Close() {
    if (PauseMenu* menu = instance.get()) menu->SetPaused(false);
}

}  // namespace game
