// UnitController: the unit -- one component on every unit's object, whatever the unit is; its
// optional modules on the same object make it a battery, a helicopter, a transporter, a medic,
// a computer-controlled unit and so on. It holds the unit's identity, its stats view, strength,
// meters, ranges, contacts, stance and state flags and a reference to each module. Every order
// that reaches a unit ends in one of its operations, and every report it sends starts in one.
//
// It does not run by itself: the scene registry calls Spawn once per registered unit and
// FrameUpdate every frame while the mission runs. A move order moves the destination marker;
// the pathfinding agent on the detached body follows it, the unit copies the body each frame,
// and the kit's end-of-path notification (through UnitBody) runs the arrival test.
//
// All timers count game time (frame time x MissionClock::GetSpeed). Unit ids start at 1; 0 is
// "no unit".
//
// One class, its implementation split by concern: unit_controller.cpp (wiring, frame tick,
// simple operations), unit_movement.cpp, unit_strength.cpp (strength and end states),
// unit_meters.cpp, unit_contacts.cpp (observation and contacts), unit_combat.cpp (engagement
// and fire) and unit_combat_values.cpp. The fields and operations below are grouped the same way.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mission/grid_square.h"
#include "mission/map_point_key.h"
#include "mission/registered_unit.h"
#include "mission/scene_registrant.h"
#include "mission/unit_status.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/contact_record.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_member_record.h"

namespace game {

class UnitRadio;
class ArtyUnit;
class HeliUnit;
class StaminaUnit;
class Transportable;
class TransportUnit;
class MedicUnit;
class BaseClientUnit;
class SupplySourceUnit;
class UnitEventTrigger;
class AiUnit;
class AirStrikeUnit;
class MineTarget;
class UnitTriggerRelay;
class FuelUnit;
class GuerillaUnit;
class TimedProgress;
class ArcTravel;
class UnitBody;
class UnitModule;
enum class SpeedIndex : int;
enum class SpeedMode : int;

// The unit's end state: in play until it breaks (morale ran out) or is destroyed (no fit member
// left). It moves from InPlay to one of the others once; a snapshot can put any value back.
enum class EndState : int { InPlay = 0, Broken = 1, Destroyed = 2 };

// Whether the unit heads for an ordered destination.
enum class MoveState : int { Stopped = 0, Moving = 1 };

// Bit 0: the unit has an engagement target; bit 1: units are firing at it.
enum class CombatState : int { None = 0, Engaging = 1, FiredAt = 2, EngagingAndFiredAt = 3 };

constexpr CombatState CombatStateOf(bool engaging, bool firedAt) {
    return static_cast<CombatState>((engaging ? 1 : 0) | (firedAt ? 2 : 0));
}

// Normal, firing on an ordered fire target, or falling back from an attacker.
enum class Stance : int { Normal = 0, OpenFire = 1, FallBack = 2 };

class UnitController : public RegisteredUnit, public SceneRegistrant {
public:
    // RegisteredUnit: what the mission layer asks of a unit beyond the operations below that
    // already carry its names (unit_controller.cpp).
    std::optional<int> StatsUnitId() const override;
    int StatsSide() const override;
    int StatsAllegiance() const override;
    std::optional<int> StatsKind() const override;
    std::optional<int> AiModeKindNumber() const override;
    bool IsCarried() const override;
    bool IsAirborne() const override;
    bool IsExemptFromAreaCalls() const override;
    float ArrivalDistance() const override { return arrivalDistance; }
    void SendTo(int speedMode, const engine::Vector3& at) override;
    bool HasRouteLink() const override;
    void FollowRoute(RegisteredPatrolRoute& route) override;
    bool HasFirstReplayState() const override { return lastReplayState.has_value(); }
    void SetFirstReplayState(const UnitReplayState& state) override { lastReplayState = state; }

    // The value of a point type, speed index or direction that means "none / keep".
    static constexpr int kKeep = 666;
    // The text of GetAiModeName for a unit without an AI module.
    static constexpr const char* kNoAiMode = "player";

    UnitController();
    ~UnitController() override;

    // Fields, grouped by the concern that owns them (the file named in each group's comment
    // holds the operations that keep them). Fields marked scene are set in the scene or prefab;
    // Fields() lists them.

