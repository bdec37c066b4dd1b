#include "frontend/route_line.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/nav/ai_path.h"
#include "units/unit_controller.h"

namespace game {

void RouteLine::Resolve() {
    if (!line) {
        line = gameObject().GetComponent<engine::LineRenderer>();
        // A body set up in code gets a plain line of its own.
        if (!line) line = gameObject().AddComponent<engine::LineRenderer>();
    }
    if (!body) body = gameObject().GetComponent<UnitBody>();
}

void RouteLine::Start() {
    Resolve();
    if (body) body->SetRouteLine(this);
}

void RouteLine::SetTarget(std::vector<engine::Vector3> points) {
    target = std::move(points);
    Resolve();
    Redraw();
}

void RouteLine::Redraw() {
    if (!target || !line || !body) return;
    const UnitController* unit = body->unit.get();
    const bool off = unit && unit->IsOutOfPlay();
    if (!line->enabled()) {
        if (off) return;
        line->SetEnabled(true);
    }
    if (off) {
        line->SetEnabled(false);
        return;
    }
    line->SetPositions(*target);
}

void RouteLine::Clear() {
    if (line) line->SetPositionCount(0);
}

void RouteLine::Update() {
    // The route is done once the unit stands at its end.
    if (line && line->enabled() && body && body->agent && body->agent->reachedEndOfPath()) line->SetEnabled(false);
}

std::vector<engine::Vector3> RouteLine::GetDrawnPoints() const {
    if (!line || !line->enabled()) return {};
    return line->positions;
}

}  // namespace game
