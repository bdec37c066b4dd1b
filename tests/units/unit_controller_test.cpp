/*
 * Checks how a unit wires and ticks its modules, when its behaviour steps run, and how spawning,
 * strength, end states, terrain names and id lookups come out. Recording fakes stand in for the
 * modules and write to one shared journal, which the UnitWiring fixture points at its own list, so
 * the order of calls can be compared as a list of strings. Spawn has to come before the first
 * frame update, because it wires the modules that the update then ticks. The cadence tests instead
 * run whole engine frames and count behaviour runs on the unit itself.
 */
#include "units/unit_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "tests/units/unit_rig.h"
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
#include "units/unit_registry.h"
#include "units/unit_trigger_relay.h"

namespace game {
namespace {

using testing::UnitParts;
using testing::UnitRig;

// Not owned. AddComponent makes the fakes without arguments, so they reach the current test's list
// through this pointer; it is null while no UnitWiring fixture exists.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& s) {
    // CountingUnit is also used by tests without the fixture, where its notes have to be dropped.
    if (journal) journal->push_back(s);
}

// One recording fake per module slot: it notes its initialisation and its ticks.
struct FakeRadio : testing::RecordingRadio {
    void Init(UnitController& u) override {
        // The base initialisation still runs, because a later check reads the signal level it
        // sets. The note comes after it, so it marks a finished initialisation.
        RadioOperator::Init(u);
        Note("init radio");
    }
    // The base tick is left out: only the place in the order matters, and module work could change
    // the unit in the middle of the test.
    void Tick() override { Note("tick radio"); }
};
struct FakeArty : ArtyUnit {
    // The comma operator runs the base initialisation first and the note second; the other
    // one-line fakes use the same form.
    void Init(UnitController& u) override { ArtyUnit::Init(u), Note("init artillery"); }
    void Tick() override { Note("tick artillery"); }
};
// Has no noting tick, so the helicopter module shows up in the wiring list only. The
// transportable, base client, mine target and relay fakes are alike in this.
struct FakeHeli : HeliUnit {
    void SetUnit(UnitController& u) override { HeliUnit::SetUnit(u), Note("init helicopter"); }
};
struct FakeStamina : StaminaUnit {
    void Init(UnitController& u) override { StaminaUnit::Init(u), Note("init stamina"); }
    void Tick() override { Note("tick stamina"); }
};
struct FakeTransportable : Transportable {
    void SetUnit(UnitController& u) override { Transportable::SetUnit(u), Note("init transportable"); }
};
struct FakeTransporter : TransportUnit {
    void SetUnit(UnitController& u) override { TransportUnit::SetUnit(u), Note("init transporter"); }
    void Tick() override { Note("tick transporter"); }
};
struct FakeMedic : MedicUnit {
    void Init(UnitController& u) override { MedicUnit::Init(u), Note("init medic"); }
    void Tick() override { Note("tick medic"); }
};
struct FakeBaseClient : BaseClientUnit {
    void SetUnit(UnitController& u) override { BaseClientUnit::SetUnit(u), Note("init baseClient"); }
};
struct FakeSupplySource : SupplySourceUnit {
    void SetUnit(UnitController& u) override { SupplySourceUnit::SetUnit(u), Note("init supplySource"); }
    void Tick() override { Note("tick supplySource"); }
};
struct FakeAi : AiUnit {
    void Init(UnitController& u) override { AiUnit::Init(u), Note("init ai"); }
    void Tick() override { Note("tick ai"); }
};
struct FakeAirStrike : AirStrikeUnit {
    void Init(UnitController& u) override { AirStrikeUnit::Init(u), Note("init airStrike"); }
    void Tick() override { Note("tick airStrike"); }
};
struct FakeMineTarget : MineTarget {
    void SetUnit(UnitController& u) override { MineTarget::SetUnit(u), Note("init mineTarget"); }
};
struct FakeRelay : UnitTriggerRelay {
    void SetUnit(UnitController& u) override { UnitTriggerRelay::SetUnit(u), Note("init triggerRelay"); }
    // The flag goes into the text, so the comparison of the lists also checks the argument that
    // was passed.
    void Start(bool flag) override { Note(flag ? "start relay true" : "start relay false"); }
};
struct FakeFuel : FuelUnit {
    void Init(UnitController& u) override { FuelUnit::Init(u), Note("init fuel"); }
    void Tick() override { Note("tick fuel"); }
};
struct FakeGuerilla : GuerillaUnit {
    void Init(UnitController& u) override { GuerillaUnit::Init(u), Note("init guerilla"); }
    void Tick() override { Note("tick guerilla"); }
};
// Takes two calls at wiring: SetUnit gives it the unit and Init starts it. They get different
// notes so that their order can be checked.
struct FakeTimedProgress : TimedProgress {
    void SetUnit(UnitController& u) override { TimedProgress::SetUnit(u), Note("init timedProgress"); }
    void Init() override { Note("start timedProgress"); }
    void Tick() override { Note("tick timedProgress"); }
};
struct FakeArcTravel : ArcTravel {
    void Init(UnitController& u, bool flag) override {
        ArcTravel::Init(u, flag);
        Note(flag ? "init arcTravel true" : "init arcTravel false");
    }
    void Tick(bool flag) override { Note(flag ? "tick arcTravel true" : "tick arcTravel false"); }
};
// Sits on the body object rather than on the unit and notes only its tick; that it was given its
// unit is checked through GetUnit.
struct FakeBody : UnitBody {
    void Tick() override { Note("tick body"); }
};

// A unit that counts its behaviour runs and meter steps.
struct CountingUnit : UnitController {
    int behaviourRuns = 0;
    int meterSteps = 0;
    void RunBehaviourSteps() override {
        ++behaviourRuns;
        Note("behaviour");
        // The base steps still run, after the count and the note, so the unit behaves as usual
        // while being counted.
        UnitController::RunBehaviourSteps();
    }
    // Does not call the base, so the meters are counted but change nothing on the unit.
    void RunTimedMeters() override {
        ++meterSteps;
        Note("meters");
    }
};

class UnitWiring : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the list already exists when its
    // address is taken.
    UnitWiring() { journal = &notes; }
    // Clears the pointer before the members are destroyed, so nothing that is torn down with the
    // rig can write to a dead list.
    ~UnitWiring() override { journal = nullptr; }

