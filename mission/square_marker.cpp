#include "mission/square_marker.h"

#include "mission/map_grid.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void SquareMarker::Place(const GridSquare& value) {
    square = value;
    const auto world = MapGrid::SquareToWorld(value);
    if (!world) return;
    position = *world;
    transform().SetPosition(position);
    const engine::Vector3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, 0.0f});
}

void SquareMarker::DestroySelf() { engine::Destroy(gameObject()); }

}  // namespace game
