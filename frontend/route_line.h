// RouteLine: the line drawn along a unit's path on the map, the units' UnitRouteLine (which says
// how the unit's body and status use it).
#pragma once

#include <optional>
#include <vector>

#include "platform/core/vector.h"
#include "units/unit_route_line.h"

namespace game {

class RouteLine : public UnitRouteLine {
public:
    void SetTarget(std::vector<engine::Vector3> points) override;
    const std::optional<std::vector<engine::Vector3>>& GetTarget() const override { return target; }
    void Clear() override { drawn.clear(); }
    // What the line shows now.
    const std::vector<engine::Vector3>& GetDrawnPoints() const { return drawn; }

private:
    std::optional<std::vector<engine::Vector3>> target;
    std::vector<engine::Vector3> drawn;
};

}  // namespace game