    // Identity, parts and wiring (unit_controller.cpp).
    bool logDetails = false;  // scene; ammunition changes and artillery rounds go to the log
    int unitId = 0;           // scene, or set by the spawner
    std::shared_ptr<QX_UniversalStatsSO> stats;  // scene
    engine::Ref<engine::GameObject> body;        // scene; carries the agent and the UnitBody
    engine::Ref<engine::GameObject> visual;      // scene; shown and hidden with the unit
    engine::Ref<UnitBody> unitBody;              // found on body at spawn
    bool bodyDetached = false;
    bool markerDetached = false;
    bool visible = false;
    float behaviourCountdown = 0.0f;
    bool behaviourPhaseDrawn = false;  // the phase of the second behaviour run is drawn at the first
    float signalLevel = 1.0f;
    int reservedState = 0;
    int modeValue = 0;  // pushed by the AI and the radio; 1 holds fire
    bool restored = false;
    int spawnerId = -1;
    int spawnIndex = -1;
    // The first replay state captured (CaptureIfChanged compares every later one with it).
    std::optional<UnitReplayState> lastReplayState;

    // The built-in modules' slots (unit_controller.cpp), in slot order: found on the unit's
    // object at spawn and set up, each may be empty; a slot set later joins the module list
    // (Modules). The modules derive from UnitModule (unit_module.h says how one plugs in); the
    // event trigger holds the unit's designer hooks and is only found.
    engine::Ref<UnitRadio> radio;
    engine::Ref<ArtyUnit> artillery;
    engine::Ref<HeliUnit> helicopter;
    engine::Ref<StaminaUnit> stamina;
    engine::Ref<Transportable> transportable;
    engine::Ref<TransportUnit> transporter;
    engine::Ref<MedicUnit> medic;
    engine::Ref<BaseClientUnit> baseClient;
    engine::Ref<SupplySourceUnit> supplySource;
    engine::Ref<UnitEventTrigger> eventTrigger;
    engine::Ref<AiUnit> ai;
    engine::Ref<AirStrikeUnit> airStrike;
    engine::Ref<MineTarget> mineTarget;
    engine::Ref<UnitTriggerRelay> triggerRelay;
    engine::Ref<FuelUnit> fuel;
    engine::Ref<GuerillaUnit> guerilla;
    engine::Ref<TimedProgress> timedProgress;
    engine::Ref<ArcTravel> arcTravel;

    // Movement (unit_movement.cpp).
    engine::Ref<engine::GameObject> destinationMarker;  // scene; the agent follows it
    engine::Vector3 destination{};
    MoveState moving = MoveState::Stopped;
    float arrivalDistance = 0.003f;  // scene; world units

    // Strength and end states (unit_strength.cpp).
    bool useCustomStrength = false;  // scene, with the three custom counts
    int customMembers = 0;
    int customWounded = 0;
    int customKilled = 0;
    int members = 0;
    int initialMembers = 0;
    std::vector<UnitMemberRecord> wounded;
    int killed = 0;
    EndState endState = EndState::InPlay;
    bool outOfPlay = false;

    // Meters (unit_meters.cpp).
    float morale = 0.0f;
    float cohesion = 0.0f;
    float cohesionCap = 0.0f;
    float effectiveness = 0.0f;
    float baseEffectiveness = 0.0f;
    bool lost = false;
    bool lostLocked = false;

    // Observation and contacts (unit_contacts.cpp).
    float sightRange = 0.0f;
    float weaponRange = 0.0f;
    float fireRange = 0.0f;
    float visibilityMultiplier = 0.0f;
    float sightRangeOverride = 0.0f;
    float weaponRangeOverride = 0.0f;
    float fireRangeOverride = 0.0f;
    bool concealed = false;
    std::vector<ContactRecord> contacts;
    std::vector<engine::Ref<UnitController>> observedUnits;
    float underFireTimer = 0.0f;

    // Engagement and fire (unit_combat.cpp).
    CombatState combatState = CombatState::None;
    Stance stance = Stance::Normal;
    engine::Ref<UnitController> engagementTarget;
    engine::Ref<UnitController> fireTarget;
    float ammunition = 0.0f;
    bool useCustomAmmoUse = false;      // scene
    float customAmmoUseFactor = 0.35f;  // scene
    bool immune = false;                // scene; hits have no effect
    float lastHitStrength = 0.0f;
    // The fire effect played from the unit toward its engagement target; its emission values
    // below are what a particle backend draws.
    engine::Ref<engine::GameObject> fireEffect;  // scene
    float fireEffectStartSize = 0.0f;            // scene
    float fireEffectStartSpeed = 1.0f;           // scene; world units per second of the particles
    float fireEffectRate = 0.0f;                 // emission rate over time, 1 to 90
    float fireEffectLifetime = 0.0f;             // start-lifetime multiplier: particles end at the point
    float fireEffectSize = 0.0f;                 // start-size multiplier
    int fireEffectPlays = 0;                     // how often the effect was played
    bool fireEffectPending = false;
    float fireEffectIntensity = 0.0f;
    engine::Vector3 fireEffectPoint{};
    int fireEffectCount = 0;
    float fireEffectScale = 0.0f;

