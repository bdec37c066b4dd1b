#include "mission/map_pen_drawing.h"

#include "mission/scene_registry.h"

namespace game {

void MapPenDrawing::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MapPenDrawing");
    registry->SetPenDrawing(*this);
}

void MapPenDrawing::Setup() {}

void MapPenDrawing::FrameStep() {}

}  // namespace game
