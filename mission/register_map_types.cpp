// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/map_camera_controller.h"
#include "mission/map_grid.h"
#include "mission/map_pen_drawing.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/scene_registry.h"
#include "mission/token_container.h"
#include "platform/core/type_registry.h"

namespace game {

// Each statement registers one type, and the Hook calls chained to it belong to that type up to
// the semicolon. Taking an address such as &MapCameraController::ZoomIn needs the full class
// definition, so a type added here also needs its header among the includes.
void RegisterMissionMapTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<SceneRegistry>("SceneRegistry");
    r.RegisterComponent<MapGrid>("MapGrid");
    r.RegisterAsset<TokenContainer>("TokenContainer");
    r.RegisterComponent<MapCameraController>("MapCameraController")
        .Hook("Initialize", &MapCameraController::Initialize)
        .Hook("ZoomIn", &MapCameraController::ZoomIn)
        .Hook("ZoomOut", &MapCameraController::ZoomOut);
    r.RegisterComponent<ValueCopier>("ValueCopier").Hook("Apply", &ValueCopier::Apply);
    r.RegisterComponent<MapPenDrawing>("MapPenDrawing");
    // The cast selects the SetBrushSize that is a static function taking one float; with
    // overloads, the bare name would not tell Hook which of them to bind.
    r.RegisterComponent<PenToolState>("PenToolState")
        .Hook("Reset", &PenToolState::Reset)
        .Hook("SetBrushSize", static_cast<void (*)(float)>(&PenToolState::SetBrushSize))
        .Hook("SetRed", &PenToolState::SetRed)
        .Hook("SetGreen", &PenToolState::SetGreen)
        .Hook("SetBlue", &PenToolState::SetBlue)
        .Hook("SetEraser", &PenToolState::SetEraser);
}

}  // namespace game
