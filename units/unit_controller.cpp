#include "units/unit_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "comms/radio_operator.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "campaign/campaign_manager.h"
#include "mission/curve_threshold_events.h"
#include "mission/map_grid.h"
#include "mission/mission_manager.h"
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
    if (!CanTakePart()) return;
    registry->RegisterUnit(*this);
}

bool UnitController::CanTakePart() const {
    if (stats) return true;
    engine::Debug::LogError(fmt::format("unit {} ({}): no stats view; it takes no part in the mission",
                                        gameObject().path(), unitId));
    return false;
}

void UnitController::ReportSetupFault(const std::string& what) {
    if (setupFaultReported_) return;
    setupFaultReported_ = true;
    engine::Debug::LogError(fmt::format("unit {} ({}): {}; its steps are skipped", gameObject().path(), unitId, what));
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
    PurgeObserved();
    ComputeRanges();
    DetectContacts();
    DropOutOfPlayContacts();
    RefreshCombatValues();
    Engage();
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

void UnitController::RaiseWarning(UnitController& other) {
    if (eventTrigger) eventTrigger->OnAirStrikeWarning(other, *this);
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
    // A kind 4 unit never follows its body (its frame step stops before that).
    if (!outOfPlay && stats->GetKind() != 4) FollowBody();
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
        members = Mathf::RoundToInt(static_cast<float>(stats->GetStrength()) / static_cast<float>(SoldiersPerMember()));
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
    if (initialMembers <= 0) {
        engine::Debug::LogError(fmt::format("unit {} ({}) starts without members; its morale cap is its cohesion cap",
                                            gameObject().name(), unitId));
    }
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

void UnitController::ResetStanceKeepSpeed() {
    stance = 0;
    RefreshCombatValues();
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
    // The break runs once per break: a broken or destroyed unit out of play is not broken again
    // by every later morale change (its reports, cargo release and events would repeat).
    if (endState != 0 && outOfPlay) return;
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

// ---- Strength ------------------------------------------------------------------------------

int UnitController::SoldiersPerMember() const {
    const int n = stats->GetSoldiersPerMember();
    if (n > 0) return n;
    if (!soldiersPerMemberLogged_) {
        // A setup error of the unit type; said once per unit, not at every loss.
        soldiersPerMemberLogged_ = true;
        engine::Debug::LogError(fmt::format("unit {} ({}): soldiers per member is {}, counted as 1",
                                            gameObject().name(), unitId, n));
    }
    return 1;
}

void UnitController::LoseMember(bool report) {
    if (!IsDestroyed()) LoseMemberNow(report);
}

void UnitController::LoseMemberNow(bool report) {
    if (members <= 0) return;
    members -= 1;
    if (members <= 0) Destroy();
    AddWoundedRecord();
    if (stats->GetAllegiance() == 0) MissionManager::AddCounterA1(SoldiersPerMember());
    if (stats->GetSide() == 1) MissionManager::AddCounterB1(SoldiersPerMember());
    ApplyWoundMoraleLoss();
    if (report && radio) radio->ReportMemberWounded();
}

void UnitController::KillMember(bool report) {
    if (!IsDestroyed()) KillMemberNow(report);
}

void UnitController::KillMemberNow(bool report) {
    if (members <= 0) return;
    members -= 1;
    if (members <= 0) Destroy();
    killed += 1;
    if (stats->GetAllegiance() == 0) MissionManager::AddCounterA2(SoldiersPerMember());
    if (stats->GetSide() == 1) MissionManager::AddCounterB2(SoldiersPerMember());
    ApplyKillMoraleLoss();
    if (report && radio) radio->ReportMemberKilled();
}

void UnitController::WoundedMemberDies(bool report) {
    if (wounded.empty() || IsDestroyed()) return;
    RemoveRandomWounded(true);
    killed += 1;
    if (stats->GetSide() == 1) MissionManager::MoveCounterB();
    if (stats->GetSide() == 0) MissionManager::MoveCounterA();
    if (report && radio) radio->ReportMemberKilled();
}

void UnitController::WoundMembers(int n) {
    const bool campaign = CampaignManager::IsActive();
    for (int i = 0; i < n; ++i) {
        LoseMember(false);
        if (campaign) CampaignManager::WoundSoldier(stats->unitId);
    }
}

void UnitController::KillMembers(int n) {
    if (CampaignManager::IsActive()) {
        for (int i = 0; i < n; ++i) CampaignManager::KillSoldier(stats->unitId);
    }
    for (int i = 0; i < n; ++i) KillMember(false);
}

void UnitController::SetMembers(int n) {
    members = n;
    if (n <= 0) Destroy();
}

void UnitController::CheckDestroyed() {
    if (members <= 0) Destroy();
}

int UnitController::GetTotalMembers() const {
    return members + (stats->GetClass() == 1 ? static_cast<int>(wounded.size()) : 0);
}

void UnitController::AddWoundedRecords(int n) {
    for (int i = 0; i < n; ++i) AddWoundedRecord();
}

void UnitController::RemoveRandomWounded(bool moraleLoss) {
    if (wounded.empty()) return;
    RemoveWoundedAt(engine::Random::Range(0, static_cast<int>(wounded.size())), moraleLoss);
}

void UnitController::RemoveWoundedAt(int index, bool moraleLoss) {
    if (index < 0 || index >= static_cast<int>(wounded.size())) return;
    wounded.erase(wounded.begin() + index);
    if (moraleLoss) ApplyKillMoraleLoss();
}

void UnitController::RemoveWounded(int n, bool moraleLoss) {
    for (int i = 0; i < n && !wounded.empty(); ++i) RemoveRandomWounded(moraleLoss);
}

void UnitController::SetWoundedCount(int n) {
    while (static_cast<int>(wounded.size()) < n) AddWoundedRecord();
    while (!wounded.empty() && static_cast<int>(wounded.size()) > n) RemoveRandomWounded(false);
}

void UnitController::AgeWounded() {
    // A destroyed unit loses nobody more, its wounded included.
    if (!stats->GetWoundedBleedOut() || !MissionManager::GetAssetFlagA() || stats->GetWoundedOnly() ||
        stats->GetClass() != 0 || IsDestroyed()) {
        return;
    }
    const float step = GameStep();
    const float critical = stats->GetWoundedCriticalCondition();
    for (int i = static_cast<int>(wounded.size()) - 1; i >= 0; --i) {
        const float old = wounded[i].condition;
        const float now = Mathf::Clamp(old - step * stats->GetWoundedBleedRate(), 0.0f, 1.0f);
        if (old >= critical && now < critical && radio) radio->ReportWoundedCritical();
        wounded[i].condition = now;
        if (now <= 0.0f) {
            if (radio) radio->ReportWoundedDied();
            RemoveWoundedAt(i, true);
            killed += 1;
        }
    }
}

// ---- Meters ----------------------------------------------------------------------------------

float UnitController::GetMoraleCap() const {
    if (initialMembers <= 0) return cohesionCap;
    return cohesionCap * static_cast<float>(std::max(members, 1)) / static_cast<float>(initialMembers);
}

namespace {

// The share of a loss is divided by the members left plus the one lost; a negative member count
// (SetMembers with a negative value) counts as none left, so the divisor is never 0.
float LossDivisor(int members) { return static_cast<float>(std::max(members, 0) + 1); }

}  // namespace

void UnitController::ApplyWoundMoraleLoss() {
    const float loss = stats->GetLossMoraleImpact() / LossDivisor(members);
    SetMorale(Mathf::Clamp(morale - loss, 0.0f, GetMoraleCap()));
    cohesion = Mathf::Clamp(cohesion - loss, 0.0f, cohesionCap);
}

void UnitController::ApplyKillMoraleLoss() {
    const float loss = 2.0f * stats->GetLossMoraleImpact() / LossDivisor(members);
    SetMorale(Mathf::Clamp(morale - loss, 0.0f, GetMoraleCap()));
    cohesion = Mathf::Clamp(cohesion - loss, 0.0f, cohesionCap);
}

void UnitController::SetMorale(float value) {
    if (radio && radio->ReportMeterCrossed(morale, value)) CampaignManager::PromoteRandomSoldier(stats->unitId);
    morale = value;
    CheckMorale();
}

void UnitController::ReduceMorale(float amount) {
    const float now = Mathf::Clamp(morale - stats->GetLossMoraleImpact() * amount, 0.0f, 1.0f);
    if (radio && radio->ReportMeterCrossed(morale, now)) CampaignManager::PromoteRandomSoldier(stats->unitId);
    morale = now;
}

float UnitController::GetEffectiveValue() {
    ComputeEffectiveness();
    return effectiveness;
}

void UnitController::RegenerateMeters() {
    if (combatState != 0) return;
    const float r = stats->GetMoraleRecoveryRate() * GameStep();
    cohesion = Mathf::Clamp(cohesion + r, 0.0f, cohesionCap);
    morale = Mathf::Clamp(morale + r, 0.0f, GetMoraleCap());
}

void UnitController::TickUnderFire() {
    const float memory = stats->GetUnderFireMemory();
    if (underFireTimer >= memory && !observedUnits.empty()) CeaseUnderFire(true);
    underFireTimer = Mathf::Clamp(underFireTimer + GameStep(), 0.0f, memory);
}

void UnitController::TickExchange() {
    const float period = stats->GetExchangePeriod();
    if (exchangeTimer >= period) {
        if (firepower <= 0.0f) {
            exchangeResult = 3;
        } else if (damageTaken == 0.0f && damageDealt == 0.0f) {
            exchangeResult = 0;
        } else if (damageTaken == damageDealt) {
            exchangeResult = 1;
        } else {
            exchangeResult = damageTaken > damageDealt ? 3 : 2;
        }
        ClearExchange();
        exchangeTimer = 0.0f;
    }
    exchangeTimer = Mathf::Clamp(exchangeTimer + GameStep(), 0.0f, period);
}

void UnitController::ApplyCampaignSupport() {
    cohesionCap = 1.0f;
    if (!CampaignManager::IsActive() || !IsNotCarried()) return;
    const Vector3 p = Position();
    for (const auto& ref : SceneRegistry::FindUnitsInRadius(false, false, false, p.x, p.y, p.z,
                                                            CampaignManager::GetAuraRadius())) {
        UnitController* other = ref.get();
        if (!other || other == this || other->IsOutOfPlay()) continue;
        if (other->stats->GetSide() == 1) cohesionCap -= other->stats->GetEnemySupportMalus();
        if (other->stats->GetSide() == 0) cohesionCap += other->stats->GetSupportBonus();
    }
    // A cap below 0 would turn the clamps of cohesion and morale upside down.
    cohesionCap = std::max(cohesionCap, 0.0f);
}

// ---- Combat values ---------------------------------------------------------------------------

void UnitController::RefreshCombatValues() {
    // The crossfire event may be wired to a hook that refreshes this unit again (ResetStance,
    // SetZoneProtectionFactor); the inner refresh is dropped instead of recursing without end.
    if (refreshingCombatValues_) return;
    refreshingCombatValues_ = true;
    RefreshCombatValuesNow();
    refreshingCombatValues_ = false;
}

void UnitController::RefreshCombatValuesNow() {
    firepower = stats->GetFirepower();
    protection = stats->GetProtection();
    protection *= ComputeTerrainProtection();
    if (stance == 1) {
        firepower *= stats->GetOpenFireFirepowerFactor();
        protection *= stats->GetOpenFireProtectionFactor();
    } else if (stance == 2) {
        firepower *= stats->GetFallBackFirepowerFactor();
        protection *= stats->GetFallBackProtectionFactor();
    }
    protection = protection * zoneProtectionFactor * ComputeCrossfireFactor();
    if (stats->GetCrossfireExempt()) {
        protection *= stats->GetSide() == 0 ? (1.0f - morale) * stats->GetMoraleProtectionFactor() + 1.0f : 1.0f;
    }
    if (stats->GetSide1FirepowerEnabled()) firepower *= stats->GetSide() == 1 ? stats->GetSide1FirepowerFactor() : 1.0f;
}

float UnitController::ComputeTerrainProtection() {
    terrainProtection = 1.0f;
    if (!stats->GetIgnoresTerrain() && unitBody) {
        if (const auto modifiers = stats->GetTerrainModifiers()) {
            terrainProtection = modifiers->GetFactor(unitBody->GetTerrainTagName()) * stats->GetTerrainFactorScale();
        } else if (!terrainAssetMissingLogged_) {
            // A setup error of the unit type; said once per unit, not at every behaviour step.
            terrainAssetMissingLogged_ = true;
            engine::Debug::LogError(fmt::format("unit {} ({}): its unit type has no terrain modifiers", gameObject().name(), unitId));
        }
    }
    return terrainProtection;
}

void UnitController::SetZoneProtectionFactor(float factor) {
    if (stats->GetIgnoresTerrain()) return;
    zoneProtectionFactor = factor;
    RefreshCombatValues();
}

float UnitController::ComputeCrossfireFactor() {
    crossfireFactor = 1.0f;
    if (stats->GetCrossfireExempt()) return 1.0f;
    if (observedUnits.size() > 1) {
        const Vector3 here = Position();
        for (const auto& a : observedUnits) {
            for (const auto& b : observedUnits) {
                if (!a || !b || a.get() == b.get()) continue;
                pairDirectionA = a->Position() - here;
                pairDirectionB = b->Position() - here;
                const float angle = Vector3::Angle(pairDirectionA, pairDirectionB);
                float c = 0.0f;
                if (stats->GetSide() != 0) {
                    c = 1.0f - angle / 180.0f * stats->GetCrossfireAngleFactorAlt();
                    const float scale = std::max(b->stats->GetCrossfireScaleAlt(), a->stats->GetCrossfireScaleAlt());
                    if (scale > 0.0f) {
                        c = c / scale;
                    } else {
                        engine::Debug::LogError(fmt::format("unit {} ({}): crossfire scale {} of its attackers, ignored",
                                                            gameObject().name(), unitId, scale));
                    }
                } else {
                    const float w = stats->GetSide1FirepowerEnabled() ? stats->GetCrossfireAngleFactorAlt()
                                                                      : stats->GetCrossfireAngleFactor();
                    c = (1.0f - angle / 180.0f * w) * stats->GetCrossfireScale();
                }
                lastPairFactor = c;
                if (c < crossfireFactor) crossfireFactor = c;
                if (UnitEventTrigger* t = a->GetEventTrigger()) t->AddCrossfireTarget(*this);
                if (UnitEventTrigger* t = b->GetEventTrigger()) t->AddCrossfireTarget(*this);
            }
        }
    }
    if (eventTrigger && IsCaughtInCrossfire()) eventTrigger->onCrossfire.Invoke();
    return crossfireFactor;
}

// ---- Observation and contacts -------------------------------------------------------------------

namespace {
float Scale() { return MapGrid::GetMapScale(); }
}  // namespace

bool UnitController::IsInSightRange(const UnitController& other) const {
    return Vector3::Distance(Position(), other.Position()) <= sightRange * Scale();
}

bool UnitController::IsInWeaponRange(const UnitController& other) const {
    return Vector3::Distance(Position(), other.Position()) <= weaponRange * Scale();
}

bool UnitController::IsInFireRange(const UnitController* other) const {
    return other && Vector3::Distance(Position(), other->Position()) < fireRange * Scale();
}

bool UnitController::IsBeyondMidRange(const UnitController& other) const {
    return Vector3::Distance(Position(), other.Position()) > Scale() * (stats->GetSightRange() + weaponRange) / 2.0f;
}

UnitController* UnitController::FindNearestObserved() const {
    UnitController* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : observedUnits) {
        UnitController* u = ref.get();
        if (!u) continue;
        const float d = (u->Position() - Position()).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = u;
            bestDistance = d;
        }
    }
    return best;
}

bool UnitController::HasLiveContact(const UnitController& other) const {
    if (other.IsOutOfPlay()) return false;
    return std::any_of(contacts.begin(), contacts.end(), [&](const ContactRecord& r) { return r.unit.get() == &other; });
}

bool UnitController::IsStrongerThan(const UnitController& a, const UnitController& b) const {
    if (a.stats->GetCrossfireExempt() || a.stats->GetIgnoresTerrain() || b.stats->GetCrossfireExempt() ||
        b.stats->GetIgnoresTerrain()) {
        return false;
    }
    return stats->GetSuperiorityMargin() < a.combatValue - b.combatValue;
}

bool UnitController::IsOpposedTo(const UnitController& other) const {
    return IsOpposingSide(stats->GetSide(), other.stats->GetSide());
}

int UnitController::SectorOfAngle(float a) {
    if (a >= -20.0f && a < 20.0f) return 0;
    if (a >= 20.0f && a < 70.0f) return 4;
    if (a >= 70.0f && a < 110.0f) return 3;
    if (a >= 110.0f && a < 160.0f) return 6;
    if (a >= -160.0f && a < -110.0f) return 7;
    if (a >= -110.0f && a < -70.0f) return 2;
    if (a >= -70.0f && a < -20.0f) return 5;
    // 160 to 180 and -180 to -160, and exactly +180 (straight behind), which atan2 gives for
    // a point on the -z axis.
    return 1;
}

int UnitController::SectorOfHeading(float h) {
    if (h >= 20.0f && h < 70.0f) return 4;
    if (h >= 70.0f && h < 110.0f) return 3;
    if (h >= 110.0f && h < 160.0f) return 6;
    if (h >= 160.0f && h < 200.0f) return 1;
    if (h >= 200.0f && h < 250.0f) return 7;
    if (h >= 250.0f && h < 290.0f) return 2;
    if (h >= 290.0f && h < 340.0f) return 5;
    return 0;
}

int UnitController::GetHeadingSector() const { return SectorOfHeading(transform().rotation().eulerAngles().y); }

int UnitController::GetSectorOfPoint(float x, float, float z) const {
    const Vector3 p = Position();
    return SectorOfAngle(Mathf::Atan2(x - p.x, z - p.z) * Mathf::Rad2Deg);
}

int UnitController::GetSectorOfUnit(const UnitController& other) const {
    const Vector3 p = other.Position();
    return GetSectorOfPoint(p.x, p.y, p.z);
}

int UnitController::GetQuarterOfPoint(const engine::Component& from, float x, float, float z) {
    const Vector3 p = from.transform().position();
    const float a = Mathf::Atan2(x - p.x, z - p.z) * Mathf::Rad2Deg;
    if (a >= -45.0f && a < 45.0f) return 0;
    if (a >= 45.0f && a < 135.0f) return 3;
    if (a >= -135.0f && a < -45.0f) return 2;
    return 1;
}

void UnitController::PurgeObserved() {
    for (int i = static_cast<int>(observedUnits.size()) - 1; i >= 0; --i) {
        if (!observedUnits[i] || observedUnits[i]->IsOutOfPlay()) observedUnits.erase(observedUnits.begin() + i);
    }
    if (unitBody && unitBody->IsHalted() && !unitBody->IsHeld() && observedUnits.empty() && IsNotCarried()) {
        CeaseUnderFire(true);
    }
}

void UnitController::ComputeRanges() {
    float m = 1.0f;
    if (!stats->GetIgnoresDarkness() && !stats->GetLightIgnored()) {
        m = Mathf::Clamp(CurveThresholdEvents::GetCurrentValue() * stats->GetLightFactor(), stats->GetMinimumVisibility(),
                         1.0f);
    }
    visibilityMultiplier = m;
    sightRange = stats->GetSightRange() * m;
    weaponRange = stats->GetWeaponRange() * m;
    if (fireRangeOverride > 0.0f) {
        fireRange = fireRangeOverride;
        visibilityMultiplier = 0.0f;
    }
    if (sightRangeOverride > 0.0f) {
        sightRange = sightRangeOverride;
        visibilityMultiplier = 0.0f;
    }
    if (weaponRangeOverride > 0.0f) {
        weaponRange = weaponRangeOverride;
        visibilityMultiplier = 0.0f;
    }
}

void UnitController::DetectContacts() {
    if (!IsNotCarried()) return;
    const Vector3 p = Position();
    const float scale = Scale();
    for (const auto& ref : SceneRegistry::FindUnitsInRadius(false, false, false, p.x, p.y, p.z, sightRange)) {
        UnitController* other = ref.get();
        if (!other || other == this) continue;
        // (A unit with several colliders comes several times; its record is found the second time.)
        const float distance = Vector3::Distance(p, other->Position());
        if (other->IsConcealed() &&
            !(stats->GetDetectsConcealed() && distance <= stats->GetConcealedDetectionRange() * scale)) {
            continue;
        }
        if (other->IsOutOfPlay()) continue;
        const auto it = std::find_if(contacts.begin(), contacts.end(),
                                     [&](const ContactRecord& r) { return r.unit.get() == other; });
        if (it != contacts.end()) {
            if (it->confirmed == 0 && IsInWeaponRange(*other)) ConfirmContact(static_cast<std::size_t>(it - contacts.begin()));
        } else if (IsInWeaponRange(*other)) {
            AddConfirmedContact(*other);
        } else if (other->GetMoving() == 1) {
            AddUnconfirmedContact(*other);
        }
    }
    const float limit = sightRange * scale + 0.01f;
    for (int i = static_cast<int>(contacts.size()) - 1; i >= 0; --i) {
        UnitController* other = contacts[i].unit.get();
        if (!other) {
            contacts.erase(contacts.begin() + i);  // its object is gone: nothing to report
        } else if (Vector3::Distance(p, other->Position()) > limit) {
            LoseContact(static_cast<std::size_t>(i));
        }
    }
}

void UnitController::DropOutOfPlayContacts() {
    for (int i = static_cast<int>(contacts.size()) - 1; i >= 0; --i) {
        if (!contacts[i].unit || contacts[i].unit->IsOutOfPlay()) contacts.erase(contacts.begin() + i);
    }
}

void UnitController::AddContact(UnitController& other, int confirmed) { contacts.push_back({&other, confirmed}); }

namespace {

// A side-0 unit that finds a lost side-0 unit tells it where it is; then the trigger events.
void AfterConfirmed(UnitController& self, UnitController& other) {
    if (self.GetStats()->GetSide() == 0 && other.GetStats()->GetSide() == 0 && other.IsLost()) other.ClearLost();
    if (UnitEventTrigger* t = self.GetEventTrigger()) {
        t->OnConfirmedContact(other);
        if (self.IsOpposedTo(other)) t->OnEnemyConfirmed(other);
    }
}

}  // namespace

void UnitController::ConfirmContact(std::size_t index) {
    if (index >= contacts.size()) return;
    contacts[index].confirmed = 1;
    const ContactRecord record = contacts[index];
    if (combatState == 0 && radio) radio->ReportContactConfirmed(record);
    if (record.unit) AfterConfirmed(*this, *record.unit);
}

void UnitController::AddConfirmedContact(UnitController& other) {
    AddContact(other, 1);
    if (combatState == 0 && radio) radio->ReportNewContact(ContactRecord{contacts.back()});
    AfterConfirmed(*this, other);
}

void UnitController::AddUnconfirmedContact(UnitController& other) {
    AddContact(other, 0);
    if (combatState == 0 && radio) radio->ReportUnconfirmedContact(ContactRecord{contacts.back()});
    if (eventTrigger) eventTrigger->OnUnconfirmedContact(other);
}

void UnitController::LoseContact(std::size_t index) {
    if (index >= contacts.size()) return;
    const ContactRecord record = contacts[index];
    const bool attacker = std::any_of(observedUnits.begin(), observedUnits.end(),
                                      [&](const engine::Ref<UnitController>& u) { return u && u.get() == record.unit.get(); });
    if (attacker) return;
    if (combatState == 0 && radio) radio->ReportContactLost(record);
    contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(index));
}