    // A unit with every module, added in an order unlike both the wiring and the tick order.
    CountingUnit& MakeFullUnit() {
        engine::GameObject& go = engine::GameObject::Create("Full");
        go.AddComponent<FakeArcTravel>();
        go.AddComponent<FakeTimedProgress>();
        go.AddComponent<FakeGuerilla>();
        go.AddComponent<FakeFuel>();
        go.AddComponent<FakeRelay>();
        go.AddComponent<FakeMineTarget>();
        go.AddComponent<FakeAirStrike>();
        go.AddComponent<FakeAi>();
        go.AddComponent<UnitEventTrigger>();
        go.AddComponent<FakeSupplySource>();
        go.AddComponent<FakeBaseClient>();
        go.AddComponent<FakeMedic>();
        go.AddComponent<FakeTransporter>();
        go.AddComponent<FakeTransportable>();
        go.AddComponent<FakeStamina>();
        go.AddComponent<FakeHeli>();
        go.AddComponent<FakeArty>();
        go.AddComponent<FakeRadio>();
        // Added after the modules, so all of them are already on the object when Spawn wires the
        // unit.
        auto& unit = go.AddComponent<CountingUnit>();
        unit.stats = rig.foot;
        // The body is a child object with its own component; the unit reaches it through the body
        // field set below.
        engine::GameObject& b = engine::GameObject::Create("Full body", &go);
        b.AddComponent<FakeBody>();
        unit.body = &b;
        return unit;
    }

    UnitRig rig;
    std::vector<std::string> notes;
};

