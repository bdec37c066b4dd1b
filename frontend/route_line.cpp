#include "frontend/route_line.h"

#include <utility>

#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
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
    if (!Chosen()) line->SetEnabled(false);
}

bool RouteLine::Chosen() const {
    if (!showAllEntry || showAllEntry->GetBool()) return true;
    const RadioOperator* selected = RadioPanel::GetSelectedOperator();
    return selected && body && selected->unit.get() == body->unit.get();
}

void RouteLine::Clear() {
    if (line) line->SetPositionCount(0);
}

void RouteLine::Update() {
    if (!line || !body) return;
    // The route is done once the unit stands at its end.
    const bool arrived = body->agent && body->agent->reachedEndOfPath();
    const bool chosen = Chosen();
    if (line->enabled() && (arrived || !chosen)) {
        line->SetEnabled(false);
    } else if (!line->enabled() && chosen && !arrived && target && !(body->unit && body->unit->IsOutOfPlay())) {
        // Selected again (or the toggle turned on): the route it still follows shows.
        line->SetEnabled(true);
    }
}

std::vector<engine::Vector3> RouteLine::GetDrawnPoints() const {
    if (!line || !line->enabled()) return {};
    return line->positions;
}

}  // namespace game