void UnitController::CeaseUnderFire(bool report) {
    observedUnits.clear();
    if (unitBody) unitBody->ClearHalted();
    if (eventTrigger) eventTrigger->RaiseAttackersGone();
    if (report) {
        if (radio) radio->ReportFireCeased();
        if (stance == 2) ResetStance();
    }
    if (stance == 1) ResetStance();
}

void UnitController::CheckFireTarget() {
    if (stance == 1 && (!fireTarget || fireTarget->IsOutOfPlay())) ResetStance();
}

// ---- Engagement and fire ----------------------------------------------------------------------

void UnitController::Engage() {
    const bool side0Unlimited = stats->GetSide() == 0 && stats->GetUnlimitedAmmunition();
    const bool canFire = firepower > 0.0f && modeValue != 1 && IsNotCarried() &&
                         !(ammunition <= stats->GetAmmunitionPerEngagement() && !stats->GetIgnoresAmmunition() &&
                           !side0Unlimited);
    if (!canFire) {
        engagementTarget = nullptr;
    } else {
        if (engagementTarget && (engagementTarget->IsOutOfPlay() || !IsInFireRange(engagementTarget.get()))) {
            engagementTarget = nullptr;
        }
        if (!engagementTarget) {
            for (const ContactRecord& r : contacts) {
                UnitController* u = r.unit.get();
                if (!u || u->IsOutOfPlay() || r.confirmed != 1 || !IsOpposedTo(*u) || !IsInFireRange(u)) continue;
                if (ai && !ai->IsValidTarget(*u)) continue;
                if (!u->IsNotCarried()) continue;
                engagementTarget = u;
                if (radio) radio->ReportEngagement(*u);
                break;
            }
        }
        if (UnitController* target = engagementTarget.get()) {
            if (!side0Unlimited) {
                const float use = stats->GetAmmunitionPerEngagement() * (useCustomAmmoUse ? customAmmoUseFactor : 1.0f) *
                                  (stats->GetAmmunitionFactorEnabled() ? stats->GetAmmunitionFactor() : 1.0f);
                SetAmmo(Mathf::Clamp(ammunition - use, 0.0f, stats->GetMaxAmmunition()));
            }
            RefreshCombatValues();
            target->TakeFire(this, 0.0f, 0.0f);
            StartFireEffect();
            concealed = false;
        }
    }
    combatState = (engagementTarget ? 1 : 0) | (observedUnits.empty() ? 0 : 2);
}

