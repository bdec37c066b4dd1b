#include "frontend/route_line.h"

#include <utility>

namespace game {

void RouteLine::SetTarget(std::vector<engine::Vector3> points) {
    drawn = points;
    target = std::move(points);
}

}  // namespace game
