/*
 * Builds a small mission scene and checks when goal zones complete, what a completion sets off and
 * which events it raises. The fixture registers a builder for the scene; Begin stores a test's own
 * additions, loads the scene and steps once, so the mission is running before the test acts. Tests
 * then place units, set up a zone and call Check, Tick or Complete themselves, or put the zone
 * under the registry and let engine frames drive it. The clock, the manager and the score are
 * reached through static members, so Begin has to come before their use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "mission/goal_zone.h"
#include "mission/map_grid.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "mission/scene_registry.h"
#include "mission_rig.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "units/heli_unit.h"
#include "units/qx_universal_stats_so.h"
#include "units/transportable.h"
#include "units/unit_controller.h"
#include "units/unit_stats.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Goal zones in a running mission scene: a map grid of the default scale (1/10000, so 1000 map
// units are 0.1 world units), a clock, a registry and a begun mission at game speed 1.
class GoalZoneTest : public ::testing::Test {
protected:
    // The builder runs at each load of the scene and not here. It captures this and reads build at
    // that moment, which is why Begin can set build afterwards.
    GoalZoneTest() {
        engine.RegisterSceneBuilder("mission", [this](engine::Scene&) {
            GameObject::Create("Map").AddComponent<MapGrid>().addDefaultArea = false;
            GameObject::Create("Clock").AddComponent<MissionClock>().normalSpeed = 1;
            GameObject& root = GameObject::Create("Registry");
            root.AddComponent<SceneRegistry>();
            auto& m = GameObject::Create("Mission", &root).AddComponent<MissionManager>();
            m.missionStats = std::make_shared<MissionStats>();
            // Gives the mission a start date that exists, the first day of year 1.
            m.missionStats->startYear = m.missionStats->startMonth = m.missionStats->startDay = 1;
            // Runs last, when the registry and the manager with its stats are in place, so a test
            // can hang its objects below the registry. Begin without an argument leaves build
            // empty, and calling an empty std::function would throw.
            if (build) build(root);
        });
    }
    // The order matters: the builder reads build during LoadScene, and the step afterwards lets
    // the mission begin. Objects a test creates after this call join a running scene.
    void Begin(std::function<void(GameObject&)> b = {}) {
        build = std::move(b);
        engine::SceneManager::LoadScene("mission");
        engine.Step();
    }
    // A unit at a world position: its collider and controller on one object.
    static UnitController& Unit(const std::string& name, engine::Vector3 p) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(p);
        // The collider is tiny beside the zone's 0.1 radius, so a unit's position alone decides
        // whether it is inside.
        go.AddComponent<engine::SphereCollider>().radius = 0.001f;
        return go.AddComponent<UnitController>();
    }
    // In a running scene the component is enabled inside AddComponent, before kind is set here, so
    // it starts out as a timer zone. Direct calls to Check are not affected, but a test that ticks
    // such a zone has to clear delayRunning first. Inside the builder the enabling comes later and
    // sees the kind set here.
    static GoalZone& Zone(GameObject& parent, const std::string& name, GoalZoneKind kind) {
        auto& zone = GameObject::Create(name, &parent).AddComponent<GoalZone>();
        zone.kind = kind;
        zone.radius = 1000.0f;  // 0.1 world units around the origin
        return zone;
    }
    // Finds only zones placed directly below the registry. The result is dereferenced unchecked,
    // so the name must exist.
    static GoalZone& Find(const std::string& name) {
        return *GameObject::Find("Registry/" + name)->GetComponent<GoalZone>();
    }

    engine::Engine engine;
    std::function<void(GameObject&)> build;
};

// One table covers the three kinds that look at units. An empty list meets a condition that asks
// for all and fails one that asks for any, except that an area with nothing listed counts as clear
// either way.
TEST_F(GoalZoneTest, AreaAndOutOfPlayKindsCompleteByTheirListsAndAll) {
    Begin();
    UnitController& in = Unit("In", {0.05f, 0, 0});
    UnitController& in2 = Unit("In2", {0, 0, 0.05f});
    UnitController& out = Unit("Out", {0.5f, 0, 0});
    UnitController& gone = Unit("Gone", {0, 0, 0});
    gone.SetOutOfPlay(true);
    UnitController& parked = Unit("Parked", {0.9f, 0, 0});
    parked.gameObject().SetActive(false);
    GameObject& scenery = GameObject::Create("Scenery");  // listed, but carries no unit
    using List = std::vector<engine::GameObject*>;
    // The flag all asks for every listed object instead of at least one; inactiveCounts lets a
    // switched-off object count as out of play.
    struct Case {
        GoalZoneKind kind;
        bool all;
        List objects;
        bool inactiveCounts;
        bool completes;
    };
    GameObject* I = &in.gameObject();
    GameObject* I2 = &in2.gameObject();
    GameObject* O = &out.gameObject();
    GameObject* G = &gone.gameObject();
    GameObject* P = &parked.gameObject();
    constexpr GoalZoneKind kInside = GoalZoneKind::UnitsInside, kClear = GoalZoneKind::AreaClear,
                           kOut = GoalZoneKind::OutOfPlay;
    // Gone stands at the origin, within the radius, but is out of play and so not found: {O, G} is
    // neither inside nor in the way of a clear area. Parked decides the {G, P} pair: with
    // inactiveCounts both are out of play and the zone completes, without it Parked holds it back.
    // Scenery carries no unit and is passed over.
    const Case cases[] = {
        {kInside, true, {}, false, true},  {kInside, false, {}, false, false},  {kInside, true, {I, I2}, false, true},
        {kInside, true, {I, O}, false, false},  {kInside, false, {O, I}, false, true},  {kInside, false, {O, G}, false, false},
        {kClear, false, {}, false, true},  {kClear, true, {O, G}, false, true},  {kClear, false, {O, I2}, false, false},
        {kOut, true, {}, false, true},  {kOut, false, {}, false, false},  {kOut, true, {G}, false, true},
        {kOut, true, {G, I}, false, false},  {kOut, false, {I, G}, false, true},  {kOut, true, {G, P}, true, true},
        {kOut, true, {G, P}, false, false},  {kOut, false, {P}, true, true},  {kOut, true, {&scenery, G}, false, true},
    };
    GameObject& holder = GameObject::Create("Zones");
    for (const Case& c : cases) {
        GoalZone& zone = Zone(holder, "Zone", c.kind);
        zone.all = c.all;
        zone.inactiveCounts = c.inactiveCounts;
        for (GameObject* o : c.objects) zone.objects.emplace_back(o);
        // No frame runs in this loop, so the zones of earlier cases that stay under the holder are
        // not checked again.
        zone.Check();
        std::string list;
        for (GameObject* o : c.objects) list += o->name() + " ";
        EXPECT_EQ(zone.IsCompleted(), c.completes) << "kind " << static_cast<int>(c.kind) << " all " << c.all << " [" << list << "]";
        EXPECT_EQ(zone.GetSatisfied(), c.completes);
    }
}

// Three unlisted or distant units surround the two that count. The zone completes although Far is
// outside, because all is left unset and one listed unit inside is enough.
TEST_F(GoalZoneTest, AKindFiveZoneHaltsOnlyTheListedUnitsItFound) {
    Begin();
    UnitController& stranger = Unit("Stranger", {0.01f, 0, 0});
    UnitController& alpha = Unit("Alpha", {0.02f, 0, 0});
    UnitController& bravo = Unit("Bravo", {0.03f, 0, 0});
    UnitController& charlie = Unit("Charlie", {0.04f, 0, 0});
    UnitController& far = Unit("Far", {0.5f, 0, 0});
    GoalZone& zone = Zone(GameObject::Create("Zones"), "Ford", GoalZoneKind::UnitsInside);
    // unitsInside is the list a completion with haltUnits halts.
    zone.objects = {&bravo.gameObject(), &far.gameObject(), &alpha.gameObject()};
    zone.Check();
    ASSERT_TRUE(zone.IsCompleted());
    std::vector<std::string> inside;
    for (const auto& u : zone.unitsInside) inside.push_back(u->gameObject().name());
    // The result follows the order of objects, Bravo before Alpha, and not the order of creation
    // or the distance from the centre, which would both put Alpha first.
    EXPECT_EQ(inside, (std::vector<std::string>{"Bravo", "Alpha"}));
    (void)stranger;
    (void)charlie;
}

TEST_F(GoalZoneTest, AKindTwoZoneCombinesTheOtherZonesAndCanInvertTheResult) {
    Begin();
    GameObject& holder = GameObject::Create("Zones");
    GoalZone& a = Zone(holder, "A", GoalZoneKind::Manual);
    GoalZone& b = Zone(holder, "B", GoalZoneKind::Manual);
    struct Case {
        bool all, invert, a, b, completes;
    };
    // The inversion applies to the combined result and not to each zone. With all and invert set
    // and only A satisfied, the combination is false and the zone completes; with both satisfied
    // it is true and the zone does not.
    const Case cases[] = {
        {true, false, true, true, true},    {true, false, true, false, false}, {false, false, false, true, true},
        {false, false, false, false, false}, {false, true, false, false, true}, {true, true, true, false, true},
        {true, true, true, true, false},
    };
    for (const Case& c : cases) {
        GoalZone& zone = Zone(holder, "Combined", GoalZoneKind::OtherZones);
        // The null entry must be skipped: if it counted as unsatisfied, the first case, with all
        // set and both zones satisfied, could not complete.
        zone.zones = {&a, &b, nullptr};
        zone.all = c.all;
        zone.invert = c.invert;
        // The quiet setter changes the state without raising events, so only the check below
        // drives the outcome.
        a.SetSatisfiedQuiet(c.a);
        b.SetSatisfiedQuiet(c.b);
        int notMet = 0;
        zone.onNotMet.AddListener([&notMet] { ++notMet; });
        zone.Check();
        EXPECT_EQ(zone.IsCompleted(), c.completes) << c.all << c.invert << c.a << c.b;
        EXPECT_EQ(notMet, c.completes ? 0 : 1);
    }
}

// Sets up one of each consequence and looks at them from inside the named event, which shows that
// they are done by the time that event is raised.
TEST_F(GoalZoneTest, CompletionRunsItsConsequencesInOrder) {
    std::vector<std::string> order;
    Begin([&](GameObject& root) {
        auto& tracker = GameObject::Create("Objectives", &root).AddComponent<ObjectiveTracker>();
        auto& trigger = GameObject::Create("Reached", &tracker.gameObject()).AddComponent<MissionEndTrigger>();
        trigger.mode = ObjectiveMode{3};  // neither win nor loss; not armed: a zone fires it directly
        trigger.onFired.AddListener([&order] { order.push_back("fired"); });
    });
    GameObject& holder = GameObject::Create("Zones");
    GoalZone& zone = Zone(holder, "Ford", GoalZoneKind::Manual);
    GoalZone& other = Zone(holder, "Other", GoalZoneKind::Manual);
    GoalZone& sat = Zone(holder, "Sat", GoalZoneKind::Manual);
    GoalZone& unsat = Zone(holder, "Unsat", GoalZoneKind::Manual);
    // Starts out satisfied, so that the later false is a change made by the completion.
    unsat.SetSatisfiedQuiet(true);
    int satisfiedEvents = 0;
    sat.onSatisfied.AddListener([&satisfiedEvents] { ++satisfiedEvents; });
    GameObject& show = GameObject::Create("Show");
    show.SetActive(false);
    GameObject& hide = GameObject::Create("Hide");
    zone.activateOnComplete = {&show};
    zone.deactivateOnComplete = {&hide};
    auto* trigger = GameObject::Find("Registry/Objectives/Reached")->GetComponent<MissionEndTrigger>();
    zone.triggersToFire = {trigger};
    zone.zonesToDisable = {&other};
    zone.zonesToSatisfy = {&sat};
    zone.zonesToUnsatisfy = {&unsat};
    zone.points = 25;
    // The named event carries the zone's name and the game time in whole hours here: 7200 seconds
    // are 2 hours, which gives "Ford|2".
    MissionManager::instance->gameSeconds = 2.0f * 3600.0f;
    zone.onCompletedNamed.AddListener([&](std::string text) {
        order.push_back(text);
        // By now the objects are switched, the other zone is disabled and the 25 points are
        // counted, so a listener may rely on all of it.
        EXPECT_TRUE(show.activeSelf());
        EXPECT_FALSE(hide.activeSelf());
        EXPECT_TRUE(other.disabled);
        EXPECT_EQ(MissionManager::GetScore(), 25);
    });
    const int before = MissionManager::GetScore();
    zone.Complete();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"fired", "Ford|2"}));
    // A trigger is switched off once a zone has fired it.
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    EXPECT_TRUE(sat.GetSatisfied());
    EXPECT_EQ(satisfiedEvents, 0) << "satisfied without events";
    EXPECT_FALSE(unsat.GetSatisfied());
    EXPECT_TRUE(zone.IsCompleted() && zone.completedOnce && zone.GetSatisfied());
    other.Complete();
    EXPECT_FALSE(other.IsCompleted()) << "a disabled zone refuses completion";
}

// Alpha stands in the area but is not listed, so the area counts as clear and the condition holds
// at every check. Three checks and one direct Complete give 4 x 10 = 40 points; with once set only
// the first completion counts, giving 10.
TEST_F(GoalZoneTest, ALastingConditionCompletesAtEveryCheckUnlessOnce) {
    Begin();
    Unit("Alpha", {0, 0, 0});
    for (const bool once : {false, true}) {
        // The score is static and would carry the first pass's 40 points into the second.
        MissionManager::score = 0;
        GoalZone& zone = Zone(GameObject::Create("Zones"), "Clear", GoalZoneKind::AreaClear);
        zone.points = 10;
        zone.once = once;
        zone.checkInterval = 1.0f;
        for (int i = 0; i < 3; ++i) zone.Check();
        zone.Complete();
        EXPECT_EQ(MissionManager::GetScore(), once ? 10 : 40) << once;
    }
}

TEST_F(GoalZoneTest, ChecksComeEveryIntervalOfGameTimeAndStandStillAtSpeedZero) {
    Begin([](GameObject& root) {
        GoalZone& zone = Zone(root, "Clear", GoalZoneKind::AreaClear);  // nothing listed: always clear
        zone.checkInterval = 0.5f;
        zone.points = 1;
    });
    // The frame counts below hold only at speed 1, where game time equals frame time.
    ASSERT_EQ(MissionClock::GetSpeed(), 1);
    // Frames of a quarter interval after the loading frame: the timer passes the interval at the
    // third; a check sets it to the frame's step, so the next comes two frames later.
    std::vector<int> scores;
    for (int i = 0; i < 9; ++i) {
        engine.Frame(0.25f);
        scores.push_back(MissionManager::GetScore());
    }
    // The checks fall on frames 3, 5, 7 and 9 and add one point each, since the zone completes
    // anew every time.
    EXPECT_EQ(scores, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4}));
    MissionClock::instance->normalSpeed = 0;
    // The new normalSpeed takes effect through this call. At speed 0 three seconds of frames add
    // no game time, so no further check comes due.
    MissionClock::SetNormalSpeed();
    const int score = MissionManager::GetScore();
    engine.StepSeconds(3.0f);
    EXPECT_EQ(MissionManager::GetScore(), score);
}

TEST_F(GoalZoneTest, ATimerZoneCompletesAfterItsDelayAndRedrawsItAtEachEnable) {
    // The two scripted draws both lie within the delayRandom of 3 and are used in order, one for
    // each enabling.
    engine::ScriptedRandom random{2.0f, -1.0f};
    GoalZone* timed = nullptr;
    Begin([&timed](GameObject& root) {
        GameObject& holder = GameObject::Create("Timed", &root);
        // Switched off before the component is added, so loading does not enable the zone and use
        // up the first draw.
        holder.SetActive(false);
        timed = &holder.AddComponent<GoalZone>();
        timed->kind = GoalZoneKind::Timer;
        timed->delay = 10.0f;
        timed->delayRandom = 3.0f;
    });
    GoalZone& zone = *timed;
    zone.gameObject().SetActive(true);
    // The first draw gives 10 + 2 = 12. The second enabling starts from that value and not from
    // the original 10, giving 12 - 1 = 11.
    EXPECT_EQ(zone.delay, 12.0f);
    EXPECT_TRUE(zone.delayRunning);
    zone.gameObject().SetActive(false);
    zone.gameObject().SetActive(true);
    EXPECT_EQ(zone.delay, 11.0f) << "the change accumulates into the delay";
    EXPECT_EQ(zone.delayTimer, 0.0f);
    // Puts the timer straight at the delay, so a single tick completes the zone without running
    // eleven seconds of frames.
    zone.delayTimer = 11.0f;
    zone.Tick();
    EXPECT_TRUE(zone.IsCompleted());
    EXPECT_FALSE(zone.delayRunning);
}

// A disabled zone does not complete, but its check still records that the condition became true
// and raises onSatisfied for that change.
TEST_F(GoalZoneTest, ARefusedCompletionStillReportsTheChangeOfTheCondition) {
    Begin();
    GoalZone& zone = Zone(GameObject::Create("Zones"), "Out", GoalZoneKind::OutOfPlay);
    zone.all = true;  // nothing listed: the condition holds
    int satisfied = 0;
    zone.onSatisfied.AddListener([&satisfied] { ++satisfied; });
    zone.Disable();
    zone.Check();
    EXPECT_FALSE(zone.IsCompleted());
    EXPECT_EQ(satisfied, 1);
    // After a completion that ran, the zone is already satisfied: no event.
    GoalZone& open = Zone(GameObject::Create("More"), "Open", GoalZoneKind::OutOfPlay);
    open.all = true;
    int openSatisfied = 0;
    open.onSatisfied.AddListener([&openSatisfied] { ++openSatisfied; });
    open.Check();
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(openSatisfied, 0);
}

// Two zones cover both enabling effects a restore must hold back: restarting a timer's delay and
// completing an immediate zone.
TEST_F(GoalZoneTest, StateRoundTripsAndARestoreDoesNotRunTheEnableEffects) {
    GoalZone* later = nullptr;
    Begin([&later](GameObject& root) {
        GoalZone& timed = Zone(root, "Timed", GoalZoneKind::Timer);
        timed.id = 4;
        timed.delay = 30.0f;
        later = &Zone(root, "Now", GoalZoneKind::Immediate);
        // Kept inactive so that it does not complete at load; the restore below is what activates
        // it.
        later->gameObject().SetActive(false);
        later->id = 5;
    });
    GoalZone& timed = Find("Timed");
    // Values that enabling would not produce, so that the record and the restored zone can be told
    // from a fresh one.
    timed.delayTimer = 12.0f;
    timed.checkTimer = 0.5f;
    timed.SetSatisfiedQuiet(true);
    const GoalZoneRecord record = timed.CaptureState();
    EXPECT_EQ(record, (GoalZoneRecord{4, true, true, false, false, false, true, 12.0f, 0.5f}));
    // Switching the zone off makes the restore activate it again, and an ordinary enabling would
    // set delayTimer back to 0.
    timed.gameObject().SetActive(false);
    timed.RestoreState(record);
    EXPECT_TRUE(timed.gameObject().activeSelf());
    EXPECT_EQ(timed.delayTimer, 12.0f) << "the enable did not restart the delay";
    GoalZone& now = *later;
    now.RestoreState({5, true, false, false, false, false, false, 0, 0});
    EXPECT_FALSE(now.IsCompleted()) << "a restored kind 3 zone does not complete again";
}

// Wide and Deep are placed so that box and sphere disagree about both, which shows which shape was
// used.
TEST_F(GoalZoneTest, ABoxZoneScalesItsHalfExtentsAndAnyOtherShapeReusesTheLastResult) {
    Begin();
    UnitController& wide = Unit("Wide", {0.15f, 0, 0});  // inside the box, beyond the radius
    UnitController& deep = Unit("Deep", {0, 0, 0.07f});  // within the radius, beyond the box
    GoalZone& zone = Zone(GameObject::Create("Zones"), "Box", GoalZoneKind::UnitsInside);
    zone.shape = ZoneShape::Box;
    // The sizes are scaled to world units without being halved: 2000 becomes 0.2 along x, so Wide
    // at 0.15 is inside, and 500 becomes 0.05 along z, so Deep at 0.07 is outside.
    zone.boxSize = {2000, 1000, 500};  // half extents 0.2, 0.1 and 0.05 world units
    zone.objects = {&deep.gameObject()};
    zone.Check();
    EXPECT_FALSE(zone.IsCompleted());
    zone.objects = {&wide.gameObject()};
    zone.Check();
    EXPECT_TRUE(zone.IsCompleted());

    wide.transform().SetPosition({0.9f, 0, 0});
    // Clears the earlier completion, so that the next IsCompleted answers for the check that
    // follows.
    zone.SetCompleted(false);
    // A shape value other than sphere and box makes no query, so foundUnits keeps Wide although it
    // has moved to 0.9.
    zone.shape = ZoneShape{2};
    zone.Check();
    EXPECT_TRUE(zone.IsCompleted()) << "no new query: the unit is still in the last result";
    ASSERT_EQ(zone.foundUnits.size(), 1u);
    EXPECT_EQ(zone.foundUnits[0].get(), &wide);
    zone.SetCompleted(false);
    zone.shape = ZoneShape::Box;
    // Back to a box, the query runs again, finds nobody and empties the list.
    zone.Check();
    EXPECT_FALSE(zone.IsCompleted());
    EXPECT_TRUE(zone.foundUnits.empty());
}

// Alpha is far from the origin but 0.05 from the guide, within the radius of 0.1. The zone can
// only complete if it moves before it looks for units; moving after the check would leave both
// passes incomplete.
TEST_F(GoalZoneTest, AFollowingZoneMovesOntoItsTargetBeforeItChecks) {
    Begin();
    UnitController& alpha = Unit("Alpha", {1, 0, 1});
    GameObject& guide = GameObject::Create("Guide");
    guide.transform().SetPosition({1, 0, 1.05f});
    GameObject& holder = GameObject::Create("Zones");
    for (const bool follow : {false, true}) {
        GoalZone& zone = Zone(holder, "Escort", GoalZoneKind::UnitsInside);
        zone.objects = {&alpha.gameObject()};
        zone.target = &guide.transform();
        zone.followTarget = follow;
        zone.Check();
        EXPECT_EQ(zone.IsCompleted(), follow) << follow;
        EXPECT_EQ(zone.transform().position(), follow ? guide.transform().position() : engine::Vector3{}) << follow;
    }
}

// Runs the same layout with and without haltUnits. The three units differ in being listed and
// being inside, and only the one that is both may stop.
TEST_F(GoalZoneTest, HaltUnitsHaltsTheListedUnitsFoundInsideAtCompletion) {
    Begin();
    auto moving = [](const std::string& name, engine::Vector3 p) -> UnitController& {
        UnitController& u = Unit(name, p);
        u.stats = std::make_shared<QX_UniversalStatsSO>();
        u.stats->unitStats = std::make_shared<UnitStats>();
        u.SetMoving(MoveState::Moving);
        return u;
    };
    for (const bool halt : {false, true}) {
        UnitController& listed = moving("Listed", {0.02f, 0, 0});
        UnitController& stranger = moving("Stranger", {0.03f, 0, 0});
        UnitController& away = moving("Away", {0.5f, 0, 0});
        GoalZone& zone = Zone(GameObject::Create("Zones"), "Ford", GoalZoneKind::UnitsInside);
        zone.objects = {&listed.gameObject(), &away.gameObject()};
        zone.haltUnits = halt;
        zone.Check();
        ASSERT_TRUE(zone.IsCompleted());
        EXPECT_EQ(listed.GetMoving(), halt ? MoveState::Stopped : MoveState::Moving) << halt;
        EXPECT_EQ(stranger.GetMoving(), MoveState::Moving) << "not listed";
        EXPECT_EQ(away.GetMoving(), MoveState::Moving) << "listed, but not inside";
        // Clears the units and the zone away, so the second pass does not find those of the first
        // at the same positions.
        for (UnitController* u : {&listed, &stranger, &away}) engine::DestroyImmediate(u->gameObject());
        engine::DestroyImmediate(zone.gameObject());
    }
}

// Calls the registration directly with no registry; each component must log one error under its
// own name and carry on.
TEST_F(GoalZoneTest, RegisteringWithoutARegistryIsAnError) {
    LogCapture log;
    GameObject::Create("Zone").AddComponent<GoalZone>().RegisterWith(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"GoalZone.RegisterWith"}), 1);
    GameObject::Create("Objectives").AddComponent<ObjectiveTracker>().RegisterWith(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"ObjectiveTracker.RegisterWith"}), 1);
}

// A kind 3 zone active when the scene loads completes in OnEnable, before the registry's start-up
// and before play begins. Its consequences run then, but it cannot end the mission.
TEST_F(GoalZoneTest, AnImmediateZoneActiveAtLoadNeverEndsAMissionThatHasNotBegun) {
    // The capture has to exist before Begin, because the error looked for below is logged while
    // the scene loads.
    LogCapture log;
    Begin([](GameObject& root) {
        auto& tracker = GameObject::Create("Objectives", &root).AddComponent<ObjectiveTracker>();
        auto& win = GameObject::Create("Win", &tracker.gameObject()).AddComponent<MissionEndTrigger>();
        win.mode = ObjectiveMode::Win;
        GoalZone& zone = Zone(root, "AtOnce", GoalZoneKind::Immediate);
        // These fields are set after AddComponent, which works because a zone made by the builder
        // is enabled only once the scene is built.
        zone.triggersToFire = {&win};
        zone.points = 50;
    });
    EXPECT_TRUE(Find("AtOnce").IsCompleted());
    EXPECT_TRUE(log.Has(LogLevel::Error, {"MissionManager", "FinishWon"})) << "no manager yet at load";
    EXPECT_FALSE(MissionManager::IsMissionOver());
    EXPECT_FALSE(MissionManager::IsMissionWon());
    EXPECT_TRUE(GameStateFlags::GetFlag0()) << "the mission begins and runs";
    EXPECT_FALSE(GameObject::Find("Registry/Objectives")->transform().GetChild(0).gameObject().activeSelf())
        << "the fired objective is spent";
    // The 50 points were awarded during loading, before the mission began, and the begin discards
    // them.
    EXPECT_EQ(MissionManager::GetScore(), 0) << "the begin starts the score afresh";
}

TEST_F(GoalZoneTest, WhichKindsRaiseTheSatisfiedEventAndWhenTheyComplete) {
    Begin();
    GameObject& holder = GameObject::Create("Zones");
    GoalZone& met = Zone(holder, "Met", GoalZoneKind::Manual);
    // Satisfied beforehand, so that the OtherZones case has a condition that holds.
    met.SetSatisfiedQuiet(true);
    struct Case {
        GoalZoneKind kind;
        int satisfiedEvents;  // at the first check, whose condition holds
        // Also false where no event is raised, so it says something only in the OtherZones case,
        // where the event comes before the completion.
        bool completedAtTheEvent;
        bool completes;
    };
    // Kind 2 reports the condition and then completes; kinds 5 to 7 complete first, which
    // satisfies them, so they raise no event; kinds 0, 1 and 4 have nothing to check.
    const Case cases[] = {
        {GoalZoneKind::OtherZones, 1, false, true},  {GoalZoneKind::UnitsInside, 0, false, true},
        {GoalZoneKind::AreaClear, 0, false, true},   {GoalZoneKind::OutOfPlay, 0, false, true},
        {GoalZoneKind::Timer, 0, false, false},      {GoalZoneKind::Manual, 0, false, false},
        {GoalZoneKind::AlsoManual, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GoalZone& zone = Zone(holder, "Zone", c.kind);
        // With all set, the empty object lists of the inside and out-of-play kinds count as met,
        // so no units are needed.
        zone.all = true;
        zone.zones = {&met};
        int events = 0;
        bool completedAtEvent = false;
        zone.onSatisfied.AddListener([&] {
            ++events;
            completedAtEvent = zone.IsCompleted();
        });
        // The condition keeps holding over three checks, yet one event at most is expected: only a
        // change of state raises it.
        for (int i = 0; i < 3; ++i) zone.Check();
        EXPECT_EQ(events, c.satisfiedEvents);
        EXPECT_EQ(completedAtEvent, c.completedAtTheEvent);
        EXPECT_EQ(zone.IsCompleted(), c.completes);
        EXPECT_EQ(zone.GetSatisfied(), c.completes);
    }
}

// Changes the condition after a completion. A zone with once set keeps its satisfied state; the
// other is checked again and reports the loss.
TEST_F(GoalZoneTest, ACompletedOnceZoneIsNoLongerChecked) {
    Begin();
    UnitController& alpha = Unit("Alpha", {0.5f, 0, 0});
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once);
        // The first pass leaves Alpha at the origin, where the area would not be clear.
        alpha.SetPosition(0.5f, 0, 0);
        GoalZone& zone = Zone(GameObject::Create("Zones"), "Clear", GoalZoneKind::AreaClear);
        zone.objects = {&alpha.gameObject()};
        zone.once = once;
        zone.checkInterval = 0.5f;
        zone.delayRunning = false;  // made as a timer zone: its enabling started the delay
        int unsatisfied = 0;
        zone.onUnsatisfied.AddListener([&unsatisfied] { ++unsatisfied; });
        // Sets the frame step that the direct Tick calls use. With an interval of 0.5 the third
        // tick brings the first check.
        engine.Frame(0.25f);
        for (int i = 0; i < 3; ++i) zone.Tick();
        ASSERT_TRUE(zone.IsCompleted());
        alpha.SetPosition(0, 0, 0);  // the area is no longer clear
        // Four ticks are enough for two more checks at this interval. The first finds Alpha and
        // raises onUnsatisfied; the second sees no change, so the count stays at 1.
        for (int i = 0; i < 4; ++i) zone.Tick();
        EXPECT_EQ(unsatisfied, once ? 0 : 1);
        EXPECT_EQ(zone.GetSatisfied(), once);
    }
}

TEST_F(GoalZoneTest, TheQuerySkipsCarriedAndAirborneUnitsOnlyWhenAsked) {
    Begin();
    UnitController& carried = Unit("Carried", {0.01f, 0, 0});
    // The query reads the unit's module slots, which a spawn would fill.
    carried.transportable = &carried.gameObject().AddComponent<Transportable>();
    carried.GetTransportable()->carried = true;
    UnitController& flying = Unit("Flying", {0.02f, 0, 0});
    flying.helicopter = &flying.gameObject().AddComponent<HeliUnit>();  // without stats it counts as airborne
    struct Case {
        UnitController* unit;
        bool excludeCarried, excludeAirborne;
        bool found;
    };
    // Each option drops only its own sort of unit: a carried unit is still found when only
    // airborne ones are excluded, and the other way round.
    const Case cases[] = {
        {&carried, false, false, true}, {&carried, true, false, false}, {&carried, false, true, true},
        {&flying, false, false, true},  {&flying, false, true, false},  {&flying, true, false, true},
    };
    GameObject& holder = GameObject::Create("Zones");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit->gameObject().name() << " carried " << c.excludeCarried
                                          << " airborne " << c.excludeAirborne);
        GoalZone& zone = Zone(holder, "Inside", GoalZoneKind::UnitsInside);
        zone.objects = {&c.unit->gameObject()};
        zone.excludeCarried = c.excludeCarried;
        zone.excludeAirborne = c.excludeAirborne;
        // Taken out of the query so that the out-of-play state cannot influence these cases.
        zone.excludeOutOfPlay = false;
        zone.Check();
        EXPECT_EQ(zone.IsCompleted(), c.found);
    }
}

TEST_F(GoalZoneTest, ATimerZoneCountsItsDelayInGameTime) {
    Begin();
    for (const int speed : {2, 0}) {
        SCOPED_TRACE(speed);
        MissionClock::instance->normalSpeed = speed;
        MissionClock::SetNormalSpeed();
        GameObject& holder = GameObject::Create("Timed");
        // The zone must be inactive while it is set up, so that its enabling sees the Timer kind
        // and the delay of 1 second.
        holder.SetActive(false);
        GoalZone& zone = holder.AddComponent<GoalZone>();
        zone.kind = GoalZoneKind::Timer;
        zone.delay = 1.0f;
        holder.SetActive(true);
        engine.Frame(0.25f);
        // Half a second of game time at each tick at speed 2: the timer reaches the delay at
        // the second and completes at the third.
        zone.Tick();
        zone.Tick();
        EXPECT_FALSE(zone.IsCompleted());
        zone.Tick();
        // At speed 0 the ticks add no game time, so the timer stays at 0 and the zone remains
        // open.
        EXPECT_EQ(zone.IsCompleted(), speed == 2);
    }
}

}  // namespace
}  // namespace game
