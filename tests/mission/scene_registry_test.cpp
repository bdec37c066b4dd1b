/*
 * Tests SceneRegistry in engine scenes, mostly with probe subclasses of the components it drives.
 * A scene builder creates objects below the registry, the first engine step starts it and later
 * steps run frames, while the probes write their calls to a shared journal that is compared as a
 * whole. Flag 0 of GameStateFlags decides whether a frame ticks the mission's parts, so tests set
 * it before stepping. The spatial and id tests never step the engine: they install the registry by
 * hand, register plain units and query it directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comms/airwaves_hub.h"
#include "comms/radio_message_composer.h"
#include "foundation/game_state_flags.h"
#include "frontend/quick_battle_scene_setup.h"
#include "mission/goal_zone.h"
#include "mission/map_grid.h"
#include "mission/map_pen_drawing.h"
#include "mission/map_point_registry.h"
#include "mission/map_token.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "mission/replay_controller.h"
#include "mission/scene_registry.h"
#include "mission/switchable_object.h"
#include "mission/unit_spawner.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/mine_field.h"
#include "units/supply_base.h"
#include "units/transportable.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Null while no SceneRegistryTest is alive, so probe calls made then are dropped by Note().
std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// Probe registrants: each records the registry's calls as "label.Operation".

struct ProbeMission : MissionManager {
    void Start() override {}  // records the registry's calls only; play never begins
    void Init() override { Note("mission.Init"); }
    void Tick() override { Note("mission.Tick"); }
};
// Unlike the other probes, it still runs the base Init and notes afterwards, so the order test can
// also check AirwavesHub::instance.
struct ProbeHub : AirwavesHub {
    void Init() override {
        AirwavesHub::Init();
        Note("hub.Init");
    }
    void Tick() override { Note("hub.Tick"); }
};
struct ProbeTracker : ObjectiveTracker {
    void Init() override { Note("tracker.Init"); }
    void Tick() override { Note("tracker.Tick"); }
};
struct ProbeComposer : RadioMessageComposer {
    void Register() override { Note("composer.Register"); }
};
struct ProbePen : MapPenDrawing {
    void Setup() override { Note("pen.Setup"); }
    void FrameStep() override { Note("pen.FrameStep"); }
};
// Neither override calls the base, so the entries show when the registry resets and steps the
// replay without any frame being recorded by these calls.
struct ProbeReplay : ReplayController {
    void ResetRecording() override { Note("replay.ResetRecording"); }
    void Step() override { Note("replay.Step"); }
};
struct ProbeQuick : QuickBattleSceneSetup {
    void Apply() override { Note("quick.Apply"); }
};
struct ProbeZone : GoalZone {
    explicit ProbeZone(std::string l) : label(std::move(l)) {}
    void Init() override { Note(label + ".Init"); }
    void Tick() override { Note(label + ".Tick"); }
    std::string label;
};
struct ProbeUnit : UnitController {
    explicit ProbeUnit(std::string l, int id = 0) : label(std::move(l)) {
        unitId = id;
        stats = std::make_shared<QX_UniversalStatsSO>();  // a unit without a view takes no part
    }
    void Spawn() override { Note(label + ".Spawn"); }
    void FrameUpdate() override { Note(label + ".FrameUpdate"); }
    std::string label;
};
struct ProbeBase : SupplyBase {
    explicit ProbeBase(std::string l) : label(std::move(l)) {}
    void RefreshFromAsset() override { Note(label + ".RefreshFromAsset"); }
    void Tick() override { Note(label + ".Tick"); }
    std::string label;
};
// Tick does not look at the active flag, so a missing entry for s2 is the registry's choice and
// not the spawner's.
struct ProbeSpawner : UnitSpawner {
    explicit ProbeSpawner(std::string l) : label(std::move(l)) {}
    void Register() override { Note(label + ".Register"); }
    void Tick() override { Note(label + ".Tick"); }
    std::string label;
};
struct ProbeMine : MineField {
    explicit ProbeMine(std::string l) : label(std::move(l)) {}
    void RefreshFlag() override { Note(label + ".RefreshFlag"); }
    // Notes unconditionally despite the name. The missing m3 entry in the order test therefore
    // shows that the registry skipped the call.
    void TickIfActive() override { Note(label + ".TickIfActive"); }
    std::string label;
};
// The engine wakes it as it loads the scene, and the registry's start-up wakes it again.
struct ProbeGrid : MapGrid {
    void Awake() override { Note("grid.Awake"); }
};
struct ProbeToken : MapToken {
    explicit ProbeToken(std::string l) : label(std::move(l)) {}
    void Init() override { Note(label + ".Init"); }
    void Start() override {}
    std::string label;
};
// Answers with constants, because the walk test only counts the collected switches and never
// operates one.
struct TestSwitch : engine::Behaviour, SwitchableObject {
    int GetId() const override { return 1; }
    void SetId(int) override {}
    bool IsOn() const override { return true; }
    void Switch(bool) override {}
};
// Records, at its Start, whether the registry had already started.
struct StartWitness : engine::Behaviour {
    void Start() override { Note(std::string("witness.Start registry ") + (SceneRegistry::instance ? "set" : "missing")); }
};

class SceneRegistryTest : public ::testing::Test {
protected:
    SceneRegistryTest() { journal = &log; }
    // The journal is detached before the members go. The engine is destroyed first and the log
    // after it, so anything a probe notes during teardown is dropped.
    ~SceneRegistryTest() override { journal = nullptr; }
    // Hands over the entries so far and leaves the log empty, so each comparison covers only the
    // calls since the previous Take().
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    void Load(std::function<void()> build) {
        // The lambda holds its own copy of build, so the registered builder does not depend on
        // Load's parameter. Loading wakes the components, but the registry's start-up waits for
        // the next Step().
        engine.RegisterSceneBuilder("mission", [build](engine::Scene&) { build(); });
        engine::SceneManager::LoadScene("mission");
    }
    // Static, so the scene lambdas can call it without capturing this. Extra arguments go to T's
    // constructor, such as a probe's label and id.
    template <class T, class... A>
    static T& Child(GameObject& parent, const std::string& name, A&&... args) {
        return GameObject::Create(name, &parent).AddComponent<T>(std::forward<A>(args)...);
    }

    std::vector<std::string> log;
    engine::Engine engine;
};

// Children are collected in hierarchy order, and both the start-up and the frame loops go through
// each list from its end. The bases are collected as b1, b3, b2, since Depot was created before
// B2, and so refresh as b2, b3, b1. Moving a child in the builder changes the expected lists.
TEST_F(SceneRegistryTest, StartUpAndFrameDriveRunInTheirFixedOrder) {
    Load([] {
        // Created before the registry, so creation order alone would start it first. Its entry
        // still follows t1.Init, which shows that the registry starts ahead of ordinary
        // components.
        GameObject::Create("Witness").AddComponent<StartWitness>();
        GameObject& root = GameObject::Create("Registry");
        SceneRegistry& registry = root.AddComponent<SceneRegistry>();
        // Handed to the registry through a field, while the other children are simply left in the
        // hierarchy for the walk to find.
        registry.quickBattleSetup = &Child<ProbeQuick>(root, "Quick");
        Child<ProbeReplay>(root, "Replay");
        Child<ProbeUnit>(root, "U1", "u1");
        Child<ProbeZone>(root, "Z1", "z1");
        Child<ProbeSpawner>(root, "S1", "s1");
        Child<ProbeMine>(root, "M1", "m1");
        Child<ProbeToken>(root, "T1", "t1");
        Child<ProbePen>(root, "Pen");
        Child<ProbeBase>(root, "B1", "b1");
        Child<ProbeGrid>(root, "Grid");
        Child<ProbeComposer>(root, "Composer");
        Child<ProbeTracker>(root, "Tracker");
        Child<ProbeHub>(root, "Hub");
        Child<ProbeMission>(root, "Mission");
        GameObject& forces = GameObject::Create("Forces", &root);
        Child<ProbeUnit>(forces, "U2", "u2");
        ProbeUnit& u3 = Child<ProbeUnit>(forces, "U3", "u3");
        u3.gameObject().SetActive(false);  // collected and spawned, never ticked
        Child<ProbeZone>(root, "Z2", "z2");
        ProbeSpawner& s2 = Child<ProbeSpawner>(root, "S2", "s2");
        s2.gameObject().SetActive(false);
        // A spawner goes by its own active flag: one below an inactive object still ticks, where
        // zones, bases and mine fields go by their place in the scene and do not.
        GameObject& depot = GameObject::Create("Depot", &root);
        depot.SetActive(false);
        Child<ProbeSpawner>(depot, "S3", "s3");
        Child<ProbeZone>(depot, "Z3", "z3");
        Child<ProbeBase>(depot, "B3", "b3");
        Child<ProbeMine>(depot, "M3", "m3");
        Child<ProbeBase>(root, "B2", "b2");
        Child<ProbeMine>(root, "M2", "m2");
        Child<ProbeToken>(root, "T2", "t2");
        Child<MapPointRegistry>(root, "Points");
    });
    engine.Step();
    // Inactive objects take part in start-up too: u3, s2 and everything below Depot are
    // initialised here. Flag 0 is still off, so the frame that follows adds only replay.Step.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "grid.Awake", "replay.ResetRecording", "quick.Apply", "mission.Init", "hub.Init",
                          "grid.Awake", "z3.Init", "z2.Init", "z1.Init", "tracker.Init", "u3.Spawn", "u2.Spawn",
                          "u1.Spawn", "composer.Register", "b2.RefreshFromAsset", "b3.RefreshFromAsset",
                          "b1.RefreshFromAsset", "s3.Register", "s2.Register", "s1.Register", "pen.Setup",
                          "m2.RefreshFlag", "m3.RefreshFlag", "m1.RefreshFlag", "t2.Init", "t1.Init",
                          "witness.Start registry set", "replay.Step"}));
    EXPECT_TRUE(AirwavesHub::instance);
    EXPECT_TRUE(MapPointRegistry::root);

    // Running frames use another order than start-up: spawners now come before zones, and units
    // after bases. Objects that were initialised while inactive can drop out here, as u3 and s2
    // do.
    GameStateFlags::SetFlag0(true);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"mission.Tick", "s3.Tick", "s1.Tick", "z2.Tick", "z1.Tick",
                                                "tracker.Tick", "b2.Tick", "b1.Tick", "u2.FrameUpdate",
                                                "u1.FrameUpdate", "hub.Tick", "pen.FrameStep", "m2.TickIfActive",
                                                "m1.TickIfActive", "replay.Step"}));
    // With the flag off the ticks stop in the next frame. The replay's step does not depend on it,
    // so a replay can advance while no mission runs.
    GameStateFlags::SetFlag0(false);
    engine.Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"replay.Step"});
}

TEST_F(SceneRegistryTest, TheWalkCollectsFiveLevelsDeepAndOneRegistrationPerObject) {
    Load([] {
        GameObject& root = GameObject::Create("Registry");
        root.AddComponent<SceneRegistry>();
        GameObject* parent = &root;
        // Six nested zones go one past the limit. A direct child of the registry is level 1, so d5
        // is collected and d6 is not.
        for (int depth = 1; depth <= 6; ++depth) {
            parent = &GameObject::Create("D" + std::to_string(depth), parent);
            parent->AddComponent<ProbeZone>("d" + std::to_string(depth));
        }
        // The switch is attached first, yet the object is registered as a zone, so the order of
        // attaching does not decide. The switch list is left with Hidden alone.
        GameObject& both = GameObject::Create("Both", &root);
        both.AddComponent<TestSwitch>();
        both.AddComponent<ProbeZone>("both");
        GameObject& hidden = GameObject::Create("Hidden", &root);
        hidden.AddComponent<TestSwitch>();
        hidden.SetActive(false);
        // Not below the registry's object, so the walk never reaches it.
        GameObject::Create("Outside").AddComponent<ProbeZone>("outside");
    });
    LogCapture capture;
    engine.Step();
    SceneRegistry& r = *SceneRegistry::instance;
    std::vector<std::string> zones;
    // The cast holds because each GoalZone in this scene is a ProbeZone. With d5 listed before
    // "both", the walk evidently finishes one branch before it goes to the next sibling.
    for (const auto& z : r.goalZones) zones.push_back(static_cast<ProbeZone*>(z.get())->label);
    EXPECT_EQ(zones, (std::vector<std::string>{"d1", "d2", "d3", "d4", "d5", "both"}));
    ASSERT_EQ(r.switchables.size(), 1u);  // only the inactive object's
    // No mission manager: one warning at start-up, and one every frame while the mission runs.
    EXPECT_EQ(capture.Count(LogLevel::Warning, {"MissionManager"}), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, {"ReplayController"}), 2);  // attach and first step
    GameStateFlags::SetFlag0(true);
    // Two running frames add two warnings to the one from start-up, which makes 3.
    engine.Step(2);
    EXPECT_EQ(capture.Count(LogLevel::Warning, {"MissionManager"}), 3);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

class SpatialQueryTest : public ::testing::Test {
protected:
    SpatialQueryTest() {
        GameObject& map = GameObject::Create("Map");
        map.AddComponent<MapGrid>().addDefaultArea = false;  // default scale 1/10000
        GameObject& root = GameObject::Create("Registry");
        registry = &root.AddComponent<SceneRegistry>();
        // Set by hand because no step runs the registry's start-up in these tests, and the static
        // queries need an instance.
        SceneRegistry::instance = registry;
    }
    UnitController& Unit(const std::string& name, engine::Vector3 p, int id = 0) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(p);
        // This is 10 map units at the default scale, small enough that a unit's position all but
        // decides whether a query meets it.
        go.AddComponent<engine::SphereCollider>().radius = 0.001f;
        UnitController& u = go.AddComponent<UnitController>();
        u.unitId = id;
        registry->RegisterUnit(u);
        return u;
    }
    template <class Unit>
    static std::vector<std::string> Names(const std::vector<engine::Ref<Unit>>& units) {
        // Keeps order and repeats, so comparisons also check how often a unit is returned.
        std::vector<std::string> out;
        for (const auto& u : units) out.push_back(u->gameObject().name());
        return out;
    }
    engine::Engine engine;
    SceneRegistry* registry = nullptr;
};

// Only the extent is scaled; the centre is in scene units. A radius of 1000 becomes 1000 / 10000 =
// 0.1, so "near", whose sphere spans x from 0.097 to 0.099, lies inside, while "far" begins at
// 0.102 and stays out.
TEST_F(SpatialQueryTest, RadiusIsInMapUnitsAndTheFiltersSkipOnRequest) {
    Unit("near", {0.098f, 0, 0});
    Unit("far", {0.103f, 0, 0});
    UnitController& flying = Unit("flying", {0, 0, 0.05f});
    auto flyingStats = std::make_shared<HeliUnitStats>();
    flyingStats->flightState = FlightState::Airborne;
    // The query reads the unit's module slots, which a spawn would fill.
    flying.helicopter = &flying.gameObject().AddComponent<HeliUnit>();
    flying.GetHeliUnit()->stats = flyingStats;
    UnitController& landed = Unit("landed", {0, 0, -0.05f});
    auto landedStats = std::make_shared<HeliUnitStats>();
    // Having a HeliUnit is not enough to be left out as flying: this unit stays in the second case
    // because of its flight state.
    landedStats->flightState = FlightState::Landed;
    landed.helicopter = &landed.gameObject().AddComponent<HeliUnit>();
    landed.GetHeliUnit()->stats = landedStats;
    UnitController& carried = Unit("carried", {0.05f, 0, 0});
    carried.transportable = &carried.gameObject().AddComponent<Transportable>();
    carried.GetTransportable()->carried = true;
    UnitController& gone = Unit("outOfPlay", {-0.05f, 0, 0});
    gone.SetOutOfPlay(true);
    UnitController& twice = Unit("twice", {0, 0.05f, 0});
    // Results hold one entry for each collider met, so this unit is listed two times. A caller
    // that needs each unit once has to remove the repeats.
    twice.gameObject().AddComponent<engine::BoxCollider>().size = {0.01f, 0.01f, 0.01f};
    GameObject::Create("scenery").AddComponent<engine::SphereCollider>();  // a collider without a unit

    struct Case {
        bool carried, flying, outOfPlay;
        std::vector<std::string> expected;
    };
    // The first row filters nothing. Each later row turns on one flag and loses exactly one name:
    // "flying", "carried", then "outOfPlay".
    const Case cases[] = {
        {false, false, false, {"near", "flying", "landed", "carried", "outOfPlay", "twice", "twice"}},
        {false, true, false, {"near", "landed", "carried", "outOfPlay", "twice", "twice"}},
        {true, false, false, {"near", "flying", "landed", "outOfPlay", "twice", "twice"}},
        {false, false, true, {"near", "flying", "landed", "carried", "twice", "twice"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(UnitRegistry::FindUnitsInRadius(c.carried, c.flying, c.outOfPlay, 0, 0, 0, 1000)), c.expected);
    }
    // 50 map units are 0.005 scene units, so a box around x = 0.1 meets both "near" and "far",
    // while "carried" at 0.05 is well outside.
    EXPECT_EQ(Names(UnitRegistry::FindUnitsInBox(false, false, false, 0.1f, 0, 0, 50, 50, 50)),
              (std::vector<std::string>{"near", "far"}));
    // Off the ground: the box's height is its own (the unit there has two colliders).
    EXPECT_EQ(Names(UnitRegistry::FindUnitsInBox(false, false, false, 0, 0.05f, 0, 50, 50, 50)),
              (std::vector<std::string>{"twice", "twice"}));

    // The radius of 30 below becomes 0.003 and covers x from 0.097 to 0.103, which would meet both
    // spheres. "near" drops out only because its object is inactive.
    GameObject::Find("near")->SetActive(false);
    EXPECT_EQ(SceneRegistry::FindUnitsInRadius(false, false, false, 0.1f, 0, 0, 30).size(), 1u);  // only "far"
}

TEST_F(SpatialQueryTest, DeactivatedUnitsAreStillFoundByIdAndIdListsFollowRegistryOrder) {
    Unit("three", {}, 3);
    UnitController& seven = Unit("seven", {5, 0, 0}, 7);
    Unit("nine", {}, 9);
    seven.gameObject().SetActive(false);
    EXPECT_EQ(SceneRegistry::FindUnitById(7), &seven);
    EXPECT_EQ(SceneRegistry::FindUnitById(8), nullptr);
    // The result follows registration order whatever order was asked for. The repeated 7 yields
    // one unit and the unknown 42 none.
    EXPECT_EQ(Names(SceneRegistry::IdsToUnits({7, 3, 7, 42})), (std::vector<std::string>{"three", "seven"}));
    const auto units = SceneRegistry::IdsToUnits({9, 3});
    // Here units holds three, then nine. The way back works entry by entry, so nine, three, nine
    // gives 9, 3, 9 with order and repeats kept.
    EXPECT_EQ(SceneRegistry::UnitsToIds({units[1], units[0], units[1]}), (std::vector<int>{9, 3, 9}));

    auto stats = std::make_shared<QX_UniversalStatsSO>();
    stats->unitId = 70;
    seven.stats = stats;
    EXPECT_EQ(SceneRegistry::FindUnitByIdA(70), &seven);
    EXPECT_EQ(SceneRegistry::FindUnitByIdA(7), nullptr);  // the campaign id, not the unit id

    // Without a registry, lookups answer with null or an empty list and log nothing, whereas
    // registering a unit logs an error.
    SceneRegistry::instance = nullptr;
    LogCapture log;
    EXPECT_EQ(SceneRegistry::FindUnitById(3), nullptr);
    EXPECT_TRUE(SceneRegistry::IdsToUnits({3}).empty());
    EXPECT_TRUE(log.entries().empty());
    SceneRegistry::RegisterSpawnedUnit(seven);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"SceneRegistry", "RegisterSpawnedUnit"}));
}

TEST_F(SceneRegistryTest, SpawnedUnitsJoinAndSpawnAtOnce) {
    Load([] { GameObject::Create("Registry").AddComponent<SceneRegistry>(); });
    engine.Step();
    // Created after the start-up walk, so the registry does not know it until RegisterSpawnedUnit
    // is called.
    ProbeUnit& u = GameObject::Create("Late").AddComponent<ProbeUnit>("late", 4);
    Take();
    SceneRegistry::RegisterSpawnedUnit(u);
    // No engine step lies between the registration and this check, so the spawn must have run
    // inside the call.
    EXPECT_EQ(Take(), std::vector<std::string>{"late.Spawn"});
    EXPECT_EQ(SceneRegistry::FindUnitById(4), &u);
    // The registry of an unloaded scene counts as missing.
    engine.RegisterSceneBuilder("empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("empty");
    EXPECT_FALSE(SceneRegistry::instance);
}

}  // namespace
}  // namespace game
