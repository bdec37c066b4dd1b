// UnitRouteLine: the line that shows a unit's path on the map, as the unit sees it. The unit's
// body hands it the points of each new path, hiding the unit clears it, and the unit's status
// capture reads the points back (its restore sets them again). The map's route line implements
// it (frontend/route_line.h); a body without one draws nothing.
//
//     if (UnitRouteLine* line = body.GetRouteLine()) line->SetTarget(agent.pathPoints());
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace game {

class UnitRouteLine : public engine::Behaviour {
public:
    // Stores the points and draws them.
    virtual void SetTarget(std::vector<engine::Vector3> points) = 0;
    // The stored points; none before the first SetTarget. Clear does not forget them.
    virtual const std::optional<std::vector<engine::Vector3>>& GetTarget() const = 0;
    // Empties the drawn line.
    virtual void Clear() = 0;
};

}  // namespace game
