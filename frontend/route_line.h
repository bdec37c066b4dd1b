// RouteLine: the line drawn along a unit's path on the map. The unit's body hands it the points
// to draw; the unit's status capture reads them back and its restore sets them again.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace game {

class RouteLine : public engine::Behaviour {
public:
    // Stores the points and draws them.
    void SetTarget(std::vector<engine::Vector3> points);
    // The stored points; none before the first SetTarget. Clear does not forget them.
    const std::optional<std::vector<engine::Vector3>>& GetTarget() const { return target; }
    // Empties the drawn line.
    void Clear() { drawn.clear(); }
    // What the line shows now.
    const std::vector<engine::Vector3>& GetDrawnPoints() const { return drawn; }

private:
    std::optional<std::vector<engine::Vector3>> target;
    std::vector<engine::Vector3> drawn;
};

}  // namespace game
