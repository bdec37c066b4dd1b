/*
 * Puts the map pen into drawing or erasing through static calls that act on the registered switch.
 * Entering a tool writes its colour and size to the shared PenToolState; leaving it clears only
 * that tool's flag and cursor, so the pen keeps the last values. The two flags are independent of
 * each other.
 */
#include "frontend/pen_mode_switch.h"

#include <fmt/format.h>

#include "mission/map_pen_drawing.h"
#include "mission/mission_manager.h"
#include "mission/pointer_manager.h"
#include "platform/core/debug.h"

namespace game {

void PenModeSwitch::Start() {
    instance = this;
    // The count is static and would otherwise carry on from an earlier scene.
    drawCounter = 0;
}

PenModeSwitch* PenModeSwitch::Instance(const char* operation) {
    PenModeSwitch* self = instance.get();
    if (!self) engine::Debug::LogError(fmt::format("PenModeSwitch.{}: no pen mode switch in the scene", operation));
    return self;
}

void PenModeSwitch::EnterDraw() {
    PenModeSwitch* self = Instance("EnterDraw");
    if (!self) return;
    self->drawOn = true;
    PenToolState::penColour = self->drawColour;
    PenToolState::brushSize = self->drawSize;
    // Listeners find the pen already set, but the count does not yet include this entry.
    self->onDrawEntered.Invoke();
    drawCounter += 1;
    PointerManager::SetCursorA(true);
}

void PenModeSwitch::ExitDraw() {
    PenModeSwitch* self = Instance("ExitDraw");
    if (!self) return;
    self->drawOn = false;
    PointerManager::SetCursorA(false);
}

void PenModeSwitch::EnterErase() {
    PenModeSwitch* self = Instance("EnterErase");
    if (!self) return;
    self->eraseOn = true;
    PenToolState::penColour = self->eraseColour;
    PenToolState::brushSize = self->eraseSize;
    PointerManager::SetCursorB(true);
}

void PenModeSwitch::ExitErase() {
    PenModeSwitch* self = Instance("ExitErase");
    if (!self) return;
    self->eraseOn = false;
    PointerManager::SetCursorB(false);
}

void PenModeSwitch::ReportDrawCount() {
    // Without a mission name the first field is just the suffix: after three entries, "
    // (TextObject)%3".
    const auto name = MissionManager::GetMissionName();
    // The percent sign is where the analytics channel splits the text into its two fields.
    onReport.Invoke(fmt::format("{} (TextObject)%{}", name ? name->name : std::string(), drawCounter.value()));
}

}  // namespace game
