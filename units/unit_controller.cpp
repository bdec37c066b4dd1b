// The unit's wiring and frame tick: spawn (module wiring, strength at spawn, the detached body and
// marker), the module list, the per-frame update with the module ticks, the behaviour routine's countdown and
// the order of its steps, the time-driven meters, visibility, and the simple operations other
// components call. The other concerns of the unit live beside it: movement in unit_movement.cpp,
// strength and end states in unit_strength.cpp, meters in unit_meters.cpp, observation and
// contacts in unit_contacts.cpp, engagement and fire in unit_combat.cpp, firepower and protection
// in unit_combat_values.cpp.
//
// Fields owned here: logDetails, unitId, stats, body, visual, unitBody, bodyDetached,
// markerDetached, visible, behaviourCountdown, behaviourPhaseDrawn, signalLevel, modeValue,
// reservedState, restored, spawnerId, spawnIndex, the module slots and the module list.
#include "units/unit_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "units/unit_radio.h"
#include "foundation/mission_clock.h"
#include "units/unit_route_line.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/engine_static.h"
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
#include "units/unit_leash.h"
#include "units/patrol_route.h"
#include "units/unit_module.h"
#include "units/unit_trigger_relay.h"

namespace game {
namespace {

using engine::Mathf;
using engine::Vector3;

// The module slots in slot order: at spawn each is taken from the unit's object, and a module
// found is set up with the unit. The event trigger holds the unit's designer hooks and is only
// found.
constexpr std::tuple kSlotOrder{
    &UnitController::radio, &UnitController::artillery, &UnitController::helicopter,
    &UnitController::stamina, &UnitController::transportable, &UnitController::transporter,
    &UnitController::medic, &UnitController::baseClient, &UnitController::supplySource,
    &UnitController::eventTrigger, &UnitController::ai, &UnitController::airStrike,
    &UnitController::mineTarget, &UnitController::triggerRelay, &UnitController::fuel,
    &UnitController::guerilla, &UnitController::timedProgress, &UnitController::arcTravel};

template <class T>
void WireSlot(UnitController& unit, engine::Ref<T> UnitController::*slot) {
    engine::Ref<T>& module = unit.*slot;
    module = unit.gameObject().GetComponent<T>();
    if constexpr (std::is_base_of_v<UnitModule, T>) {
        if (UnitModule* m = module.get()) m->SetUp(unit);
    }
}

// The module type of a slot.
template <class T>
struct SlotType;
template <class T>
struct SlotType<engine::Ref<T> UnitController::*> {
    using type = T;
};

// f(module) for every module slot, in slot order, the body last (null for an empty slot).
template <class F>
void ForEachModuleSlot(UnitController& unit, F&& f) {
    std::apply(
        [&](auto... slot) {
            (
                [&] {
                    using T = typename SlotType<decltype(slot)>::type;
                    if constexpr (std::is_base_of_v<UnitModule, T>) f(static_cast<UnitModule*>((unit.*slot).get()));
                }(),
                ...);
        },
        kSlotOrder);
    f(static_cast<UnitModule*>(unit.unitBody.get()));
}

// Whether a slot's type takes the module (so it is a built-in module, found by its slot).
bool IsBuiltInModule(UnitModule& module) {
    bool builtIn = dynamic_cast<UnitBody*>(&module) != nullptr;
    std::apply(
        [&](auto... slot) {
            (
                [&] {
                    using T = typename SlotType<decltype(slot)>::type;
                    if constexpr (std::is_base_of_v<UnitModule, T>) builtIn = builtIn || dynamic_cast<T*>(&module);
                }(),
                ...);
        },
        kSlotOrder);
    return builtIn;
}

}  // namespace

UnitController::UnitController() = default;
UnitController::~UnitController() = default;

float UnitController::GameStep() {
    return engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
}

Vector3 UnitController::Position() const { return transform().position(); }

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
        if (unitBody) unitBody->SetUp(*this);
        bodyDetached = true;
    }
    if (engine::GameObject* m = destinationMarker.get()) {
        m->transform().SetParent(transform().parent());
        markerDetached = true;
    }
    SetUpOtherModules();
    CollectModules();
    if (triggerRelay) triggerRelay->Start(false);
}

void UnitController::WireModules() {
    std::apply([this](auto... slot) { (WireSlot(*this, slot), ...); }, kSlotOrder);
}

void UnitController::SetUpOtherModules() {
    otherModules_.clear();
    for (UnitModule* m : gameObject().GetComponents<UnitModule>()) {
        if (IsBuiltInModule(*m)) continue;
        otherModules_.emplace_back(m);
        m->SetUp(*this);
    }
}

void UnitController::CollectModules() {
    modules_.clear();
    slotModules_.clear();
    const auto add = [this](UnitModule* m) {
        if (m && std::none_of(modules_.begin(), modules_.end(), [m](const auto& r) { return r.get() == m; }))
            modules_.emplace_back(m);
    };
    ForEachModuleSlot(*this, [&](UnitModule* m) {
        slotModules_.emplace_back(m);
        add(m);
    });
    for (const engine::Ref<UnitModule>& m : otherModules_) add(m.get());
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->TickOrder() < b->TickOrder(); });
}