void UnitController::SetAmmo(float value) {
    if (stats->GetSide() == 0 && stats->GetUnlimitedAmmunition()) return;
    const float old = ammunition;
    if (radio) radio->ReportAmmunitionThresholds(old, value);
    if (value == 0.0f && old > 0.0f && eventTrigger) eventTrigger->onAmmoOut.Invoke();
    ammunition = value;
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}): ammunition {}", gameObject().name(), unitId, value));
}

void UnitController::AddAmmo(float delta) {
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}): ammunition {:+}", gameObject().name(), unitId, delta));
    if (delta < 0.0f && stats->GetSide() == 0 && stats->GetUnlimitedAmmunition()) return;
    const float factor = stats->GetAmmunitionFactorEnabled() ? stats->GetAmmunitionFactor() : 1.0f;
    SetAmmo(Mathf::Clamp(ammunition + delta * factor, 0.0f, stats->GetMaxAmmunition()));
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}): ammunition now {}", gameObject().name(), unitId, ammunition));
}

bool UnitController::TakeFire(UnitController* attacker, float strength, float hitChance) {
    if (attacker) {
        const bool known = std::any_of(observedUnits.begin(), observedUnits.end(),
                                       [&](const engine::Ref<UnitController>& u) { return u.get() == attacker; });
        if (!known) {
            observedUnits.emplace_back(attacker);
            const bool hasRecord = std::any_of(contacts.begin(), contacts.end(),
                                               [&](const ContactRecord& r) { return r.unit.get() == attacker; });
            if (!attacker->stats->GetNonCombatant() && !hasRecord) AddContact(*attacker, 1);
            if (radio) radio->ReportUnderFire(*attacker);
            if (eventTrigger) {
                if (attacker->stats->GetSide() == stats->GetSide()) eventTrigger->onFiredAtBySameSide.Invoke();
                eventTrigger->OnFiredAt(*attacker, *this);
            }
            if (ai) ai->OnAttackedBy(*attacker);
        }
    }
    underFireTimer = 0.0f;
    if (stance != 1 && stance != 2 && !stats->GetMovesUnderFire()) StopMoving(false);
    concealed = false;
    if (strength <= 0.0f || hitChance <= 0.0f) {
        if (strength <= 0.0f) strength = attacker ? attacker->firepower : 0.0f;
        hitChance = attacker ? attacker->stats->GetAccuracy() : 0.0f;
    }
    return RollHit(attacker, true, strength, hitChance);
}

