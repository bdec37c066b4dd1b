// The designer scripting triggers: unit event trigger, counters, arrival relay, area pull,
// light curve thresholds, object switches, the event hub and the rotation lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/mission_clock.h"
#include "mission/world_snapshot.h"
#include "mission/area_trigger.h"
#include "mission/counter_trigger.h"
#include "mission/curve_threshold_events.h"
#include "mission/fixed_rotation.h"
#include "mission/mission_event_hub.h"
#include "mission/mission_manager.h"
#include "mission/scene_registry.h"
#include "mission/toggle_object_action.h"
#include "mission/unit_arrival_trigger.h"
#include "mission/unit_event_trigger.h"
#include "mission_rig.h"
#include "platform/core/debug.h"
#include "platform/io/date_time.h"
#include "platform/physics/collider.h"
#include "tests/support/temp_dir.h"
#include "tests/units/unit_rig.h"
#include "units/ai_unit.h"
#include "units/terrain_modyficators.h"

namespace game {
namespace {

using testing::UnitParts;
using testing::UnitRig;

// Resetting n to 0 between cases keeps the listener, so one binding serves a whole loop. A bound
// counter must not be copied or moved, since the listener points at this object.
struct Counter {
    int n = 0;
    void Bind(engine::Event<>& e) {
        e.AddListener([this] { ++n; });
    }
};

// An AI module in a mode kind the test sets.
struct ModeAi : AiUnit {
    AiModeKind modeKind = AiModeKind::Initial;
    AiModeKind GetModeKind() const override { return modeKind; }
};

// A mission manager that only registers: play never begins.
struct IdleMission : MissionManager {
    void Init() override {}
    void Start() override {}
};

TEST(UnitEventTriggerTest, CrossfireTargetsFireFromTheThresholdOnAndIgnoreRepeats) {
    UnitRig rig;
    auto& trigger = engine::GameObject::Create("Trigger").AddComponent<UnitEventTrigger>();
    Counter fired;
    fired.Bind(trigger.onCrossfireThreshold);
    std::vector<UnitParts> units;
    for (const char* name : {"A", "B", "C", "D"}) units.push_back(rig.MakeUnit(name, {1, 0, 1}));
    // The test leaves the threshold at its default. Distinct targets go 1, 2, 2 (B again), 3, 3 (C
    // again), 4, and the event comes at 3 and at 4.
    trigger.AddCrossfireTarget(*units[0].unit);
    trigger.AddCrossfireTarget(*units[1].unit);
    trigger.AddCrossfireTarget(*units[1].unit);
    EXPECT_EQ(fired.n, 0);
    trigger.AddCrossfireTarget(*units[2].unit);
    EXPECT_EQ(fired.n, 1);
    trigger.AddCrossfireTarget(*units[2].unit);
    EXPECT_EQ(fired.n, 1) << "a repeated unit fires nothing";
    trigger.AddCrossfireTarget(*units[3].unit);
    EXPECT_EQ(fired.n, 2) << "every further distinct unit fires";
    EXPECT_EQ(trigger.crossfireTargets.size(), 4u);
}

TEST(UnitEventTriggerTest, FiredAtFiltersAndTheOutOfPlayRule) {
    UnitRig rig;
    UnitParts self = rig.MakeUnit("Self", {1, 0, 1});
    UnitParts watched = rig.MakeUnit("Watched", {1, 0, 2}, UnitRig::MakeView(1, 1, 1));
    watched.unit->GetStats()->unitStats->unitKind = UnitKind{5};
    UnitParts other = rig.MakeUnit("Other", {1, 0, 3});
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    trigger.watchedUnit = watched.unit;
    trigger.attackerKind = static_cast<int>(UnitKind{5});
    Counter any, byWatched, byKind;
    any.Bind(trigger.onFiredAt);
    byWatched.Bind(trigger.onFiredAtByWatched);
    byKind.Bind(trigger.onFiredAtByKind);

    // The attacker comes first, the unit fired at second. Watched meets both filters, so its shot
    // raises all three events; Other meets neither and raises onFiredAt alone, giving 2, 1 and 1.
    trigger.OnFiredAt(*watched.unit, *self.unit);
    trigger.OnFiredAt(*other.unit, *self.unit);
    EXPECT_EQ(any.n, 2);
    EXPECT_EQ(byWatched.n, 1);
    EXPECT_EQ(byKind.n, 1);

    // The flag belongs to the unit that carries the trigger, not to the attacker. With
    // ignoreWhenOutOfPlay on, as it is by default, even a shot from the watched unit raises
    // nothing.
    self.unit->SetOutOfPlay(true);
    trigger.OnFiredAt(*watched.unit, *self.unit);
    EXPECT_EQ(any.n, 2) << "ignored while out of play";
    trigger.ignoreWhenOutOfPlay = false;
    trigger.OnFiredAt(*other.unit, *self.unit);
    EXPECT_EQ(any.n, 3);
}

TEST(UnitEventTriggerTest, FiredAtByModeNeedsAnAttackerWithAnAiInThatModeKind) {
    struct Case {
        const char* name;
        bool withAi;
        AiModeKind attackerMode;
        AiModeKind wanted;
        bool fires;
    };
    // In the last row both kinds are Initial, so comparing the values alone would give a match. An
    // attacker without an AI module has to be turned away whatever kind is wanted.
    const Case cases[] = {
        {"ai in the mode kind", true, AiModeKind{2}, AiModeKind{2}, true},
        {"ai in another mode kind", true, AiModeKind{1}, AiModeKind{2}, false},
        {"no ai module: the default kind 0 does not match", false, AiModeKind::Initial, AiModeKind::Initial, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitRig rig;
        UnitParts self = rig.MakeUnit("Self", {1, 0, 1});
        UnitParts attacker = rig.MakeUnit("Attacker", {1, 0, 2}, nullptr, false);
        if (c.withAi) attacker.object->AddComponent<ModeAi>().modeKind = c.attackerMode;
        attacker.unit->Spawn();
        auto& trigger = self.object->AddComponent<UnitEventTrigger>();
        trigger.attackerModeKind = static_cast<int>(c.wanted);
        Counter byMode, any;
        byMode.Bind(trigger.onFiredAtByMode);
        any.Bind(trigger.onFiredAt);
        trigger.OnFiredAt(*attacker.unit, *self.unit);
        EXPECT_EQ(byMode.n, c.fires ? 1 : 0);
        EXPECT_EQ(any.n, 1);
    }
}

TEST(UnitEventTriggerTest, TheAirStrikeWarningOfAUnitAndTheOutOfPlayRule) {
    UnitRig rig;
    UnitParts self = rig.MakeUnit("Self", {1, 0, 1}, nullptr, false);
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    self.unit->Spawn();  // wires the trigger
    UnitParts striker = rig.MakeUnit("Striker", {1, 0, 2});
    Counter warned;
    warned.Bind(trigger.onAirStrikeWarning);
    struct Case {
        bool outOfPlay, ignoreWhenOutOfPlay, warns;
    };
    // Read as out of play, ignored, warns. It takes both flags to silence the warning: being out
    // of play changes nothing once the trigger is told not to ignore it.
    const Case cases[] = {{false, true, true}, {true, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "out of play " << c.outOfPlay << " ignored " << c.ignoreWhenOutOfPlay);
        self.unit->SetOutOfPlay(c.outOfPlay);
        trigger.ignoreWhenOutOfPlay = c.ignoreWhenOutOfPlay;
        warned.n = 0;
        self.unit->RaiseWarning(*striker.unit);
        EXPECT_EQ(warned.n, c.warns ? 1 : 0);
    }
}

TEST(UnitEventTriggerTest, ContactPairsAndTerrainNames) {
    UnitRig rig;
    UnitParts a = rig.MakeUnit("A", {1, 0, 1});
    UnitParts b = rig.MakeUnit("B", {1, 0, 2});
    auto& trigger = engine::GameObject::Create("Trigger").AddComponent<UnitEventTrigger>();
    std::vector<std::string> order;
    // Adds an entry that listens for one unit and writes its tag to the shared order list. The tag
    // is captured by value because the parameter is gone when the event fires; order is captured
    // by reference and outlives the calls.
    auto pair = [&](std::vector<UnitEventPair>& list, UnitController* u, std::string tag) {
        list.emplace_back();
        list.back().unit = u;
        list.back().evt.AddListener([&order, tag] { order.push_back(tag); });
    };
    pair(trigger.confirmedContactEvents, a.unit, "confirmed A");
    pair(trigger.confirmedContactEvents, b.unit, "confirmed B");
    pair(trigger.enemyContactEvents, a.unit, "enemy A");
    trigger.onEnemyConfirmed.AddListener([&] { order.push_back("enemy"); });
    trigger.OnConfirmedContact(*a.unit);
    trigger.OnEnemyConfirmed(*a.unit);
    trigger.OnUnconfirmedContact(*a.unit);
    EXPECT_EQ(order, (std::vector<std::string>{"confirmed A", "enemy", "enemy A"}));

    order.clear();
    for (const char* name : {"Forest", "forest", "Forest"}) {
        trigger.terrainEvents.emplace_back();
        trigger.terrainEvents.back().name = name;
        // The list size after the insert numbers the tags: Forest1, forest2, Forest3. The two
        // entries with the same name can thus be told apart, and both are expected to fire.
        const std::string tag = std::string(name) + std::to_string(trigger.terrainEvents.size());
        trigger.terrainEvents.back().evt.AddListener([&order, tag] { order.push_back(tag); });
    }
    trigger.OnTerrainChanged("Forest");
    EXPECT_EQ(order, (std::vector<std::string>{"Forest1", "Forest3"})) << "exact, case-sensitive, in list order";
}

TEST(CounterTriggerTest, TargetsFireOnlyOnEquality) {
    engine::Engine engine;
    auto& counter = engine::GameObject::Create("Counter").AddComponent<CounterTrigger>();
    Counter counted, reached, second;
    counted.Bind(counter.onCount);
    reached.Bind(counter.onTarget);
    second.Bind(counter.onSecondTarget);
    for (int i = 0; i < 3; ++i) counter.Count();
    EXPECT_EQ(counted.n, 3);
    EXPECT_EQ(reached.n, 0) << "target 0 never fires";

    // The earlier calls left the count at 3, beyond the new target, and counting up from there
    // would not meet it. From 0 the four calls give 1, 2, 3, 4, and the target is met once, at 2.
    counter.count = 0;
    counter.target = 2;
    for (int i = 0; i < 4; ++i) counter.Count();
    EXPECT_EQ(reached.n, 1);
    // The second count is separate: the first stands at 4 here, so a shared one would go from 5 to
    // 9 and miss the target 3. On its own it runs from 1 to 5 and meets the target once.
    for (int i = 0; i < 5; ++i) counter.CountSecond();
    EXPECT_EQ(second.n, 1) << "the default second target is 3";
}

TEST(UnitArrivalTriggerTest, AnyUnitOrTheOneSet) {
    UnitRig rig;
    UnitParts a = rig.MakeUnit("A", {1, 0, 1});
    UnitParts b = rig.MakeUnit("B", {1, 0, 2});
    auto& relay = engine::GameObject::Create("Relay").AddComponent<UnitArrivalTrigger>();
    Counter entered, left;
    entered.Bind(relay.onEntered);
    left.Bind(relay.onLeft);
    relay.OnUnitEntered(*a.unit);
    // Until now no unit was set and A's entry counted. From here on A is filtered out while B,
    // leaving, is let through, so both counters end at 1.
    relay.unit = b.unit;
    relay.OnUnitEntered(*a.unit);
    relay.OnUnitLeft(*b.unit);
    EXPECT_EQ(entered.n, 1);
    EXPECT_EQ(left.n, 1);
}

TEST(AreaTriggerTest, PullsMatchingUnitsOnceAndOnlyWhileTheMissionRuns) {
    UnitRig rig;
    // Builds a unit on a given side. The view is made per unit because side and allegiance are
    // written into its stats, and the collider is added before the spawn. Its radius is tiny, so
    // the unit's position and not its size decides whether it lies in the area.
    auto makeUnit = [&](const char* name, engine::Vector3 at, int side) {
        auto view = UnitRig::MakeView(1, 1, 1);
        view->unitStats->side = side;
        view->unitStats->allegiance = side;
        UnitParts p = rig.MakeUnit(name, at, view, false);
        p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        p.unit->Spawn();
        return p;
    };
    // Measured from the centre at x = 1, Mine and Theirs are 0.1 away, inside the 0.5 radius, and
    // Far is 1.5 away. Side is what spares Theirs, and distance is what spares Far, which has the
    // same side as Mine.
    UnitParts mine = makeUnit("Mine", {1.1f, 0, 1}, 0);
    UnitParts theirs = makeUnit("Theirs", {0.9f, 0, 1}, 1);
    UnitParts far = makeUnit("Far", {2.5f, 0, 1}, 0);
    auto& go = engine::GameObject::Create("Area");
    go.transform().SetPosition({1, 0, 1});
    auto& area = go.AddComponent<AreaTrigger>();
    area.radius = 5000;  // 0.5 world units
    area.byAllegiance = true;  // side 0 and allegiance 0: the unit matches both

    GameStateFlags::SetPaused(true);
    rig.engine.Step(1);
    EXPECT_EQ(mine.unit->GetMoving(), MoveState::Stopped) << "nothing while paused";
    GameStateFlags::SetPaused(false);
    rig.engine.Step(1);
    EXPECT_EQ(mine.unit->GetMoving(), MoveState::Moving);
    EXPECT_FLOAT_EQ(mine.marker->transform().position().x, 1.0f);
    EXPECT_EQ(theirs.unit->GetMoving(), MoveState::Stopped);
    EXPECT_EQ(far.unit->GetMoving(), MoveState::Stopped);

    // Stops the unit by hand and asks for another pull directly, without a frame. The unit is
    // still inside and still matches, so it stays put because the area remembers having sent it.
    mine.unit->SetMoving(MoveState::Stopped);
    area.PullUnits();
    EXPECT_EQ(mine.unit->GetMoving(), MoveState::Stopped) << "a unit already sent to the centre is not sent again";
}

TEST(AreaTriggerTest, AUnitWithoutADestinationMarkerIsLeftAloneWithoutAnErrorEachFrame) {
    UnitRig rig;
    auto view = UnitRig::MakeView(1, 1, 1);
    view->unitStats->terrainModifiers = std::make_shared<TerrainModyficators>();  // no error of its own
    UnitParts p = rig.MakeUnit("Unmarked", {1.1f, 0, 1}, view, false);
    p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
    p.unit->Spawn();
    // Taken away after the spawn. The unit lies 0.1 from the centre, well inside the radius, so
    // distance is not what keeps it in place.
    p.unit->destinationMarker = nullptr;
    auto& go = engine::GameObject::Create("Area");
    go.transform().SetPosition({1, 0, 1});
    go.AddComponent<AreaTrigger>().radius = 5000;
    // Drops what setting up the unit may have logged, so the count below covers the three frames
    // alone; an error per frame would show as three.
    rig.log.Clear();
    rig.engine.Step(3);
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Stopped);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0);
}

TEST(AreaTriggerTest, PlacedSwitchedOffItPullsOnlyOnceADesignerEventSwitchesItOn) {
    UnitRig rig;
    RegisterGameTypes();
    testing_support::TempDir data;
    // The area is placed with enabled false, and the hub's onEventA is bound to its SetEnabled
    // with the argument true, so raising event A is what switches it on.
    data.Write("scenes/area.json", R"({"objects": [
        {"name": "Area", "position": [1, 0, 1],
         "components": [{"type": "AreaTrigger", "enabled": false, "radius": 5000}]},
        {"name": "Hub", "components": [{"type": "MissionEventHub",
            "onEventA": [{"target": "Area", "component": "AreaTrigger", "hook": "SetEnabled", "arg": true}]}]}
    ]})");
    rig.engine.SetDataPath(data.str());
    ASSERT_TRUE(engine::SceneManager::LoadScene("area", engine::LoadSceneMode::Additive));
    UnitParts p = rig.MakeUnit("Mine", {1.1f, 0, 1}, nullptr, false);
    p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
    p.unit->Spawn();
    rig.engine.Step(2);
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Stopped) << "placed switched off";
    MissionEventHub::RaiseEventA();
    rig.engine.Step(1);
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Moving);
    EXPECT_FLOAT_EQ(p.marker->transform().position().x, 1.0f);
}