    // Combat values (unit_combat_values.cpp).
    float firepower = 0.0f;
    float protection = 0.0f;
    float zoneProtectionFactor = 1.0f;
    float crossfireFactor = 1.0f;
    float lastPairFactor = 0.0f;
    engine::Vector3 pairDirectionA{};
    engine::Vector3 pairDirectionB{};
    float terrainProtection = 1.0f;
    float combatValue = 0.0f;  // scene; compared between units for superiority
    float damageTaken = 0.0f;
    float damageDealt = 0.0f;
    float exchangeTimer = 0.0f;
    int exchangeResult = 0;

    template <class V>
    void Fields(V& v) {
        v("logDetails", logDetails);
        v("unitId", unitId);
        v("stats", stats);
        v("useCustomStrength", useCustomStrength);
        v("customMembers", customMembers);
        v("customWounded", customWounded);
        v("customKilled", customKilled);
        v("useCustomAmmoUse", useCustomAmmoUse);
        v("customAmmoUseFactor", customAmmoUseFactor);
        v("body", body);
        v("destinationMarker", destinationMarker);
        v("visual", visual);
        v("fireEffect", fireEffect);
        v("fireEffectStartSize", fireEffectStartSize);
        v("fireEffectStartSpeed", fireEffectStartSpeed);
        v("immune", immune);
        v("combatValue", combatValue);
        v("arrivalDistance", arrivalDistance);
    }

    // ---- Lifecycle, driven by the scene registry (unit_controller.cpp) ----
    // SceneRegistry::RegisterUnit (this); an info line first when logDetails.
    void RegisterWith(SceneRegistry* registry) override;
    // A unit without a stats view is a set-up fault: logged, and the unit is not registered (it
    // is never spawned, ticked or found).
    bool CanTakePart() const;
    // A step of the unit failed on a set-up fault (a stats asset missing from its view): logged
    // once per unit.
    void ReportSetupFault(const std::string& what);
    // Once, before the first FrameUpdate: wires the modules, sets the strength and meters from
    // the stats, detaches the body and the marker to the unit's parent, sets up the modules of
    // other types on the unit's object, starts the trigger relay. Virtual so registry tests can
    // record it.
    virtual void Spawn();
    // The unit's modules in tick order (UnitModule::TickOrder): the modules in the slots, the
    // body, and the modules of other types found on the unit's object at spawn. It follows the
    // slots: a slot set or emptied after spawn changes the list before its next use. The unit
    // ticks, captures and applies its modules through it.
    const std::vector<engine::Ref<UnitModule>>& Modules();
    // Every frame while the mission runs (nothing while the object is inactive): the module
    // ticks; then, except for kind-4 units, the body follow and the behaviour routine (in
    // play only) and the time-driven meters.
    virtual void FrameUpdate();