// Modules are added in one order, wired in a second and ticked in a third. Comparing whole lists
// catches a missing, doubled or misplaced call, which single checks would miss.
TEST_F(UnitWiring, ModulesAreWiredInSlotOrderAndTickedInTickOrder) {
    CountingUnit& unit = MakeFullUnit();
    unit.Spawn();
    const std::vector<std::string> wiring = {
        "init radio",       "init artillery",  "init helicopter", "init stamina",       "init transportable",
        "init transporter", "init medic",      "init baseClient", "init supplySource",  "init ai",
        "init airStrike",   "init mineTarget", "init triggerRelay", "init fuel",        "init guerilla",
        "init timedProgress", "start timedProgress", "init arcTravel false", "start relay false"};
    EXPECT_EQ(notes, wiring);
    EXPECT_TRUE(unit.GetEventTrigger());
    EXPECT_EQ(unit.GetArtyUnit()->unit.get(), &unit);
    EXPECT_EQ(unit.GetBody()->GetUnit(), &unit) << "the body is given its unit";
    EXPECT_FLOAT_EQ(unit.GetSignalLevel(), 1.0f) << "the radio's initialisation";

    // Drops the wiring notes, so the next list holds the calls of one frame alone.
    notes.clear();
    unit.FrameUpdate();
    // The radio is wired first but ticked after the other modules on the unit. The body, timed
    // progress and arc travel follow it, and the unit's own behaviour and meters close the frame.
    const std::vector<std::string> ticks = {
        "tick artillery", "tick stamina", "tick transporter", "tick medic",  "tick supplySource",
        "tick ai",        "tick airStrike", "tick fuel",      "tick guerilla", "tick radio",
        "tick body",      "tick timedProgress", "tick arcTravel false", "behaviour", "meters"};
    EXPECT_EQ(notes, ticks);
}

// Runs four frames on one unit, each with a different gate, and the counters add up across them,
// so the order of the blocks matters to the expected numbers.
TEST_F(UnitWiring, InactiveKindFourAndOutOfPlayUnitsAreGated) {
    CountingUnit& unit = MakeFullUnit();
    unit.Spawn();
    engine::GameObject& body = *unit.body;
    // Moves the body away from the unit, so that following it, or not, shows in the positions.
    body.transform().SetPosition({2, 0, 2});

    unit.gameObject().SetActive(false);
    notes.clear();
    unit.FrameUpdate();
    EXPECT_TRUE(notes.empty()) << "an inactive unit does nothing";
    EXPECT_FLOAT_EQ(unit.behaviourCountdown, 0.0f);
    unit.gameObject().SetActive(true);

    // An out of play unit still ticks its modules and its meters, but skips the behaviour steps
    // and stays where it is.
    unit.outOfPlay = true;
    notes.clear();
    unit.FrameUpdate();
    EXPECT_EQ(notes.front(), "tick artillery");
    EXPECT_EQ(notes.back(), "meters");
    EXPECT_EQ(unit.behaviourRuns, 0);
    EXPECT_NE(unit.transform().position(), body.transform().position()) << "out of play: no body follow";

    unit.outOfPlay = false;
    unit.stats->unitStats->unitKind = UnitKind::NoBehaviour;
    notes.clear();
    unit.FrameUpdate();
    EXPECT_EQ(notes.back(), "tick arcTravel false") << "kind 4: modules only";
    // The one step comes from the out of play frame before; this kind of unit adds none.
    EXPECT_EQ(unit.meterSteps, 1);
    EXPECT_EQ(unit.behaviourRuns, 0);

    unit.stats->unitStats->unitKind = UnitKind{0};
    unit.FrameUpdate();
    EXPECT_EQ(unit.transform().position(), body.transform().position()) << "in play: follows the body";
    // The first run of the whole test, since each of the three earlier frames was gated.
    EXPECT_EQ(unit.behaviourRuns, 1);
}