TEST(CurveThresholdEventsTest, RiseFallAndAValueOnTheThreshold) {
    engine::Engine engine;
    auto& light = engine::GameObject::Create("Light").AddComponent<CurveThresholdEvents>();
    CurveThresholdEvents::instance = &light;
    // Keys are hour and value. The expected values follow straight lines between them: 0.5 at 6,
    // 0.75 at 9, about 0.83 at 10, and 1/3 at 20, which is two thirds of the way from 1 down to 0.
    light.curve.keys = {{0, 0}, {6, 0.5f}, {12, 1}, {24, 0}};
    light.previous = 0.0f;
    Counter rise, fall;
    rise.Bind(light.onRise);
    fall.Bind(light.onFall);
    auto at = [](int hour) { MissionClock::SetCurrentTime(engine::DateTime::CreateClamped(2000, 1, 1, hour, 0)); };

    at(6);
    EXPECT_FLOAT_EQ(CurveThresholdEvents::GetCurrentValue(), 0.5f);
    EXPECT_EQ(rise.n + fall.n, 0) << "on the threshold: nothing";
    at(9);
    // The result is dropped because the reading itself matters: it compares the new value with the
    // previous one, raises the event on a crossing and becomes the previous value for the next
    // reading. Going from 0.5 to 0.75 is a rise.
    CurveThresholdEvents::GetCurrentValue();
    EXPECT_EQ(rise.n, 1) << "armed by the value on the threshold";
    at(10);
    CurveThresholdEvents::GetCurrentValue();
    EXPECT_EQ(rise.n, 1);
    at(20);
    EXPECT_NEAR(CurveThresholdEvents::GetCurrentValue(), 1.0f / 3.0f, 1e-5);
    EXPECT_EQ(fall.n, 1);

    light.curve.keys.clear();
    EXPECT_FLOAT_EQ(CurveThresholdEvents::GetCurrentValue(), 1.0f) << "no curve";
    CurveThresholdEvents::instance = nullptr;
    EXPECT_FLOAT_EQ(CurveThresholdEvents::GetCurrentValue(), 1.0f) << "no instance";
}