    // ---- Simple operations (unit_controller.cpp) ----
    int GetId() const { return unitId; }
    void SetId(int id) { unitId = id; }
    QX_UniversalStatsSO* GetStats() const { return stats.get(); }
    UnitRadio* GetRadio() const { return radio.get(); }
    void SetRadio(UnitRadio* op);
    ArtyUnit* GetArtyUnit() const { return artillery.get(); }
    HeliUnit* GetHeliUnit() const { return helicopter.get(); }
    StaminaUnit* GetStaminaUnit() const { return stamina.get(); }
    Transportable* GetTransportable() const { return transportable.get(); }
    TransportUnit* GetTransportUnit() const { return transporter.get(); }
    MedicUnit* GetMedicUnit() const { return medic.get(); }
    BaseClientUnit* GetBaseClientUnit() const { return baseClient.get(); }
    AiUnit* GetAiUnit() const { return ai.get(); }
    AirStrikeUnit* GetAirStrikeUnit() const { return airStrike.get(); }
    MineTarget* GetMineTarget() const { return mineTarget.get(); }
    UnitTriggerRelay* GetTriggerRelay() const { return triggerRelay.get(); }
    FuelUnit* GetFuelUnit() const { return fuel.get(); }
    TimedProgress* GetTimedProgress() const { return timedProgress.get(); }
    ArcTravel* GetArcTravel() const { return arcTravel.get(); }
    UnitBody* GetBody() const { return unitBody.get(); }
    UnitEventTrigger* GetEventTrigger() const { return eventTrigger.get(); }
    engine::GameObject* GetBodyObject() const { return body.get(); }
    engine::GameObject* GetDestinationMarker() const { return destinationMarker.get(); }
    int GetMembers() const { return members; }
    int GetKilledCount() const { return killed; }
    void SetKilledCount(int n) { killed = n; }
    // Adds n (may be negative) without any check.
    void AddMembers(int n) { members += n; }
    float GetFirepower() const { return firepower; }
    float GetProtection() const { return protection; }
    float GetMorale() const { return morale; }
    float GetAmmo() const { return ammunition; }
    float GetCohesionCap() const { return cohesionCap; }
    UnitController* GetEngagementTarget() const { return engagementTarget.get(); }
    UnitController* GetFireTarget() const { return fireTarget.get(); }
    const std::vector<engine::Ref<UnitController>>& GetObservedUnits() const { return observedUnits; }
    const std::vector<ContactRecord>& GetContacts() const { return contacts; }
    MoveState GetMoving() const { return moving; }
    void SetMoving(MoveState value) { moving = value; }
    CombatState GetCombatState() const { return combatState; }
    void SetCombatState(CombatState value) { combatState = value; }
    Stance GetStance() const { return stance; }
    EndState GetEndState() const { return endState; }
    int GetModeValue() const { return modeValue; }
    void SetModeValue(int value) { modeValue = value; }
    void ClearModeValue() { modeValue = 0; }
    bool IsConcealed() const { return concealed; }
    void SetConcealed(bool value) { concealed = value; }
    bool IsLost() const { return lost; }
    // Also the test that the behaviour and the body follow are off.
    bool IsOutOfPlay() const { return outOfPlay; }
    void SetOutOfPlay(bool value) { outOfPlay = value; }
    bool IsVisible() const { return visible; }
    void SetLostAndLocked() { lost = lostLocked = true; }
    void ClearLostAndLocked() { lost = lostLocked = false; }
    float GetSignalLevel() const { return signalLevel; }
    void SetSignalLevel(float value) { signalLevel = value; }
    float GetVisibilityMultiplier() const { return visibilityMultiplier; }
    void SetBaseEffectiveness(float value) { baseEffectiveness = value; }
    float GetTerrainProtection() const { return terrainProtection; }
    float GetLastHitStrength() const { return lastHitStrength; }
    void SetLastHitStrength(float value) { lastHitStrength = value; }
    float GetCombatValue() const { return combatValue; }
    int GetExchangeResult() const { return exchangeResult; }
    // Take effect at the next range computation.
    void SetRangeOverrides(float sight, float weapon, float fire);
    bool WasRestored() const { return restored; }
    void SetRestored(bool value) { restored = value; }
    int GetSpawnerId() const { return spawnerId; }
    void SetSpawnerId(int id) { spawnerId = id; }
    int GetSpawnIndex() const { return spawnIndex; }
    void SetSpawnIndex(int index) { spawnIndex = index; }
    // No transportable module, or it is not carried.
    bool IsNotCarried() const;
    // True without a fuel module, else whether fuel is left.
    bool HasFuel() const;
    // The unit takes orders: it moves under fire, or nobody fires at it.
    bool IsAvailable() const;
    // The AI module's mode name; kNoAiMode without one.
    std::string GetAiModeName() const;
    // The localised name of the terrain under the body; empty without a body or without a
    // terrain asset (a unit type that ignores terrain needs none).
    std::string GetTerrainName() const;
    // Sight range, text, weapon range, text, fire range, text, visibility multiplier, text
    // (ranges in map units, rounded to the nearest integer).
    std::array<std::string, 8> GetStatusTexts() const;
    // Clears the body's halt.
    void ClearBodyHalt();
    void ShowVisual() { SetVisible(true); }
    void HidePathLine() { SetVisible(false); }
    // Invokes the event trigger's onSupplied.
    void RaiseSupplyEvent();
    // An air strike by `other` is about to hit near this unit: the event trigger's air-strike
    // warning.
    void RaiseWarning(UnitController& other);
    // The body's speed mode; normal without a body.
    SpeedMode GetBodySpeedMode() const;

