#include "units/unit_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "comms/radio_operator.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "units/ai_unit.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/guerilla_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/mine_target.h"
#include "units/stamina_unit.h"
#include "units/supply_source_unit.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_trigger_relay.h"

namespace game {
namespace {

using engine::Mathf;
using engine::Vector3;

// The map's squares: the corner numbers, lowest first.
struct SquareRange {
    int minColumn, maxColumn, minRow, maxRow;
};

std::optional<SquareRange> MapSquares() {
    const auto left = MapGrid::ColumnFromLeft(0);
    const auto right = MapGrid::ColumnFromRight(0);
    const auto top = MapGrid::RowFromTop(0);
    const auto bottom = MapGrid::RowFromBottom(0);
    if (!left || !right || !top || !bottom) return std::nullopt;
    return SquareRange{std::min(*left, *right), std::max(*left, *right), std::min(*top, *bottom),
                       std::max(*top, *bottom)};
}

GridSquare ClampToMap(GridSquare s) {
    if (const auto range = MapSquares()) {
        s.column = Mathf::Clamp(s.column, range->minColumn, range->maxColumn);
        s.row = Mathf::Clamp(s.row, range->minRow, range->maxRow);
    }
    return s;
}

template <class T>
void Find(engine::GameObject& go, engine::Ref<T>& slot) {
    slot = go.GetComponent<T>();
}

}  // namespace

UnitController::UnitController() = default;
UnitController::~UnitController() = default;

float UnitController::GameStep() {
    return engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
}

Vector3 UnitController::Position() const { return transform().position(); }

// ---- Lifecycle ------------------------------------------------------------------------------

void UnitController::RegisterWith(SceneRegistry* registry) {
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}) registers", gameObject().name(), unitId));
    if (!registry) return LogNoRegistry("UnitController");
    registry->RegisterUnit(*this);
}

void UnitController::Spawn() {
    WireModules();
    InitStrength();
    if (engine::GameObject* b = body.get()) {
        b->transform().SetParent(transform().parent());
        unitBody = b->GetComponent<UnitBody>();
        if (unitBody) unitBody->SetUnit(this);
        bodyDetached = true;
    }
    if (engine::GameObject* m = destinationMarker.get()) {
        m->transform().SetParent(transform().parent());
        markerDetached = true;
    }
    if (triggerRelay) triggerRelay->Start(false);
}

void UnitController::WireModules() {
    engine::GameObject& go = gameObject();
    Find(go, radio);
    if (radio) radio->Init(*this);
    Find(go, artillery);
    if (artillery) artillery->Init(*this);
    Find(go, helicopter);
    if (helicopter) helicopter->SetUnit(*this);
    Find(go, stamina);
    if (stamina) stamina->Init(*this);
    Find(go, transportable);
    if (transportable) transportable->SetUnit(*this);
    Find(go, transporter);
    if (transporter) transporter->SetUnit(*this);
    Find(go, medic);
    if (medic) medic->Init(*this);
    Find(go, baseClient);
    if (baseClient) baseClient->SetUnit(*this);
    Find(go, supplySource);
    if (supplySource) supplySource->SetUnit(*this);
    Find(go, eventTrigger);
    Find(go, ai);
    if (ai) ai->Init(*this);
    Find(go, airStrike);
    if (airStrike) airStrike->Init(*this);
    Find(go, mineTarget);
    if (mineTarget) mineTarget->SetUnit(*this);
    Find(go, triggerRelay);
    if (triggerRelay) triggerRelay->SetUnit(*this);
    Find(go, fuel);
    if (fuel) fuel->Init(*this);
    Find(go, guerilla);
    if (guerilla) guerilla->Init(*this);
    Find(go, timedProgress);
    if (timedProgress) {
        timedProgress->SetUnit(*this);
        timedProgress->Init();
    }
    Find(go, arcTravel);
    if (arcTravel) arcTravel->Init(*this, false);
}

void UnitController::FrameUpdate() {
    if (!gameObject().activeInHierarchy()) return;
    TickModules();
    if (stats->GetKind() == 4) return;
    if (!outOfPlay) {
        FollowBody();
        RunBehaviourRoutine();
    }
    RunTimedMeters();
}

void UnitController::TickModules() {
    if (artillery) artillery->Tick();
    if (stamina) stamina->Tick();
    if (transporter) transporter->Tick();
    if (medic) medic->Tick();
    if (supplySource) supplySource->Tick();
    if (ai) ai->Tick();
    if (airStrike) airStrike->Tick();
    if (fuel) fuel->Tick();
    if (guerilla) guerilla->Tick();
    if (radio) radio->Tick();
    if (unitBody) unitBody->Tick();
    if (timedProgress) timedProgress->Tick();
    if (arcTravel) arcTravel->Tick(false);
}

void UnitController::FollowBody() {
    if (engine::GameObject* b = body.get()) {
        transform().SetPositionAndRotation(b->transform().position(), b->transform().rotation());
    }
}

void UnitController::RunBehaviourRoutine() {
    if (behaviourCountdown <= 0.0f) {
        RunBehaviourSteps();
        behaviourCountdown = stats->GetBehaviourInterval();
    }
    behaviourCountdown -= GameStep();
}

