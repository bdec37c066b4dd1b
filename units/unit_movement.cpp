// The unit's orders and movement: move orders to a map point, a square or one square in a
// direction (with the scatter of grid-navigating units), halting and stopping, the speed index
// passed to the body, placing the unit, and the arrival test run from the body's end-of-path
// notification.
//
// Fields owned here: destinationMarker, destination, moving, arrivalDistance.
#include "units/unit_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/game_state_flags.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "units/heli_unit.h"
#include "units/unit_body.h"
#include "units/unit_radio.h"

namespace game {
namespace {

using engine::Mathf;
using engine::Vector3;

// The map's squares: the corner numbers, lowest first.
struct SquareRange {
    int minColumn, maxColumn, minRow, maxRow;
};

// Reads the outermost square on each side and sorts each pair, so the result holds whichever way
// the map numbers its squares. It is empty unless all four sides give an answer.
std::optional<SquareRange> MapSquares() {
    const auto left = MapGrid::ColumnFromLeft(0);
    const auto right = MapGrid::ColumnFromRight(0);
    const auto top = MapGrid::RowFromTop(0);
    const auto bottom = MapGrid::RowFromBottom(0);
    if (!left || !right || !top || !bottom) return std::nullopt;
    return SquareRange{std::min(*left, *right), std::max(*left, *right), std::min(*top, *bottom),
                       std::max(*top, *bottom)};
}

// Both ends of the range are inclusive: with columns 3 to 12, column 14 becomes 12. Without a map
// grid the square comes back unchanged.
GridSquare ClampToMap(GridSquare s) {
    if (const auto range = MapSquares()) {
        s.column = Mathf::Clamp(s.column, range->minColumn, range->maxColumn);
        s.row = Mathf::Clamp(s.row, range->minRow, range->maxRow);
    }
    return s;
}

}  // namespace

void UnitController::RefuseMove(const char* why) const {
    engine::Debug::LogWarning(fmt::format("unit {} ({}): move refused, {}", gameObject().name(), unitId, why));
}

// A map point takes precedence over a direction, and a direction over the square. Each refusal
// returns before any field is written, so a refused order leaves the previous one in force.
void UnitController::MoveTo(MapPointKey pointKey, GridSquare square, int speedIndex, int direction) {
    std::optional<Vector3> target;
    if (pointKey.type != kKeep) {
        target = MapPointRegistry::GetPosition(pointKey);
        if (!target) return RefuseMove("the map point is not on the map");
    } else if (direction == kKeep) {
        target = MapGrid::SquareToWorld(square);
        if (!target) return RefuseMove("no map grid for the square");
    } else {
        target = MapGrid::StepOneSquare(direction, Position());
        if (!target) return RefuseMove("no map grid for the step");
        // A step off the edge stops on the edge square's centre line.
        if (const auto stepped = MapGrid::WorldToSquare(*target)) {
            const GridSquare inside = ClampToMap(*stepped);
            const auto edge = inside != *stepped ? MapGrid::SquareToWorld(inside) : std::nullopt;
            // Only the axis that left the map is corrected. Stepping from column 12, the last, to
            // 13 puts x back on column 12 and keeps the z of the step.
            if (edge && inside.column != stepped->column) target->x = edge->x;
            if (edge && inside.row != stepped->row) target->z = edge->z;
        }
    }

    engine::GameObject* marker = destinationMarker.get();
    if (stats->GetGridOrders()) {
        // A grid-navigating unit keeps the exact ordered point here, while its marker goes to a
        // scattered square, so where it heads can differ from what it was told.
        destination = *target;
        const auto targetSquare = MapGrid::WorldToSquare({target->x, 0.0f, target->z});
        std::optional<Vector3> markerPoint;
        if (targetSquare) markerPoint = MapGrid::SquareToWorld(ScatterSquare(*targetSquare, *this));
        if (marker) marker->transform().SetPosition(markerPoint.value_or(*target));
    } else {
        if (marker) {
            marker->transform().SetPosition(*target);
            destination = marker->transform().position();
        } else {
            destination = *target;
        }
    }
    // Set before the hook runs, so its handlers already see the new destination and the moving
    // state, but a new speed is applied only after them.
    moving = MoveState::Moving;
    if (eventTrigger) eventTrigger->onMoveOrdered.Invoke();
    if (speedIndex != kKeep) SetSpeedIndex(speedIndex);
    if (helicopter) helicopter->TakeOff();
}

// For grid-navigating units the point moves to its square's position even when the scatter is
// zero. Each call draws again, so the same point can give different results.
Vector3 UnitController::ResolveAimPoint(Vector3 point) {
    if (!stats->GetGridOrders()) return point;
    const auto square = MapGrid::WorldToSquare(point);
    if (!square) return point;
    return MapGrid::SquareToWorld(ScatterSquare(*square, *this)).value_or(point);
}

// The error grows as effectiveness falls: scatter 4 at effectiveness 0.5 gives 2, and a draw of
// 0.6 then shifts the column by 1.2, rounded to 1. Refreshing effectiveness first can also end the
// unit's lost state and make its radio report that.
GridSquare UnitController::ScatterSquare(const GridSquare& square, UnitController& unit) {
    unit.ComputeEffectiveness();
    const float error = unit.stats->GetGridScatter() * (1.0f - unit.effectiveness);
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    GridSquare s = square;
    s.column += Mathf::RoundToInt(r1 * error);
    s.row += Mathf::RoundToInt(r2 * error);
    return ClampToMap(s);
}

std::optional<GridSquare> UnitController::GetDestinationSquare() {
    CheckLost();
    Vector3 p = destination;
    // Other units read the marker because UnitLeash::SendUnitTo moves it without touching
    // destination. For grid-navigating units the marker holds the scatter, so the ordered point is
    // used.
    if (!stats->GetGridOrders() && destinationMarker) p = destinationMarker->transform().position();
    return MapGrid::WorldToSquare({p.x, 0.0f, p.z});
}

std::optional<GridSquare> UnitController::GetCurrentSquare(UnitController& asker) {
    CheckLost();
    const Vector3 p = Position();
    const auto square = MapGrid::WorldToSquare({p.x, 0.0f, p.z});
    if (!square || !stats->GetGridOrders()) return square;
    // This unit's stats decide whether the square is scattered, but the asker's scatter and
    // effectiveness decide how far.
    return ScatterSquare(*square, asker);
}

// Unlike Stop, this keeps the unit's stance.
void UnitController::Halt() {
    StopMoving(true);
    if (unitBody) unitBody->ClearHalted();
    if (radio) radio->RevealUnitMarker(*this);
}

void UnitController::Stop() {
    StopMoving(true);
    if (stance != Stance::Normal) ResetStance();
    if (unitBody) unitBody->ClearHalted();
}

// The marker goes to the unit's own position so that it no longer points at the old target. The
// ordered destination stays, and GetDestinationSquare still returns its square for a
// grid-navigating unit.
void UnitController::StopMoving(bool resetMarker) {
    if (unitBody) unitBody->StopAgent();
    if (resetMarker && destinationMarker) destinationMarker->transform().SetPosition(Position());
    moving = MoveState::Stopped;
    CheckLost();
}

void UnitController::SetSpeedIndex(int index) {
    if (unitBody) unitBody->SetSpeedIndex(static_cast<SpeedIndex>(index));
}

// A body or marker still attached follows the unit's transform through the hierarchy, so only
// detached ones are moved here.
void UnitController::SetPosition(float x, float y, float z) {
    const Vector3 p{x, y, z};
    transform().SetPosition(p);
    if (bodyDetached && body) body->transform().SetPosition(p);
    if (markerDetached && destinationMarker) destinationMarker->transform().SetPosition(p);
}

void UnitController::BoardTransport() {
    if (unitBody) unitBody->SetHeld(true);
    StopMoving(true);
}

// Does not restore the order from before boarding: BoardTransport stopped the unit and reset its
// marker, so it needs a new order to move on.
void UnitController::LeaveTransport() {
    if (!unitBody) return;
    unitBody->SetHeld(false);
    unitBody->ClearHalted();
}

bool UnitController::IsBodyHeld() const { return unitBody && unitBody->IsHeld(); }

void UnitController::SetBodyLanded(bool value) {
    if (unitBody) unitBody->SetLanded(value);
}

void UnitController::OnPathEnd() {
    if (!GameStateFlags::GetFlag0()) return;
    // The agent has just moved the body this frame; the unit copies it before measuring, so that
    // a fast last step is not measured from where the body stood a frame ago.
    // A kind 4 unit never follows its body (its frame step stops before that).
    if (!outOfPlay && stats->GetKind() != UnitKind::NoBehaviour) FollowBody();
    // The end of a path counts as arrival only within arrivalDistance: with 20, a unit 25 away
    // from its marker returns here and stays in its moving state. A unit without a marker counts
    // as arrived.
    if (destinationMarker && Vector3::Distance(Position(), destinationMarker->transform().position()) > arrivalDistance) {
        return;
    }
    // A unit in combat keeps its moving state and sends no report, yet the helicopter step and the
    // arrival hook below still run. They also run for a unit that was already stopped.
    if (moving == MoveState::Moving && combatState == CombatState::None) {
        moving = MoveState::Stopped;
        if (radio) radio->ReportDestinationReached();
    }
    if (helicopter) helicopter->OnArrival();
    if (eventTrigger) eventTrigger->onArrived.Invoke();
    CheckLost();
}

}  // namespace game