    // Visibility: shows or hides `visual`; hiding clears the route line.
    void SetVisible(bool value);
    // The game time step of this frame: frame time x game speed.
    static float GameStep();

    // ---- Status snapshot (unit_status.cpp) ----
    // The whole unit as values: the unit's own fields, then each module's capture in list
    // order; clears a pending fire effect, so that it is captured once.
    UnitStatus CaptureStatus();
    // Applies a saved status in a fixed order: active flag, strength and meters (cohesion takes
    // the stored morale; the wounded list gets the stored count with fresh conditions), ranges,
    // flags, states, targets by id (unknown ids: none or dropped), position, marker, body (the
    // stored speed mode is kept), the other modules in list order, fire effect (replayed when
    // pending), spawner id and index; then the unit counts as restored.
    void ApplyStatus(const UnitStatus& status);
    // The replay's smaller state: the replay's share of the captured status.
    UnitReplayState CaptureReplayState();
    // The first call stores and returns the state; later calls return it only while it differs
    // from that first state (UnitReplayState::DiffersFrom).
    std::optional<UnitReplayState> CaptureIfChanged();
    // Applies a replay state as ApplyStatus does, the fields the state holds only (the modules
    // through their replay hook); everything else keeps its value.
    void ApplyStoredStatus(const UnitReplayState& state);

    // ---- Orders and movement (unit_movement.cpp) ----
    // Moves the destination marker: to the map point of `pointKey` (type other than 666); else
    // to the centre of `square` (direction 666); else one square from where the unit stands in
    // `direction` (0 to 3), clamped to the map. A grid-navigating unit keeps the exact target in
    // `destination` and gets a marker on a scattered square; any other unit's marker goes exactly
    // on the target. Then the unit is moving, its move hook fires, the speed index (unless 666)
    // applies and a helicopter takes off. A target that cannot be found (an unknown or hidden
    // map point, no map grid) refuses the order with a warning: the unit keeps its order.
    void MoveTo(MapPointKey pointKey, GridSquare square, int speedIndex, int direction);
    // A square near `square`: offsets round(r x scatter x (1 - effectiveness)) per axis with r
    // uniform in [-1, 1] (halves to even), clamped to the map's squares. `unit` supplies the
    // scatter and its effectiveness, computed first.
    static GridSquare ScatterSquare(const GridSquare& square, UnitController& unit);
    // The point that a fire or strike order on `point` aims at: for a grid-order unit the point
    // of the square it resolves for it (with scatter), else the point itself.
    engine::Vector3 ResolveAimPoint(engine::Vector3 point);
    // The ordered square (grid-navigating units) or the marker's square; none without a grid.
    std::optional<GridSquare> GetDestinationSquare();
    // The unit's square, scattered by the asker for grid-navigating units; none without a grid.
    std::optional<GridSquare> GetCurrentSquare(UnitController& asker);
    // Stops on the spot, clears the halt (the agent keeps following the marker, now on the unit)
    // and shows the unit's marker.
    void Halt();
    // Stops on the spot, returns to the normal stance, clears the halt.
    void Stop();
    // Halts the agent; resetMarker puts the marker on the unit; no longer moving.
    void StopMoving(bool resetMarker);
    // Passes the index to the body. A number as orders and designer hooks give it (0 normal,
    // 1 fast, 2 slow; any other changes nothing).
    void SetSpeedIndex(int index);
    void SetSpeedIndex(SpeedIndex index) { SetSpeedIndex(static_cast<int>(index)); }
    // Places the unit and its detached body and marker.
    void SetPosition(float x, float y, float z);
    // On board a transporter: the body is held (nobody else takes the unit on board, and it
    // refuses moves) and the unit stops with its marker on it.
    void BoardTransport();
    // Set down: the body's held and halted flags are cleared.
    void LeaveTransport();
    // The body's held flag: the unit is on board or waiting for its pickup. False without a body.
    bool IsBodyHeld() const;
    void SetBodyLanded(bool value);
    // The arrival test, from the body's end-of-path notification: while the mission runs and
    // within arrivalDistance of the marker, a moving unit out of combat stops moving and reports
    // arrival; then the helicopter hook, the onArrived event and the lost check.
    void OnPathEnd();

