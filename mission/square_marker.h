// SquareMarker: on the token prefab; places a newly created token on a grid square.
#pragma once

#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace game {

class SquareMarker : public engine::Behaviour {
public:
    GridSquare square;
    engine::Vector3 position{};

    // Keeps the square, moves the object to the square's world position, then sets its local z
    // to 0. Without a map grid the object stays where it is.
    void Place(const GridSquare& value);
    void DestroySelf();
};

}  // namespace game
