// GoalZone: a designer-placed mission condition. By its kind it completes after a delay of game
// time (0), only when told to (1, 4), when other zones are satisfied (2), as soon as it is
// enabled (3), when listed units are inside its area (5), when none of them is (6), or when
// listed units are out of play (7). Completion runs a fixed list of consequences: halting the
// units found inside, switching objects on and off, firing end triggers, disabling, satisfying
// or unsatisfying other zones, adding score, raising onCompletedNamed and the soldier-campaign
// effects (traits, glossary entry, deployed and lost units, point awards). A zone without any
// campaign field makes no campaign call.
//
// The scene registry runs Init at start-up and Tick every frame while the mission runs and the
// zone is active; the world snapshot captures and restores its state. Areas are in map units
// (the registry's queries scale them by the map scale). Without `once`, a lasting condition
// completes again at every check and re-runs every consequence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/goal_zone_record.h"
#include "mission/int_pair.h"
#include "mission/scene_registrant.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"

namespace game {

class MissionEndTrigger;
class RegisteredUnit;

// The condition of a goal zone: a timer, none (Manual and AlsoManual: completed only by a direct
// call), the other zones' results, at once, listed units inside the area, the area clear of
// them, or listed units out of play.
enum class GoalZoneKind : int {
    Timer = 0,
    Manual = 1,
    OtherZones = 2,
    Immediate = 3,
    AlsoManual = 4,
    UnitsInside = 5,
    AreaClear = 6,
    OutOfPlay = 7,
};

// The area of a goal zone's query; any other value reuses the last query's result.
enum class ZoneShape : int { Sphere = 0, Box = 1 };

class GoalZone : public engine::Behaviour, public SceneRegistrant {
public:
    // Joins the zone's name and the game hours in onCompletedNamed.
    static constexpr const char* kNameSeparator = "|";