    // ---- Strength and end states (unit_strength.cpp) ----
    // Strength and meters at spawn from the stats (or the custom strength).
    void InitStrength();
    // Appends a wounded record with a random condition in [woundedConditionMin, 1].
    void AddWoundedRecord();
    // All losses do nothing at 0 fit members, and nothing on a destroyed unit.
    // One fit member wounded: a wounded record, the mission's wound counter of the unit's side,
    // the wound morale loss and (report) the radio's report. The last fit member destroys the
    // unit first; the other steps still run.
    void LoseMember(bool report);
    // One fit member killed: killed + 1, the kill counter, the kill morale loss, the report.
    void KillMember(bool report);
    // A random wounded member dies: the record goes (kill morale loss), killed + 1, one count
    // moves from the side's wound counter to its kill counter.
    void WoundedMemberDies(bool report);
    // Designer hooks for scripted losses: n times LoseMember / KillMember without reports; in
    // the campaign each also wounds / kills one soldier of the campaign unit.
    void WoundMembers(int n);
    void KillMembers(int n);
    // members = n; at n <= 0 the unit is destroyed.
    void SetMembers(int n);
    void CheckDestroyed();
    // Fit members, plus the wounded records for a unit type of class 1.
    int GetTotalMembers() const;
    int GetMemberRecordCount() const { return static_cast<int>(wounded.size()); }
    int GetWoundedCount() const { return static_cast<int>(wounded.size()); }
    void AddWoundedRecords(int n);
    // Removes a record at a random index; moraleLoss applies the kill morale loss.
    void RemoveRandomWounded(bool moraleLoss);
    void RemoveWoundedAt(int index, bool moraleLoss);
    // RemoveRandomWounded n times while records remain.
    void RemoveWounded(int n, bool moraleLoss);
    // Adds records or removes random ones (no morale loss) until there are n.
    void SetWoundedCount(int n);
    void ClearWounded() { wounded.clear(); }
    // The wounded records' condition runs down (every frame, also out of play); a record that
    // reaches 0 dies.
    void AgeWounded();
    // Out of play: hidden, onOutOfPlay, stopped (marker kept), AI off, cargo released.
    void TakeOutOfPlay();
    // TakeOutOfPlay unless already out of play.
    void RemoveFromPlay();
    // End state 2 (the last fit member is lost), with the reports. Only once: a second call
    // (a killing hit can reach it twice) does nothing.
    void Destroy();
    // End state 1 when morale is 0 or less, with the reports; once per break (nothing while
    // the unit is already broken or destroyed and out of play).
    void CheckMorale();
    // Designer hook: a side-0, allegiance-0 unit comes back into play and reports ready.
    void ReturnToPlay();

    // ---- Meters (unit_meters.cpp) ----
    // Effectiveness from the base value less the stance, cohesion, fatigue, moving and
    // under-fire penalties, clamped to [0.1, the stats' maximum]; then the recovery check.
    void ComputeEffectiveness();
    // Raises the lost flag when the effectiveness is low (unless locked or not allowed).
    void CheckLost();
    // Clears the lost flag when the effectiveness is back at the found threshold.
    void CheckRecovered();
    // Clears the lost flag (unless locked) and reports the position known again.
    void ClearLost();
    // Morale through the radio's threshold check (a crossing promotes a campaign soldier), then
    // the morale check (breaks at 0).
    void SetMorale(float value);
    // Designer hook: morale less amount x the loss stat, clamped to [0, 1], with the radio's
    // check but without the morale check.
    void ReduceMorale(float amount);
    // cohesionCap x max(members, 1) / initialMembers; cohesionCap without initial members.
    float GetMoraleCap() const;
    float GetCohesion() const { return cohesion; }
    float GetEffectiveValue();
    float GetEffectiveness() const { return effectiveness; }
    // Loss of a wounded member (kill: twice as much): loss stat / (members + 1) off morale
    // (through SetMorale) and cohesion.
    void ApplyWoundMoraleLoss();
    void ApplyKillMoraleLoss();
    // Out of combat, cohesion and morale recover (every frame, also out of play).
    void RegenerateMeters();
    // The campaign support of nearby units on cohesionCap (a behaviour step).
    void ApplyCampaignSupport();

