// PauseMenu: the in-mission pause panel. Opening it stops game time (only while a mission runs),
// puts the audio on the pause snapshot and raises onPaused; closing it resumes time and audio,
// raises onResumed and saves the profile. The panel's active state is the paused state; the
// last menu to wake is PauseMenu::instance (it reads as absent once its scene is gone).
//
// Toggle (the pause key and button) is refused while the campaign screen is open, outside a
// mission and an editor test mission, and -- with respectCarousel -- while the panel carousel is
// open; ToggleUnchecked and SetPaused run without those guards.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class PauseMenu : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<PauseMenu>> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Event<> onPaused;
    engine::Event<> onResumed;
    bool respectCarousel = false;

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("onPaused", onPaused);
        v("onResumed", onResumed);
        v("respectCarousel", respectCarousel);
    }

    // The guarded toggle (see above).
    void Toggle();
    void ToggleUnchecked();
    // Every step, also when the panel is already in that state: the panel shown or hidden, game
    // time stopped or resumed while a mission runs, the map's hover forgotten, then the pause
    // snapshot and onPaused, or the resumed snapshot, onResumed and the profile saved.
    void SetPaused(bool paused);
    // Designer hooks: close (Resume button) and open.
    void Resume() { SetPaused(false); }
    void Pause() { SetPaused(true); }
    // The panel's Leave button: closed (time running again, the profile saved), then the game
    // flow ends the mission and loads the menu.
    void LeaveMission();

    // An instance with a panel that is active.
    static bool IsOpen();
    // SetPaused(false) on the instance, when there is one.
    static void Close();

protected:
    void Awake() override { instance = this; }

private:
    bool PanelActive() const;
};

}  // namespace game