TEST(ToggleObjectActionTest, SwitchOrderAndRegistration) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& target = engine::GameObject::Create("Target");
    auto& toggle = engine::GameObject::Create("Toggle").AddComponent<ToggleObjectAction>();
    toggle.targetObject = &target;
    toggle.switchOffFirst = true;
    std::vector<bool> seen;
    // The listeners record the target's state at the moment they run. The target starts switched
    // on, so the false seen first comes from switchOffFirst; without it the list would read true,
    // true.
    toggle.onBefore.AddListener([&] { seen.push_back(target.activeSelf()); });
    toggle.onAfter.AddListener([&] { seen.push_back(target.activeSelf()); });
    toggle.Switch(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true})) << "off first, then the new state";
    EXPECT_TRUE(toggle.IsOn());

    auto& own = engine::GameObject::Create("Own").AddComponent<ToggleObjectAction>();
    own.Switch(false);
    EXPECT_FALSE(own.gameObject().activeSelf()) << "no target: its own object";
    own.RegisterWith(nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error));
}

TEST(ToggleObjectActionTest, CollectedByTheSceneRegistryItsIdAndStateReachTheWorldSnapshot) {
    engine::Engine engine;
    // The toggles sit below the object with the registry, while the objects they switch, Bridge
    // and Gate, stand outside it. Gate is off from the start, so id 4 should be reported as off
    // before anything has been switched.
    engine.RegisterSceneBuilder("mission", [](engine::Scene&) {
        auto& root = engine::GameObject::Create("Registry");
        root.AddComponent<SceneRegistry>();
        engine::GameObject::Create("Mission", &root).AddComponent<IdleMission>();
        auto& bridge = engine::GameObject::Create("Bridge");
        auto& gate = engine::GameObject::Create("Gate");
        gate.SetActive(false);
        auto& showBridge = engine::GameObject::Create("ShowBridge", &root).AddComponent<ToggleObjectAction>();
        showBridge.id = 3;
        showBridge.targetObject = &bridge;
        auto& openGate = engine::GameObject::Create("OpenGate", &root).AddComponent<ToggleObjectAction>();
        openGate.id = 4;
        openGate.targetObject = &gate;
    });
    engine::SceneManager::LoadScene("mission");
    engine.Step();
    // Takes a new snapshot on each call. Sorting by id keeps the comparison independent of the
    // order in which the registry collected the switches, and a missing world gives an empty list,
    // which fails the comparison instead of being dereferenced.
    auto capture = [] {
        const auto world = SceneRegistry::CaptureWorld();
        std::vector<SwitchableState> states = world ? world->switchableStates : std::vector<SwitchableState>{};
        std::sort(states.begin(), states.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return states;
    };
    EXPECT_EQ(capture(), (std::vector<SwitchableState>{{3, true}, {4, false}}));
    // No frame runs between the switch and the next snapshot, so the new state has to show at
    // once.
    engine::GameObject::Find("Registry/OpenGate")->GetComponent<ToggleObjectAction>()->Switch(true);
    EXPECT_EQ(capture(), (std::vector<SwitchableState>{{3, true}, {4, true}}));
}

TEST(MissionEventHubTest, StaticCallsNeedTheInstance) {
    engine::Engine engine;
    MissionEventHub::RaiseEventA();  // no instance: nothing
    auto& hub = engine::GameObject::Create("Hub").AddComponent<MissionEventHub>();
    MissionEventHub::instance = &hub;
    Counter a, b;
    a.Bind(hub.onEventA);
    b.Bind(hub.onEventB);
    MissionEventHub::RaiseEventA();
    EXPECT_EQ(a.n, 1);
    EXPECT_EQ(b.n, 0);
    EXPECT_EQ(MissionEventHub::GetInstance(), &hub);
}

TEST(FixedRotationTest, KeepsTheWorldRotationIdentity) {
    engine::Engine engine;
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Label", &parent);
    child.AddComponent<FixedRotation>();
    // Without the component the child would take on the parent's 90 degrees about y. The
    // correction comes with the frame step, so the rotation is read after it.
    parent.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    engine.Step(1);
    EXPECT_NEAR(child.transform().rotation().eulerAngles().y, 0.0f, 1e-3);
}

}  // namespace
}  // namespace game