    // ---- Observation and contacts (unit_contacts.cpp) ----
    // Distances between the two units' positions against the ranges x map scale: sight and
    // weapon inclusive, fire strictly (false for no unit).
    bool IsInSightRange(const UnitController& other) const;
    bool IsInWeaponRange(const UnitController& other) const;
    bool IsInFireRange(const UnitController* other) const;
    // Farther than half of (the stats' sight range + weaponRange) x map scale.
    bool IsBeyondMidRange(const UnitController& other) const;
    // The position of the unit's object.
    engine::Vector3 Position() const;
    bool HasObservedUnits() const { return !observedUnits.empty(); }
    // The nearest observed unit (the first on a tie); null when there is none.
    UnitController* FindNearestObserved() const;
    // The unit has a contact record here and is in play.
    bool HasLiveContact(const UnitController& other) const;
    // Sides 0 and 1 are opposed; any other side fights nobody.
    static bool IsOpposingSide(int sideA, int sideB) { return (sideA == 0 && sideB == 1) || (sideA == 1 && sideB == 0); }
    bool IsOpposedTo(const UnitController& other) const;
    // Compass codes: 0 north (+z), 4 north-east, 3 east (+x), 6 south-east, 1 south, 7
    // south-west, 2 west, 5 north-west.
    int GetHeadingSector() const;
    int GetSectorOfUnit(const UnitController& other) const;
    int GetSectorOfPoint(float x, float y, float z) const;
    // 0 ahead (+z), 3 right (+x), 2 left, 1 behind, from the component's position.
    static int GetQuarterOfPoint(const engine::Component& from, float x, float y, float z);
    // Sector code of an atan2 angle in degrees (-180 to 180), of a heading (0 to 360).
    static int SectorOfAngle(float degrees);
    static int SectorOfHeading(float degrees);
    // Behaviour step: drops attackers out of play; with all gone while halted (not held, not
    // carried), the fire has ceased.
    void PurgeObserved();
    // Behaviour step: ranges from the stats, the light of the time of day and the overrides.
    void ComputeRanges();
    // Behaviour step: records, confirms and loses contacts within sight.
    void DetectContacts();
    void DropOutOfPlayContacts();
    // Contact records (index into contacts).
    void AddContact(UnitController& other, Confirmation confirmed);
    void ConfirmContact(std::size_t index);
    void AddConfirmedContact(UnitController& other);
    void AddUnconfirmedContact(UnitController& other);
    // Removes the record and reports it, unless its unit is an observed attacker.
    void LoseContact(std::size_t index);
    // The attackers are cleared and the body resumes; report: the radio says so and a falling
    // back unit returns to normal. A firing unit always returns to normal.
    void CeaseUnderFire(bool report);
    // The under-fire timer (every frame, also out of play): past the stats' memory the fire
    // has ceased.
    void TickUnderFire();
    // Behaviour step: a fire target out of play ends the firing stance.
    void CheckFireTarget();

    // ---- Engagement and fire (unit_combat.cpp) ----
    // Behaviour step: picks or keeps an opposed confirmed contact within fire range and fires
    // at it once.
    void Engage();
    // This unit is fired at: the attacker becomes an observed unit (once, with its contact,
    // report and events), the under-fire timer restarts, the unit halts unless it moves under
    // fire, and the hit is rolled (strength 0 / hitChance 0: the attacker's firepower and
    // accuracy). Returns whether it hit.
    bool TakeFire(UnitController* attacker, float strength, float hitChance);
    // Hits when strength (with superiority) x hitChance > r x protection, r uniform in [0.1, 1].
    bool RollHit(UnitController* attacker, bool report, float strength, float hitChance);
    // One hit: damage sums, then a kill (kill chance) or a wound. Nothing on an immune,
    // invulnerable, destroyed or empty unit.
    void Hit(UnitController* attacker, bool report);
    void ApplyKillingHit(bool report);
    void ApplyWoundingHit(bool report);
    // Ammunition through the radio's thresholds (unchanged for side-0 units with unlimited
    // ammunition); onAmmoOut when it runs out.
    void SetAmmo(float value);
    void AddAmmo(float delta);
    // Fire target: the nearest opposed contact; the unit closes in (fast) or moves up to half
    // way. False without firepower or target.
    bool OpenFire();
    // Away from the first attacker by the weapon range. The caller makes sure there is one.
    void FallBackFromAttacker();
    // Turns on the nearest observed unit (nothing when there is none): it becomes the fire
    // target, the unit takes the firing stance as OpenFire does, and the destination marker and
    // destination go to the target, moving. No report.
    void AttackNearestObserved();
    // Back to the normal stance at normal speed: combat values refreshed, lost check.
    void ResetStance();
    // ResetStance without the speed change.
    void ResetStanceKeepSpeed();
    void StartFireEffect();
    void PlayFireEffect();
    void PlayFireEffectAt(int count, float x, float y, float z, float scale);

