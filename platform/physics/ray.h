// A ray: an origin and a unit direction, as cameras cast them onto the map.
#pragma once

#include "platform/core/vector.h"

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalised.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

    Vector3 origin{};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