void UnitController::RunBehaviourSteps() {
    PurgeObservedUnits();
    ComputeRanges();
    DetectContacts();
    DropOutOfPlayContacts();
    RefreshCombatValues();
    FightEngagementTarget();
    CheckFireTarget();
    ComputeEffectiveness();
    ApplyCampaignSupport();
}

void UnitController::RunTimedMeters() {
    RegenerateMeters();
    TickUnderFire();
    TickExchange();
    AgeWounded();
}

void UnitController::OnDestroy() {
    // The body and the marker left the unit's hierarchy at spawn; they go with the unit.
    if (body) engine::Destroy(*body);
    if (destinationMarker) engine::Destroy(*destinationMarker);
}

// ---- Simple operations -----------------------------------------------------------------------

void UnitController::SetRadio(RadioOperator* op) { radio = op; }

void UnitController::SetRangeOverrides(float sight, float weapon, float fire) {
    sightRangeOverride = sight;
    weaponRangeOverride = weapon;
    fireRangeOverride = fire;
}

bool UnitController::IsNotCarried() const { return !transportable || !transportable->IsCarried(); }

bool UnitController::HasFuel() const { return !fuel || fuel->HasFuel(); }

bool UnitController::IsAvailable() const {
    return stats->GetMovesUnderFire() || combatState == 0 || combatState == 1;
}

std::string UnitController::GetAiModeName() const { return ai ? ai->GetModeName() : kNoAiMode; }

std::string UnitController::GetTerrainName() const {
    const auto modifiers = stats->GetTerrainModifiers();
    if (!modifiers || !unitBody) return {};
    return modifiers->GetName(unitBody->GetTerrainTagName());
}

std::array<std::string, 8> UnitController::GetStatusTexts() const {
    return {fmt::format("{}", Mathf::RoundToInt(sightRange)), " m sight",
            fmt::format("{}", Mathf::RoundToInt(weaponRange)), " m weapons",
            fmt::format("{}", Mathf::RoundToInt(fireRange)), " m fire",
            fmt::format("{:.2f}", visibilityMultiplier), " visibility"};
}

void UnitController::ClearBodyHalt() {
    if (unitBody) unitBody->ClearHalted();
}

void UnitController::RaiseSupplyEvent() {
    if (eventTrigger) eventTrigger->onSupplied.Invoke();
}

int UnitController::GetBodySpeedMode() const { return unitBody ? unitBody->GetSpeedMode() : 1; }

void UnitController::SetVisible(bool value) {
    visible = value;
    if (visual) visual->SetActive(value);
    if (!value && unitBody) {
        if (RouteLine* line = unitBody->GetRouteLine()) line->Clear();
    }
}

// ---- Orders and movement ---------------------------------------------------------------------

void UnitController::RefuseMove(const char* why) const {
    engine::Debug::LogWarning(fmt::format("unit {} ({}): move refused, {}", gameObject().name(), unitId, why));
}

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
            if (edge && inside.column != stepped->column) target->x = edge->x;
            if (edge && inside.row != stepped->row) target->z = edge->z;
        }
    }

    engine::GameObject* marker = destinationMarker.get();
    if (stats->GetGridOrders()) {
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
    moving = 1;
    if (eventTrigger) eventTrigger->onMoveOrdered.Invoke();
    if (speedIndex != kKeep) SetSpeedIndex(speedIndex);
    if (helicopter) helicopter->TakeOff();
}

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
    if (!stats->GetGridOrders() && destinationMarker) p = destinationMarker->transform().position();
    return MapGrid::WorldToSquare({p.x, 0.0f, p.z});
}

std::optional<GridSquare> UnitController::GetCurrentSquare(UnitController& asker) {
    CheckLost();
    const Vector3 p = Position();
    const auto square = MapGrid::WorldToSquare({p.x, 0.0f, p.z});
    if (!square || !stats->GetGridOrders()) return square;
    return ScatterSquare(*square, asker);
}

void UnitController::Halt() {
    StopMoving(true);
    if (unitBody) unitBody->ClearHalted();
    if (radio) radio->RevealUnitMarker(*this);
}

void UnitController::Stop() {
    StopMoving(true);
    if (stance != 0) ResetStance();
    if (unitBody) unitBody->ClearHalted();
}

void UnitController::StopMoving(bool resetMarker) {
    if (unitBody) unitBody->StopAgent();
    if (resetMarker && destinationMarker) destinationMarker->transform().SetPosition(Position());
    moving = 0;
    CheckLost();
}

void UnitController::SetSpeedIndex(int index) {
    if (unitBody) unitBody->SetSpeedIndex(index);
}

void UnitController::SetPosition(float x, float y, float z) {
    const Vector3 p{x, y, z};
    transform().SetPosition(p);
    if (bodyDetached && body) body->transform().SetPosition(p);
    if (markerDetached && destinationMarker) destinationMarker->transform().SetPosition(p);
}

void UnitController::SetBodyLanded(bool value) {
    if (unitBody) unitBody->SetLanded(value);
}

