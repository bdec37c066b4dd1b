// HudViewSwitcher: moves the mission HUD between its four views, one at a time: the map (the
// default), the map point list, and the pen's draw and erase modes. Keys and buttons make
// requests, collected between frames and handled once per frame, so a list key and a map key
// pressed together combine: in the map view the list opens, in any other view the map returns.
// Requests are ignored while map input is blocked (the forced list request is not); the pen
// views force normal game speed when entered.
//
//     switcher->RequestListToggle();   // the list key
//     switcher->ToggleDrawButton();    // the pen button
#pragma once

#include "frontend/map_point_list.h"
#include "mission/map_cursor_panel.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class HudViewSwitcher : public engine::Behaviour {
public:
    engine::Ref<MapCursorPanel> cursorPanel;
    engine::Ref<MapPointList> pointList;
    bool mapView = false;
    bool listView = false;
    bool drawView = false;
    bool eraseView = false;
    bool listRequested = false;
    bool mapRequested = false;
    // Raised on entering the map, draw or erase view (not the list).
    engine::Event<> viewChanged;

    template <class V>
    void Fields(V& v) {
        v("cursorPanel", cursorPanel);
        v("pointList", pointList);
        v("viewChanged", viewChanged);
    }

    // The cursor panel held hidden and not pinned, the list hidden, both pen modes left, every
    // view flag cleared.
    void ResetViews();
    // Reset, the cursor panel released, the map view; viewChanged.
    void ShowMap();
    // Reset, the list shown, the cursor panel pinned where it is, the list view.
    void ShowList();
    // Reset, the pen's draw (erase) mode, normal game speed, the draw (erase) view; viewChanged.
    void ShowDraw();
    void ShowErase();
    // Each view's toggle returns to the map from that view and enters it from any other.
    void ToggleList();
    void ToggleDraw();
    void ToggleErase();
    // The pen buttons: the toggles, ignored while map input is blocked.
    void ToggleDrawButton();
    void ToggleEraseButton();
    // From the list or a pen view back to the map; nothing in the map view.
    void ReturnToMap();
    // Requests for the next frame, ignored while map input is blocked; the forced one never is.
    void RequestListToggle();
    void ForceListToggle();
    void RequestMap();
    // The frame's requests: the list alone toggles the list; both open the list from the map
    // view and return to the map from any other; the map alone returns to the map. Both cleared.
    void ProcessRequests();

protected:
    void Start() override { ShowMap(); }
    void Update() override { ProcessRequests(); }
};

}  // namespace game