// The behaviour routine runs in the first frame, then once per interval of game time.
TEST(UnitBehaviour, CadenceFollowsGameTime) {
    // Game time per frame is the frame time times the speed. At speed 2 a frame of 0.1 s counts
    // 0.2 s, so an interval of 0.25 s takes two frames and 30 frames give 15 runs. At speed 10 a
    // step is 1/6 s and 1.4 s takes nine frames: one first run and three more.
    const struct {
        float interval, frameTime;
        int speed, expectedRuns;
    } cases[] = {
        {0.25f, 0.1f, 1, 10},        // every third frame
        {0.25f, 0.1f, 2, 15},        // every second frame
        {0.25f, 0.1f, 0, 1},         // game speed 0: only the first run
        {1.4f, 1.0f / 60.0f, 10, 4},  // a step of 1/6 s: every ninth frame
        {0.0f, 0.1f, 1, 30},         // no interval: every frame
    };
    for (const auto& c : cases) {
        UnitRig rig(c.speed);
        engine::Random::InitState(0);  // the second run's phase follows the seed
        engine::GameObject& go = engine::GameObject::Create("Unit");
        auto& unit = go.AddComponent<CountingUnit>();
        unit.stats = UnitRig::MakeView(1, 1, 1);
        unit.stats->unitStats->behaviourInterval = c.interval;
        unit.Spawn();
        // The driver updates the units in its list, so without this entry the engine frames would
        // not reach the unit.
        rig.driver->units.push_back(&unit);
        for (int i = 0; i < 30; ++i) rig.engine.Frame(c.frameTime);
        EXPECT_EQ(unit.behaviourRuns, c.expectedRuns)
            << "interval " << c.interval << ", frame " << c.frameTime << ", speed " << c.speed;
    }
}

// Units made in one frame all run their first behaviour steps in that frame; afterwards each
// keeps its own seeded phase, so no later frame carries every unit's steps, every unit still
// runs once per interval, and the same seed gives the same frames.
TEST(UnitBehaviour, UnitsMadeTogetherSpreadTheirStepsOverTheIntervalBySeed) {
    constexpr int kUnits = 12;
    // The interval lies between nine and ten frames, 0.9 s and 1.0 s, so rounding in the summed
    // frame times cannot shift a run to another frame.
    constexpr int kFrames = 40;  // 4 s of 0.1 s frames; an interval of 0.95 s runs every tenth frame
    // Plays the whole scene from a new rig and returns the run frames of each unit. The seed is
    // set before any unit is made, so that two calls with the same seed draw the same phases.
    const auto runFrames = [](int seed) {
        UnitRig rig(1);
        engine::Random::InitState(seed);
        auto view = UnitRig::MakeView(1, 1, 1);
        view->unitStats->behaviourInterval = 0.95f;
        std::vector<CountingUnit*> units;
        for (int i = 0; i < kUnits; ++i) {
            auto& unit = engine::GameObject::Create("Unit").AddComponent<CountingUnit>();
            unit.stats = view;
            unit.Spawn();
            rig.driver->units.push_back(&unit);
            units.push_back(&unit);
        }
        // For each unit, the frames in which its steps ran.
        std::vector<std::vector<int>> frames(kUnits);
        for (int f = 1; f <= kFrames; ++f) {
            // The unit only keeps a total, so the counts before and after each frame are compared
            // to find out in which frame the steps ran.
            std::vector<int> before;
            for (auto* u : units) before.push_back(u->behaviourRuns);
            rig.engine.Frame(0.1f);
            for (int i = 0; i < kUnits; ++i) {
                if (units[static_cast<std::size_t>(i)]->behaviourRuns != before[static_cast<std::size_t>(i)])
                    frames[static_cast<std::size_t>(i)].push_back(f);
            }
        }
        return frames;
    };
    const std::vector<std::vector<int>> frames = runFrames(5);
    std::map<int, int> perFrame;
    for (const auto& unit : frames) {
        // Even the latest phase gives runs in frames 1, 11, 21 and 31, hence four. The ASSERT also
        // guards the reads of the first two entries below.
        ASSERT_GE(unit.size(), 4u);
        EXPECT_EQ(unit.front(), 1) << "the first steps run in the first frame";
        // The second run comes within one interval, then one interval apart.
        EXPECT_LE(unit[1] - unit[0], 10);
        for (std::size_t k = 2; k < unit.size(); ++k) EXPECT_EQ(unit[k] - unit[k - 1], 10);
        // Starts at the second run: in the first frame all twelve units run together, and counting
        // it would hide the spread.
        for (std::size_t k = 1; k < unit.size(); ++k) ++perFrame[unit[k]];
    }
    int busiest = 0;
    for (const auto& [frame, count] : perFrame) busiest = std::max(busiest, count);
    // With twelve units, no later frame may carry six or more of them.
    EXPECT_LT(busiest, kUnits / 2) << "after the first frame the units' steps are spread";
    EXPECT_EQ(runFrames(5), frames) << "the same seed gives the same frames";
    EXPECT_NE(runFrames(6), frames) << "another seed gives other frames";
}