    // ---- Combat values (unit_combat_values.cpp) ----
    // Firepower and protection from the stats with the terrain, stance, zone, crossfire,
    // morale and side factors. A refresh started from inside one (a crossfire event wired to a
    // hook that refreshes) is dropped.
    void RefreshCombatValues();
    // The terrain factor of the ground under the body (1 for a unit that ignores terrain).
    float ComputeTerrainProtection();
    // Called by zone triggers; ignored by units that ignore terrain.
    void SetZoneProtectionFactor(float factor);
    // The smallest pair factor of the attackers' directions (1 with fewer than two attackers);
    // each pair tells both attackers' triggers about this unit.
    float ComputeCrossfireFactor();
    bool IsCaughtInCrossfire() const { return crossfireFactor < stats->GetCrossfireThreshold(); }
    float GetCrossfireFactor() const { return crossfireFactor; }
    // a is stronger than b by more than this unit type's superiority margin; never when either
    // is crossfire-exempt or ignores terrain.
    bool IsStrongerThan(const UnitController& a, const UnitController& b) const;
    // strength scaled up when the attacker is stronger (this unit's stats), stored as the
    // attacker's lastHitStrength.
    float ApplySuperiority(UnitController* attacker, UnitController& target, float strength);
    void AddDamageTaken(float x) { damageTaken += x; }
    void AddDamageDealt(float x) { damageDealt += x; }
    void ClearExchange() { damageTaken = damageDealt = 0.0f; }
    // The exchange period (every frame, also out of play): at its end the result of the
    // damage taken and dealt.
    void TickExchange();

protected:
    void OnDestroy() override;
    // The steps of one behaviour run, in order (ranges, contacts, engagement, effectiveness...).
    virtual void RunBehaviourSteps();
    // The time-driven meters: regeneration, under-fire timer, exchange period, wounded ageing.
    virtual void RunTimedMeters();

private:
    // Wiring and tick (unit_controller.cpp).
    void WireModules();
    // At spawn: the modules on the unit's object that no slot takes are set up, in component
    // order, and kept for the list.
    void SetUpOtherModules();
    // Builds the module list from the slots and the other modules, and notes the slots.
    void CollectModules();
    void TickModules();
    void FollowBody();
    void RunBehaviourRoutine();
    bool setupFaultReported_ = false;
    std::vector<engine::Ref<UnitModule>> modules_;       // the list, in tick order
    std::vector<engine::Ref<UnitModule>> otherModules_;  // found at spawn outside the slots
    std::vector<engine::Ref<UnitModule>> slotModules_;   // the slots as the list last saw them

    // Status (unit_status.cpp): ApplyStatus (whole) and ApplyStoredStatus (the replay's share).
    void ApplyFields(const UnitStatus& status, bool whole);

    // Movement (unit_movement.cpp). Refused order: the warning, nothing else.
    void RefuseMove(const char* why) const;

    // Strength (unit_strength.cpp).
    // The loss steps without the destroyed-unit guard, for the hit that destroys the unit.
    void LoseMemberNow(bool report);
    void KillMemberNow(bool report);
    // The stats' soldiers per member; 0 or less is a setup error, logged, and counts as 1.
    int SoldiersPerMember() const;
    // A destroyed unit takes no losses, hits or counter changes.
    bool IsDestroyed() const { return endState == EndState::Destroyed; }
    mutable bool soldiersPerMemberLogged_ = false;

    // Contacts (unit_contacts.cpp). The index of the first record of `other` in contacts, or
    // contacts.size() when there is none.
    std::size_t FindContact(const UnitController& other) const;
    // Set on a seen unit while a detecting unit runs DetectContacts: the detecting unit and the
    // index of its record of this unit, a hint checked before use (a unit sees ~100 others in a
    // battle, so looking each one up in the list would cost the square of that).
    mutable const UnitController* contactHintOwner_ = nullptr;
    mutable std::size_t contactHintIndex_ = 0;

    // Engagement and fire (unit_combat.cpp).
    void CreditHitOn(UnitController& target);

    // Combat values (unit_combat_values.cpp).
    void RefreshCombatValuesNow();
    bool terrainAssetMissingLogged_ = false;
    bool refreshingCombatValues_ = false;
};

}  // namespace game
