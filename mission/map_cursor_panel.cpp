/*
 * Keeps a panel at the pointer and labels it with the map square below. Update moves it first,
 * then settles its visibility, then refreshes the text, so the label matches the new position.
 * Pick uses the same lookup as the label.
 */
#include "mission/map_cursor_panel.h"

#include "mission/map_grid.h"
#include "mission/mission_services.h"
#include "mission/pointer_manager.h"
#include "platform/core/debug.h"
#include "platform/servers/input.h"
#include "platform/ui/screen_point.h"

namespace game {

void MapCursorPanel::Update() {
    if (!holdPosition) engine::ui::SetScreenPosition(gameObject(), engine::Input::mousePosition());
    if (!held && panelObject) {
        const bool hidden = (hideSetting && hideSetting->GetBool()) || PointerManager::IsPointerOverUi();
        // Switches only when the state is wrong: activeSelf equal to hidden means shown but due to
        // hide, or the reverse.
        if (panelObject->activeSelf() == hidden) panelObject->SetActive(!hidden);
    }
    if (panelObject && panelObject->activeSelf()) RefreshText();
}

std::optional<GridSquare> MapCursorPanel::SquareUnderPanel() {
    if (!cursorCamera) cursorCamera = engine::Camera::main();
    if (!cursorCamera) return std::nullopt;
    const engine::Vector2 at = engine::ui::GetScreenPosition(gameObject()).value_or(engine::Input::mousePosition());
    // The camera looks straight down, so its height above the map is the depth that puts the point
    // on the map plane.
    const float depth = cursorCamera->transform().position().y - MapGrid::GetMapPosition().y;
    return MapGrid::WorldToSquare(cursorCamera->ScreenToWorldPoint({at.x, at.y, depth}));
}

void MapCursorPanel::RefreshText() {
    if (!label) return;
    // Without a square the old text stays.
    if (const std::optional<GridSquare> square = SquareUnderPanel()) label->text = square->ToString();
}

void MapCursorPanel::Pick() {
    if (!panelObject || !panelObject->activeSelf()) return;
    if (const std::optional<GridSquare> square = SquareUnderPanel()) {
        engine::Debug::Log("picked " + square->ToString());
        if (const auto& set = MissionServices::Get().setGridSquare) set(*square);
    }
    // Fires even when no square was found.
    onPick.Invoke();
}

void MapCursorPanel::Hold() {
    held = true;
    if (panelObject) panelObject->SetActive(false);
}

}  // namespace game
