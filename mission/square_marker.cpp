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
    // Onto the token layer's plane: the map lies in x-z, so the height above the layer goes,
    // and the square's own x and z stay (the token stands on its square, never at the map's
    // edge).
    const engine::Vector3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, 0.0f, local.z});
}

void SquareMarker::DestroySelf() { engine::Destroy(gameObject()); }

}  // namespace game
