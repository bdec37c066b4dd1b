/*
 * Measures the straight line between the panel's two handles and writes it as text; a missing
 * handle counts as distance 0 and shows "0 m".
 */
#include "frontend/token_distance_label.h"

#include "mission/map_grid.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"

namespace game {

std::string TokenDistanceLabel::Format(float worldDistance, float mapScale) {
    // A zero scale gives 0, since the division would yield a value that cannot be rounded to an
    // integer.
    const float distance = mapScale != 0.0f ? worldDistance / mapScale : 0.0f;
    return std::to_string(engine::Mathf::RoundToInt(distance)) + kSuffix;
}

void TokenDistanceLabel::Refresh() {
    if (!tokenPanel) return;
    const engine::Transform* a = tokenPanel->startHandle.get();
    const engine::Transform* b = tokenPanel->endHandle.get();
    const float d = a && b ? engine::Vector3::Distance(a->position(), b->position()) : 0.0f;
    tokenPanel->SetText(Format(d, MapGrid::GetMapScale()));
}

}  // namespace game