bool UnitController::RollHit(UnitController* attacker, bool report, float strength, float hitChance) {
    RefreshCombatValues();
    const float s = ApplySuperiority(attacker, *this, strength);
    const float r = engine::Random::Range(0.1f, 1.0f);
    if (s * hitChance > r * protection) {
        Hit(attacker, report);
        return true;
    }
    return false;
}

float UnitController::ApplySuperiority(UnitController* attacker, UnitController& target, float strength) {
    if (!attacker) return strength;
    if (target.IsStrongerThan(*attacker, target)) {
        strength *= Mathf::Clamp((attacker->combatValue - target.combatValue) * target.stats->GetSuperiorityFactor() + 1.0f,
                                 1.0f, target.stats->GetSuperiorityMax());
    }
    attacker->lastHitStrength = strength;
    return strength;
}

void UnitController::Hit(UnitController* attacker, bool report) {
    if (immune || (stats->GetSide() == 0 && stats->GetInvulnerable()) || IsDestroyed()) return;
    if (transporter) transporter->OnHit(attacker);
    if (members <= 0) return;
    const float share = 1.0f / static_cast<float>(members);
    damageTaken += share;
    if (attacker) {
        attacker->damageDealt += share;
        attacker->CreditHitOn(*this);
    }
    if (!stats->GetWoundedOnly() && engine::Random::Range(0.0f, 1.0f) <= stats->GetKillChance()) {
        ApplyKillingHit(report);
        return;
    }
    ApplyWoundingHit(report);
}