TEST(UnitSpawn, DetachesBodyAndMarkerAndTakesItsStrengthFromTheStats) {
    UnitRig rig;
    engine::GameObject& group = engine::GameObject::Create("Company");
    auto view = UnitRig::MakeView(1, 1, 1);
    view->unitStats->strength = 30;
    view->unitStats->soldiersPerMember = 4;  // 7.5 members round to 8
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1}, view, false);
    // The last argument above holds back the spawn, so the unit can be put under the group first.
    // Spawn then has a parent to which it hands the body and the marker.
    p.object->transform().SetParent(&group.transform());
    p.unit->Spawn();
    EXPECT_EQ(p.body->parent(), &group);
    EXPECT_EQ(p.marker->parent(), &group);
    EXPECT_TRUE(p.unit->bodyDetached && p.unit->markerDetached);
    EXPECT_EQ(p.unit->GetMembers(), 8);
    EXPECT_EQ(p.unit->initialMembers, 8);
    EXPECT_FLOAT_EQ(p.unit->GetCohesionCap(), 1.0f);

    view->unitStats->strength = 36;
    // Together with 7.5 going to 8, this shows that a half goes to the even neighbour; plain
    // rounding up would give 5.
    view->unitStats->soldiersPerMember = 8;  // 4.5 rounds to 4
    p.unit->InitStrength();
    EXPECT_EQ(p.unit->GetMembers(), 4);

    // Custom numbers take the place of the stats, which would still give 4. The initial count adds
    // up the parts: 5 members, 2 wounded and 1 killed make 8, so losses set before the start are
    // part of it.
    p.unit->useCustomStrength = true;
    p.unit->customMembers = 5;
    p.unit->customWounded = 2;
    p.unit->customKilled = 1;
    p.unit->InitStrength();
    EXPECT_EQ(p.unit->GetMembers(), 5);
    EXPECT_EQ(p.unit->wounded.size(), 2u);
    EXPECT_EQ(p.unit->initialMembers, 8);
}

// Spawn has moved the body and marker out from under the unit, so the object tree no longer
// removes them with it and the unit has to do so itself.
TEST(UnitSpawn, DestroyingTheUnitTakesItsDetachedBodyAndMarkerAlong) {
    UnitRig rig;
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    // These references turn false once their objects are gone, which makes them usable after the
    // destruction where plain pointers would dangle.
    engine::Ref<engine::GameObject> body = p.body, marker = p.marker;
    engine::Destroy(*p.object);
    // Destroy takes effect in the engine's step, so the checks have to wait for it.
    rig.engine.Step();
    EXPECT_FALSE(body);
    EXPECT_FALSE(marker);
}

