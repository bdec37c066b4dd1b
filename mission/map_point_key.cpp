/*
 * Looks up the name of a map point type by its value.
 */
#include "mission/map_point_key.h"

#include <array>

namespace game {

std::optional<std::string_view> MapPointTypeName(int type) {
    // The order must follow the MapPointType values: 3 yields Bridge.
    static constexpr std::array<std::string_view, 11> kNames = {
        "LandingZone", "Objective", "Hill", "Bridge", "Crossroads", "Village",
        "Forest", "Farm", "Ford", "Checkpoint", "RallyPoint"};
    if (!IsDefinedMapPointType(type)) return std::nullopt;
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace game