void UnitController::CreditHitOn(UnitController& target) {
    if (stats->GetSide() != 0 || target.stats->GetSide() != 1) return;
    if (eventTrigger) eventTrigger->onEnemyHit.Invoke();
    CampaignManager::AwardUnitPointsFixed(stats->unitId);
}

void UnitController::ApplyKillingHit(bool report) {
    if (members <= 0) return;
    if (CampaignManager::IsActive() && CampaignManager::IsUnitWithoutFreeSoldier(stats->unitId)) {
        engine::Debug::LogWarning(fmt::format("unit {} ({}) has no soldier left to fight", gameObject().name(), unitId));
        Destroy();
    }
    KillMemberNow(report);  // the hit that destroyed it still counts its own loss
    CampaignManager::KillSoldiers(stats->unitId, SoldiersPerMember());
}

void UnitController::ApplyWoundingHit(bool report) {
    if (members <= 0) return;
    if (CampaignManager::IsActive() && CampaignManager::IsUnitWithoutFreeSoldier(stats->unitId)) {
        engine::Debug::LogWarning(fmt::format("unit {} ({}) has no soldier left to fight", gameObject().name(), unitId));
        Destroy();
    }
    LoseMemberNow(report);
    CampaignManager::WoundSoldiers(stats->unitId, SoldiersPerMember());
}

