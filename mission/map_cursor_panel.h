// MapCursorPanel: a small panel that follows the pointer over the map and shows the label of the
// grid square under it; picking it (a click on the panel) hands that square to the radio panel,
// which writes it into the order being composed. Three switches decide what it shows: held
// (hidden, set by Hold and cleared by Release), holdPosition (stays where it is) and the bool
// setting hideSetting (hidden while true); otherwise it hides while the current touch began
// over the user interface.
#pragma once

#include <memory>
#include <optional>

#include "foundation/config_entity.h"
#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace game {

class MapCursorPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panelObject;
    engine::Ref<engine::ui::Text> label;
    engine::Event<> onPick;
    engine::Ref<engine::Camera> cursorCamera;
    bool holdPosition = false;
    bool held = false;
    std::shared_ptr<ConfigEntity> hideSetting;

    template <class V>
    void Fields(V& v) {
        v("panelObject", panelObject);
        v("label", label);
        v("onPick", onPick);
        v("cursorCamera", cursorCamera);
        v("holdPosition", holdPosition);
        v("held", held);
        v("hideSetting", hideSetting);
    }

    // While the panel shows: the square under it to RadioPanel::SetGridSquare (logged as
    // "picked <square>"), then onPick.
    void Pick();
    void SetHoldPosition(bool value) { holdPosition = value; }
    // Hidden at once until Release.
    void Hold();
    void Release() { held = false; }
    // The label shows the square under the panel; nothing without a label.
    void RefreshText();
    // The square under the panel (on the map plane below the camera); none off the grid or
    // without a camera.
    std::optional<GridSquare> SquareUnderPanel();

protected:
    void Update() override;
};

}  // namespace game
