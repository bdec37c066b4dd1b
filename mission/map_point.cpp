/*
 * Lets the registry settle the point's number when it starts.
 */
#include "mission/map_point.h"

#include "mission/map_point_registry.h"

namespace game {

void MapPoint::Start() { number = MapPointRegistry::UniqueNumber(GetKey(), this); }

}  // namespace game