    int id = 0;
    GoalZoneKind kind = GoalZoneKind::Timer;
    bool followTarget = false;
    engine::Ref<engine::Transform> target;
    float delay = 0.0f;
    float delayRandom = 0.0f;
    std::vector<engine::Ref<GoalZone>> zones;
    bool invert = false;
    ZoneShape shape = ZoneShape::Sphere;
    std::vector<engine::Ref<engine::GameObject>> objects;
    float radius = 0.0f;           // map units
    engine::Vector3 boxSize{};     // half extents, map units
    bool all = false;
    bool excludeCarried = false;
    bool excludeOutOfPlay = true;
    bool excludeAirborne = false;
    bool inactiveCounts = false;
    bool disabled = false;
    bool once = false;
    std::vector<engine::Ref<engine::GameObject>> activateOnComplete;
    std::vector<engine::Ref<engine::GameObject>> deactivateOnComplete;
    std::vector<engine::Ref<MissionEndTrigger>> triggersToFire;
    std::vector<engine::Ref<GoalZone>> zonesToDisable;
    std::vector<engine::Ref<GoalZone>> zonesToSatisfy;
    std::vector<engine::Ref<GoalZone>> zonesToUnsatisfy;
    engine::Event<std::string> onCompletedNamed;
    int points = 0;
    bool haltUnits = false;
    bool completed = false;
    bool completedOnce = false;
    bool delayRunning = false;
    float delayTimer = 0.0f;
    float checkTimer = 0.0f;
    std::vector<engine::Ref<RegisteredUnit>> foundUnits;
    engine::Ref<RegisteredUnit> currentUnit;
    std::vector<engine::Ref<RegisteredUnit>> unitsInside;
    bool satisfied = false;
    float checkInterval = 1.0f;  // game seconds
    engine::Event<> onUnsatisfied;
    engine::Event<> onSatisfied;
    engine::Event<> onNotMet;
    bool drawArea = false;
    bool restoring = false;
    // Campaign effects at completion (library assets of the campaign, matched to the campaign
    // state by id; the campaign applies them through MissionServices::applyGoalZoneEffects).
    std::shared_ptr<engine::Asset> glossaryEntry;  // a QX_GlosarySO: unlocked
    std::shared_ptr<engine::Asset> campaignUnit;   // a QX_UnitSO: deployed, given traitToAdd, cleared
    std::vector<IntPair> pointAwards;              // (campaign unit id, points)
    std::shared_ptr<engine::Asset> traitToAdd;     // a QX_PerkSO: to `soldier` and to `campaignUnit`
    std::shared_ptr<engine::Asset> traitToRemove;  // a QX_PerkSO: from `soldier`
    std::shared_ptr<engine::Asset> soldier;        // a QX_SoldierSO
    bool logTraitChange = false;  // trait changes are written to the journal
    std::shared_ptr<engine::Asset> lostUnit;  // a QX_UnitSO
    bool lostWithCasualties = false;  // the lost unit's soldiers are killed
    bool clearTraits = false;         // campaignUnit's traits are cleared

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("followTarget", followTarget);
        v("target", target);
        v("delay", delay);
        v("delayRandom", delayRandom);
        v("zones", zones);
        v("invert", invert);
        v("shape", shape);
        v("objects", objects);
        v("radius", radius);
        v("boxSize", boxSize);
        v("all", all);
        v("excludeCarried", excludeCarried);
        v("excludeOutOfPlay", excludeOutOfPlay);
        v("excludeAirborne", excludeAirborne);
        v("inactiveCounts", inactiveCounts);
        v("disabled", disabled);
        v("once", once);
        v("activateOnComplete", activateOnComplete);
        v("deactivateOnComplete", deactivateOnComplete);
        v("triggersToFire", triggersToFire);
        v("zonesToDisable", zonesToDisable);
        v("zonesToSatisfy", zonesToSatisfy);
        v("zonesToUnsatisfy", zonesToUnsatisfy);
        v("onCompletedNamed", onCompletedNamed);
        v("points", points);
        v("haltUnits", haltUnits);
        v("checkInterval", checkInterval);
        v("onUnsatisfied", onUnsatisfied);
        v("onSatisfied", onSatisfied);
        v("onNotMet", onNotMet);
        v("drawArea", drawArea);
        v("glossaryEntry", glossaryEntry);
        v("campaignUnit", campaignUnit);
        v("pointAwards", pointAwards);
        v("traitToAdd", traitToAdd);
        v("traitToRemove", traitToRemove);
        v("soldier", soldier);
        v("logTraitChange", logTraitChange);
        v("lostUnit", lostUnit);
        v("lostWithCasualties", lostWithCasualties);
        v("clearTraits", clearTraits);
    }

    // SceneRegistry::RegisterGoalZone (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up call of the scene registry; does nothing (virtual so tests can record it).
    virtual void Init();
    // Frame step, run by the scene registry while the mission runs and the zone is active
    // (step = frame time x game speed): the kind-0 delay, then a Check every checkInterval game
    // seconds (the first one checkInterval after enabling), unless `once` and completed.
    virtual void Tick();
    // One test of the condition of the zone's kind (following its target first).
    void Check();
    // Completion with all its consequences; refused when disabled, or when `once` and it has
    // completed before.
    void Complete();
    // On a change: sets `satisfied` and fires onSatisfied / onUnsatisfied.
    void SetSatisfied(bool value);

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    bool IsCompleted() const { return completed; }
    void SetCompleted(bool value) { completed = value; }
    bool GetSatisfied() const { return satisfied; }
    // Sets `satisfied` without events.
    void SetSatisfiedQuiet(bool value) { satisfied = value; }
    void Disable() { disabled = true; }
    // Appends a listed object (the unit spawner adds the units it creates).
    void AddObject(engine::GameObject& object) { objects.emplace_back(&object); }

    GoalZoneRecord CaptureState() const;
    // Switches the zone's object by the record (without the OnEnable effects), then takes the
    // record's flags and timers.
    void RestoreState(const GoalZoneRecord& record);

protected:
    // Kind 0 starts its delay (re-drawn by delayRandom, which accumulates into `delay`); kind 3
    // completes. Nothing while a restore switches the object.
    void OnEnable() override;

private:
    void QueryArea();
    // The campaign calls of a completion, in their fixed order.
    void ApplyCampaignEffects() const;
    bool HoldsUnitOf(const engine::GameObject& object) const;
};

}  // namespace game
