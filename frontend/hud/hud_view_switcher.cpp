/*
 * Every view is entered the same way: ResetViews undoes whatever the previous view set up, then
 * the Show method turns on its own parts and its one flag. The toggles choose between a view and
 * the map by reading these flags. List and map requests only set a flag that ProcessRequests
 * consumes in Update, while the pen buttons switch at once.
 */
#include "frontend/hud/hud_view_switcher.h"

#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "frontend/pen_mode_switch.h"

namespace game {

void HudViewSwitcher::ResetViews() {
    if (cursorPanel) cursorPanel->Hold();
    if (pointList) pointList->Hide();
    PenModeSwitch::ExitDraw();
    PenModeSwitch::ExitErase();
    if (cursorPanel) cursorPanel->SetHoldPosition(false);
    // With all four cleared here and one set by each caller, no two views are ever flagged
    // together.
    mapView = listView = drawView = eraseView = false;
}

void HudViewSwitcher::ShowMap() {
    ResetViews();
    if (cursorPanel) cursorPanel->Release();
    mapView = true;
    // Raised last, so listeners already find mapView set.
    viewChanged.Invoke();
}

void HudViewSwitcher::ShowList() {
    ResetViews();
    if (pointList) pointList->Show();
    if (cursorPanel) cursorPanel->SetHoldPosition(true);
    listView = true;
}

void HudViewSwitcher::ShowDraw() {
    ResetViews();
    PenModeSwitch::EnterDraw();
    MissionClock::SetNormalSpeed();
    drawView = true;
    viewChanged.Invoke();
}

void HudViewSwitcher::ShowErase() {
    ResetViews();
    PenModeSwitch::EnterErase();
    MissionClock::SetNormalSpeed();
    eraseView = true;
    viewChanged.Invoke();
}

void HudViewSwitcher::ToggleList() {
    if (listView)
        ShowMap();
    else
        ShowList();
}

void HudViewSwitcher::ToggleDraw() {
    if (drawView)
        ShowMap();
    else
        ShowDraw();
}

void HudViewSwitcher::ToggleErase() {
    if (eraseView)
        ShowMap();
    else
        ShowErase();
}

void HudViewSwitcher::ToggleDrawButton() {
    if (!GameStateFlags::IsMapInputBlocked()) ToggleDraw();
}

void HudViewSwitcher::ToggleEraseButton() {
    if (!GameStateFlags::IsMapInputBlocked()) ToggleErase();
}

void HudViewSwitcher::ReturnToMap() {
    // Without this test, asking for the map while it is showing would reset it and raise
    // viewChanged again.
    if (listView || drawView || eraseView) ShowMap();
}

void HudViewSwitcher::RequestListToggle() {
    // The block is tested when the request is made, not when it is handled.
    if (!GameStateFlags::IsMapInputBlocked()) listRequested = true;
}

void HudViewSwitcher::ForceListToggle() { listRequested = true; }

void HudViewSwitcher::RequestMap() {
    if (!GameStateFlags::IsMapInputBlocked()) mapRequested = true;
}

void HudViewSwitcher::ProcessRequests() {
    if (listRequested && !mapRequested) {
        ToggleList();
    } else if (listRequested && mapRequested) {
        if (mapView)
            ToggleList();
        else
            ReturnToMap();
    } else if (mapRequested) {
        ReturnToMap();
    }
    // Several requests for the list within one frame count as one toggle.
    listRequested = false;
    mapRequested = false;
}

}  // namespace game