void UnitController::StartFireEffect() {
    UnitController* target = engagementTarget.get();
    if (!target) return;
    fireEffectPending = true;
    fireEffectIntensity = 1.0f;
    // A target without its own effect object is aimed at where it stands.
    fireEffectPoint = target->fireEffect ? target->fireEffect->transform().position() : target->Position();
    fireEffectCount = Mathf::RoundToInt(firepower * static_cast<float>(members));
    fireEffectScale = 1.0f;
    PlayFireEffect();
}

void UnitController::PlayFireEffect() {
    engine::GameObject* effect = fireEffect.get();
    if (!effect) return;
    const Vector3 from = effect->transform().position();
    const Vector3 to = fireEffectPoint - from;
    if (to.sqrMagnitude() > 0.0f) effect->transform().SetRotation(engine::Quaternion::LookRotation(to));
    fireEffectRate = Mathf::Clamp(static_cast<float>(fireEffectCount), 1.0f, 90.0f);
    fireEffectLifetime = fireEffectStartSpeed > 0.0f ? Vector3::Distance(Position(), fireEffectPoint) / fireEffectStartSpeed : 0.0f;
    fireEffectSize = fireEffectStartSize * fireEffectScale;
    fireEffectPlays += 1;
}

void UnitController::PlayFireEffectAt(int count, float x, float y, float z, float scale) {
    fireEffectPending = true;
    fireEffectIntensity = 1.0f;
    fireEffectPoint = {x, y, z};
    fireEffectCount = count;
    fireEffectScale = scale;
    PlayFireEffect();
}