void UnitController::OnPathEnd() {
    if (!GameStateFlags::GetFlag0()) return;
    // The agent has just moved the body this frame; the unit copies it before measuring, so that
    // a fast last step is not measured from where the body stood a frame ago.
    if (!outOfPlay) FollowBody();
    if (destinationMarker && Vector3::Distance(Position(), destinationMarker->transform().position()) > arrivalDistance) {
        return;
    }
    if (moving == 1 && combatState == 0) {
        moving = 0;
        if (radio) radio->ReportDestinationReached();
    }
    if (helicopter) helicopter->OnArrival();
    if (eventTrigger) eventTrigger->onArrived.Invoke();
    CheckLost();
}

// ---- Strength, meters, lost flag ---------------------------------------------------------------

void UnitController::InitStrength() {
    wounded.clear();
    if (useCustomStrength) {
        members = customMembers;
        for (int i = 0; i < customWounded; ++i) AddWoundedRecord();
        killed = customKilled;
        initialMembers = customMembers + customWounded + customKilled;
    } else {
        const int perMember = stats->GetSoldiersPerMember();
        members = perMember != 0 ? Mathf::RoundToInt(static_cast<float>(stats->GetStrength()) / static_cast<float>(perMember))
                                 : 0;
        killed = 0;
        initialMembers = members;
    }
    firepower = stats->GetFirepower();
    protection = stats->GetProtection();
    morale = cohesion = stats->GetStartingMorale();
    cohesionCap = 1.0f;
    ammunition = stats->GetMaxAmmunition();
    baseEffectiveness = stats->GetMaxEffectiveness();
    modeValue = stats->GetStartModeValue();
    fireRange = stats->GetFireRange();
    concealed = stats->GetStartsConcealed();
    moving = 0;
    if (visual) visible = visual->activeSelf();
    ComputeEffectiveness();
}

void UnitController::AddWoundedRecord() {
    wounded.emplace_back(engine::Random::Range(stats->GetWoundedConditionMin(), 1.0f));
}

void UnitController::ComputeEffectiveness() {
    float a = baseEffectiveness;
    if (stance == 2) a -= stats->GetFallBackPenalty();
    if (stance == 1) a -= stats->GetOpenFirePenalty();
    a -= stats->GetCohesionPenalty() * (1.0f - cohesion);
    if (stamina) a -= stats->GetFatiguePenalty() * (1.0f - stamina->GetStamina());
    if (moving == 1) a -= stats->GetMovingPenalty();
    if (combatState == 2 || combatState == 3) a -= stats->GetUnderFirePenalty();
    effectiveness = Mathf::Clamp(a, 0.1f, stats->GetMaxEffectiveness());
    CheckRecovered();
}

void UnitController::CheckLost() {
    if (lostLocked) return;
    if (!stats->GetLostEnabled() || !stats->GetCanGetLost()) {
        lost = false;
        return;
    }
    if (effectiveness > 0.0f && effectiveness < stats->GetLostThreshold() && !lost) {
        lost = true;
        if (eventTrigger) eventTrigger->onEffectiveLow.Invoke();
    }
}

void UnitController::CheckRecovered() {
    if (!lostLocked && lost && effectiveness >= stats->GetFoundThreshold()) ClearLost();
}

void UnitController::ClearLost() {
    if (lostLocked) return;
    lost = false;
    if (radio) radio->ReportPositionRegained();
}

void UnitController::ResetStance() {
    stance = 0;
    RefreshCombatValues();
    SetSpeedIndex(0);
    CheckLost();
}

// ---- End states ------------------------------------------------------------------------------

void UnitController::TakeOutOfPlay() {
    outOfPlay = true;
    SetVisible(false);
    if (eventTrigger) eventTrigger->onOutOfPlay.Invoke();
    StopMoving(false);
    if (ai) ai->Deactivate();
    if (transporter) transporter->FinishUnloading(true);
}

void UnitController::RemoveFromPlay() {
    if (!outOfPlay) TakeOutOfPlay();
}

void UnitController::Destroy() {
    if (endState == 2) return;
    endState = 2;
    TakeOutOfPlay();
    if (radio) radio->ReportUnitDestroyed();
    if (!observedUnits.empty() && observedUnits.front()) {
        if (RadioOperator* observer = observedUnits.front()->GetRadio()) observer->ReportTargetDestroyed(*this);
    }
}

void UnitController::CheckMorale() {
    if (morale > 0.0f) return;
    endState = 1;
    TakeOutOfPlay();
    if (radio) radio->ReportUnitBroken();
    if (!observedUnits.empty() && observedUnits.front()) {
        if (RadioOperator* observer = observedUnits.front()->GetRadio()) observer->ReportTargetBroken(*this);
    }
}

void UnitController::ReturnToPlay() {
    engine::Debug::Log(fmt::format("unit {} ({}) returns to play", gameObject().name(), unitId));
    if (stats->GetSide() != 0 || stats->GetAllegiance() != 0) return;
    outOfPlay = false;
    SetVisible(true);
    if (eventTrigger) eventTrigger->onReady.Invoke();
    if (radio) radio->ReportReady();
}

}  // namespace game