const std::vector<engine::Ref<UnitModule>>& UnitController::Modules() {
    std::size_t i = 0;
    bool same = true;
    ForEachModuleSlot(*this, [&](UnitModule* m) {
        same = same && i < slotModules_.size() && slotModules_[i].get() == m;
        ++i;
    });
    if (!same || i != slotModules_.size()) CollectModules();
    return modules_;
}

void UnitController::FrameUpdate() {
    if (!gameObject().activeInHierarchy()) return;
    TickModules();
    if (stats->GetKind() == UnitKind::NoBehaviour) return;
    if (!outOfPlay) {
        FollowBody();
        RunBehaviourRoutine();
    }
    RunTimedMeters();
}

void UnitController::TickModules() {
    const std::vector<engine::Ref<UnitModule>>& modules = Modules();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (UnitModule* m = modules[i].get()) m->Tick();
    }
}

void UnitController::FollowBody() {
    if (engine::GameObject* b = body.get()) {
        transform().SetPositionAndRotation(b->transform().position(), b->transform().rotation());
    }
}

namespace {

// Phases drawn in this engine so far: each draw gets its own number.
engine::EngineStatic<std::uint32_t> phasesDrawn = 0;

// A phase in [0, 1) for a unit's behaviour steps.
float BehaviourPhase() {
    // Taken from the seeded generator's state without drawing from it, so that the phases
    // repeat with the seed and leave every other draw of the run as it was.
    const engine::Random::State state = engine::Random::state();
    std::uint32_t h = state.s[0] ^ (state.s[1] * 0x9E3779B9u) ^ (state.s[2] * 0x85EBCA6Bu) ^ (state.s[3] * 0xC2B2AE35u);
    h ^= (phasesDrawn += 1) * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void UnitController::RunBehaviourRoutine() {
    if (behaviourCountdown <= 0.0f) {
        RunBehaviourSteps();
        const float interval = stats->GetBehaviourInterval();
        if (!behaviourPhaseDrawn) {
            // Units made in one frame would run their behaviour steps (contact detection above
            // all) in the same frames for good: after the first run, the next comes at a phase
            // that follows the seed (BehaviourPhase), so the steps spread over the interval.
            behaviourPhaseDrawn = true;
            behaviourCountdown = interval > 0.0f ? interval * BehaviourPhase() : interval;
        } else {
            behaviourCountdown = interval;
        }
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

void UnitController::SetRadio(UnitRadio* op) { radio = op; }

void UnitController::SetRangeOverrides(float sight, float weapon, float fire) {
    sightRangeOverride = sight;
    weaponRangeOverride = weapon;
    fireRangeOverride = fire;
}

bool UnitController::IsNotCarried() const { return !transportable || !transportable->IsCarried(); }

bool UnitController::HasFuel() const { return !fuel || fuel->HasFuel(); }

bool UnitController::IsAvailable() const {
    return stats->GetMovesUnderFire() || combatState == CombatState::None || combatState == CombatState::Engaging;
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

SpeedMode UnitController::GetBodySpeedMode() const {
    return unitBody ? unitBody->GetSpeedMode() : SpeedMode::Normal;
}

void UnitController::SetVisible(bool value) {
    visible = value;
    if (visual) visual->SetActive(value);
    if (!value && unitBody) {
        if (UnitRouteLine* line = unitBody->GetRouteLine()) line->Clear();
    }
}

// ---- RegisteredUnit ------------------------------------------------------------------------------

std::optional<int> UnitController::StatsUnitId() const {
    if (!GetStats()) return std::nullopt;
    return GetStats()->unitId;
}

int UnitController::StatsSide() const { return GetStats()->GetSide(); }

int UnitController::StatsAllegiance() const { return GetStats()->GetAllegiance(); }

std::optional<int> UnitController::StatsKind() const {
    if (!GetStats()) return std::nullopt;
    return static_cast<int>(GetStats()->GetKind());
}

std::optional<int> UnitController::AiModeKindNumber() const {
    const AiUnit* ai = GetAiUnit();
    if (!ai) return std::nullopt;
    return static_cast<int>(ai->GetModeKind());
}

bool UnitController::IsCarried() const {
    const Transportable* t = GetTransportable();
    return t && t->IsCarried();
}

bool UnitController::IsAirborne() const {
    const HeliUnit* h = GetHeliUnit();
    return h && h->GetFlightState() == FlightState::Airborne;
}

bool UnitController::IsExemptFromAreaCalls() const {
    const AiUnit* ai = GetAiUnit();
    return ai && (ai->GetModeKind() == AiModeKind::AreaExempt || ai->IgnoresAreaCalls());
}

void UnitController::SendTo(int speedMode, const engine::Vector3& at) {
    UnitLeash::SendUnitTo(this, static_cast<SpeedMode>(speedMode), at.x, at.y, at.z);
}

bool UnitController::HasRouteLink() const { return GetTriggerRelay() != nullptr; }

void UnitController::FollowRoute(RegisteredPatrolRoute& route) {
    if (auto* patrol = dynamic_cast<PatrolRoute*>(&route)) GetTriggerRelay()->Bind(*patrol, true);
}

}  // namespace game