bool UnitController::OpenFire() {
    if (firepower <= 0.0f) return false;
    UnitController* nearest = nullptr;
    float best = 0.0f;
    for (const ContactRecord& r : contacts) {
        UnitController* u = r.unit.get();
        if (!u || !IsOpposedTo(*u)) continue;
        const float d = Vector3::Distance(Position(), u->Position());
        if (!nearest || d < best) {
            nearest = u;
            best = d;
        }
    }
    fireTarget = nearest;
    if (!nearest) return false;
    stance = 1;
    modeValue = 0;
    RefreshCombatValues();
    ClearBodyHalt();
    const Vector3 here = Position();
    const Vector3 there = nearest->Position();
    engine::GameObject* marker = destinationMarker.get();
    if (IsInFireRange(nearest)) {
        if (marker) marker->transform().SetPosition((here + there) * 0.5f);
    } else {
        SetSpeedIndex(1);
        const Vector3 approach = there + Vector3::ClampMagnitude(here - there, 0.9f * fireRange * Scale());
        if (marker) {
            marker->transform().SetPosition(approach);
            destination = marker->transform().position();
        } else {
            destination = approach;
        }
        moving = 1;
    }
    return true;
}

void UnitController::FallBackFromAttacker() {
    stance = 2;
    RefreshCombatValues();
    ClearBodyHalt();
    const Vector3 here = Position();
    Vector3 d{};
    if (!observedUnits.empty() && observedUnits.front()) d = (here - observedUnits.front()->Position()).normalized();
    if (d.sqrMagnitude() == 0.0f) {
        const float a = engine::Random::Range(0.0f, 1.0f);
        const float b = engine::Random::Range(0.0f, 1.0f);
        d = Vector3{a, 0.0f, b}.normalized();
    }
    const Vector3 point = here + d * (weaponRange * Scale());
    if (engine::GameObject* marker = destinationMarker.get()) {
        marker->transform().SetPosition(point);
        destination = marker->transform().position();
    } else {
        destination = point;
    }
    moving = 1;
}

}  // namespace game