TEST(UnitEndStates, DestroyAndBreakReportOncePerEndState) {
    UnitRig rig;
    UnitParts attacker = rig.MakeUnit("Enemy", {2, 0, 2});
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    // The attacker is entered by hand; the destroyed unit's observed attackers are the ones told
    // that their target is gone.
    p.unit->observedUnits.push_back(attacker.unit);
    p.unit->Destroy();
    p.unit->Destroy();
    EXPECT_EQ(p.unit->GetEndState(), EndState::Destroyed);
    EXPECT_TRUE(p.unit->IsOutOfPlay());
    EXPECT_FALSE(p.unit->IsVisible());
    EXPECT_EQ(p.radio->Count("destroyed"), 1) << "a second Destroy does nothing";
    EXPECT_EQ(attacker.radio->Count("target destroyed Alpha"), 1);

    UnitParts q = rig.MakeUnit("Bravo", {1, 0, 2});
    q.unit->morale = 0.0f;
    q.unit->CheckMorale();
    // Morale is still zero, so only the end state already reached keeps this second check from
    // reporting again.
    q.unit->CheckMorale();
    EXPECT_EQ(q.unit->GetEndState(), EndState::Broken);
    EXPECT_EQ(q.radio->Count("broken"), 1) << "a broken unit is not broken again by later checks";

    q.unit->ReturnToPlay();
    EXPECT_FALSE(q.unit->IsOutOfPlay());
    EXPECT_EQ(q.radio->Count("ready"), 1);
    // The test has not raised the morale since the break, so the return to play alone makes the
    // unit breakable again.
    q.unit->CheckMorale();
    EXPECT_EQ(q.radio->Count("broken"), 2) << "back in play, it can break again";

    // The two end states are ranked: destruction stands, and a later morale check must neither
    // replace it nor send the broken report.
    p.unit->morale = 0.0f;
    p.unit->CheckMorale();
    EXPECT_EQ(p.unit->GetEndState(), EndState::Destroyed) << "a destroyed unit does not break";
    EXPECT_EQ(p.radio->Count("broken"), 0);
}

// Two cases without a usable name: with no modifier asset the result is an empty string, and with
// an entry that matches but has a null name it is the constant for unknown terrain.
TEST(UnitTerrain, AUnitTypeWithoutTerrainAssetReadsNoTerrainName) {
    UnitRig rig;
    auto view = UnitRig::MakeView(1, 1, 1);
    view->unitStats->ignoresTerrain = true;
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1}, view);
    EXPECT_EQ(p.unit->GetTerrainName(), "");
    auto modifiers = std::make_shared<TerrainModyficators>();
    modifiers->entries.push_back({"Forest", 1.5f, nullptr});
    view->unitStats->terrainModifiers = modifiers;
    // The tag equals the entry's key, so the lookup finds the entry and the result comes from its
    // missing name, not from a failed search.
    p.unitBody->terrainTagName = "Forest";
    EXPECT_EQ(p.unit->GetTerrainName(), TerrainModyficators::kUnknownTerrain) << "an entry without a name";
}

TEST(UnitIds, IdZeroResolvesToNoUnit) {
    UnitRig rig;
    auto& registry = engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
    // The static lookups of UnitRegistry go through this instance, so it has to be set before the
    // units are registered and searched.
    SceneRegistry::instance = &registry;
    UnitParts unnumbered = rig.MakeUnit("Unnumbered", {1, 0, 1});
    UnitParts first = rig.MakeUnit("First", {1, 0, 2});
    first.unit->SetId(1);
    // This unit keeps the id 0 and is registered all the same. Searching for 0 must therefore
    // refuse the id, not merely fail to find a match.
    registry.RegisterUnit(*unnumbered.unit);
    registry.RegisterUnit(*first.unit);
    EXPECT_EQ(UnitRegistry::FindUnitById(0), nullptr);
    EXPECT_EQ(UnitRegistry::FindUnitById(1), first.unit);
    // The id 0 is left out of the result and leaves no null entry, so two ids give one unit and
    // callers cannot match results to ids by position.
    const auto found = UnitRegistry::IdsToUnits({0, 1});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), first.unit);
}

}  // namespace
}  // namespace game
