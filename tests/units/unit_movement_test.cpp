/*
 * Checks how a unit carries out movement orders, from the choice of a target to the report of
 * arrival. An order sets the unit's destination and places its marker, the body is driven towards
 * the marker by an agent, and the radio fake counts what is reported. Most tests call a single
 * stage directly, while the scripted moves at the end step the engine until the unit has walked
 * there. One map unit is 0.0001 world units, and 666 in an order means that no speed or no
 * direction is given.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/register_game_types.h"
#include "comms/radio_panel.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "tests/units/unit_rig.h"
#include "units/heli_unit.h"
#include "units/unit_leash.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// Square (column, row) centre of the rig's map.
Vector3 Centre(int column, int row) { return {0.1f + 0.2f * (column - 100), 0.0f, 0.1f + 0.2f * (row - 100)}; }

// Positions come from float sums of square sizes, so each axis is compared with a small tolerance
// instead of exactly.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// Each test gets its own rig, but the units that a table makes within one test share it.
class Movement : public ::testing::Test {
protected:
    UnitRig rig;
};

TEST_F(Movement, MoveToChoosesItsTarget) {
    const struct {
        const char* name;
        MapPointKey key;
        GridSquare square;
        int direction;
        Vector3 from, expected;
    } cases[] = {
        {"map point", {2, 1}, GridSquare(100, 100), 666, {1, 0, 1}, {1.3f, 0, 2.5f}},
        {"square centre", UnitRig::NoPoint(), GridSquare(110, 105), 666, {1, 0, 1}, Centre(105, 110)},
        {"one square north", UnitRig::NoPoint(), GridSquare(100, 100), 0, {1, 0, 1}, {1, 0, 1.2f}},
        {"one square south", UnitRig::NoPoint(), GridSquare(100, 100), 1, {1, 0, 1}, {1, 0, 0.8f}},
        {"one square east, whatever square", UnitRig::NoPoint(), GridSquare(119, 119), 2, {1, 0, 1}, {1.2f, 0, 1}},
        {"one square west", UnitRig::NoPoint(), GridSquare(100, 100), 3, {1, 0, 1}, {0.8f, 0, 1}},
        {"a step off the map stops on the edge", UnitRig::NoPoint(), GridSquare(100, 100), 1, {1.0f, 0, 0.1f},
         {1.0f, 0, 0.1f}},
        {"a step off the east edge", UnitRig::NoPoint(), GridSquare(100, 100), 2, {3.85f, 0, 1.0f}, {3.9f, 0, 1.0f}},
    };
    for (const auto& c : cases) {
        UnitParts p = rig.MakeUnit(c.name, c.from);
        p.unit->MoveTo(c.key, c.square, 666, c.direction);
        ExpectNear(p.marker->transform().position(), c.expected, c.name);
        ExpectNear(p.unit->destination, c.expected, c.name);
        EXPECT_EQ(p.unit->GetMoving(), MoveState::Moving) << c.name;
    }
}

// The map point has to be checked before anything is changed. The refused order asks for speed 1,
// so a partly applied one would show as a changed speed index even if the marker had stayed.
TEST_F(Movement, AMoveToAnUnknownMapPointIsRefusedAndTheUnitKeepsItsOrder) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    p.unit->MoveTo(UnitRig::NoPoint(), GridSquare(105, 105), 666, 666);
    // The capture starts after the first order, so the warning it finds belongs to the refused
    // one.
    engine::LogCapture log;
    p.unit->MoveTo({5, 3}, GridSquare(100, 100), 1, 666);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"refused"}));
    ExpectNear(p.marker->transform().position(), Centre(105, 105), "the earlier order stands");
    EXPECT_EQ(p.unitBody->GetSpeedIndex(), SpeedIndex::Normal) << "nothing of the refused order applies";
}

// The error in squares is scatter x (1 - effectiveness) x a random number from -1 to 1, rounded
// with halves going to the even number. Scatter 3 at 0.5 gives 1.5 and -1.5, hence 2 and -2, while
// scatter 5 gives 2.5, which also becomes 2. Rounding halves away from zero would give 3 there and
// 1 for an error of 0.5.
TEST_F(Movement, GridUnitsScatterByEffectivenessWithRoundingHalvesToEven) {
    const struct {
        int scatter;
        float effectiveness, r1, r2;
        int dColumn, dRow;
    } cases[] = {
        {2, 1.0f, 1.0f, -1.0f, 0, 0},     // full effectiveness: no error
        {2, 0.5f, 0.5f, -0.5f, 0, 0},     // 0.5 and -0.5 round to 0
        {2, 0.5f, 0.51f, -1.0f, 1, -1},   // at most one square at 0.5 and scatter 2
        {3, 0.5f, 1.0f, -1.0f, 2, -2},    // 1.5 rounds to 2
        {3, 0.5f, 1.0f / 3.0f, 0.9f, 0, 1},  // 0.5 rounds to 0, 1.35 to 1
        {5, 0.5f, 1.0f, 1.0f, 2, 2},      // 2.5 rounds to 2
    };
    for (const auto& c : cases) {
        auto view = UnitRig::MakeView(1, 1, 1);
        view->unitStats->gridOrders = true;
        view->unitStats->gridScatter = c.scatter;
        UnitParts p = rig.MakeUnit("Recon", {1, 0, 1}, view);
        p.unit->SetBaseEffectiveness(c.effectiveness);
        // The script must be alive during the order and hands out its numbers in sequence: the
        // first moves the column, the second the row.
        engine::ScriptedRandom script{c.r1, c.r2};
        p.unit->MoveTo(UnitRig::NoPoint(), GridSquare(110, 110), 666, 666);
        ExpectNear(p.marker->transform().position(), Centre(110 + c.dColumn, 110 + c.dRow), "scattered marker");
        // Only the marker carries the error. The destination and the reported square keep what was
        // ordered, so the player's side of the order does not reveal where the unit is really
        // going.
        ExpectNear(p.unit->destination, Centre(110, 110), "the ordered point");
        const auto ordered = p.unit->GetDestinationSquare();
        ASSERT_TRUE(ordered);
        EXPECT_EQ(*ordered, GridSquare(110, 110));
    }
}

// The base value 0 is lifted to the floor 0.1, so the error is 4 x 0.9 = 3.6, rounded to 4. Column
// 118 + 4 = 122 is cut to 119, and row 101 - 4 = 97 is cut to 100.
TEST_F(Movement, ScatterIsClampedToTheMap) {
    auto view = UnitRig::MakeView(1, 1, 1);
    view->unitStats->gridOrders = true;
    view->unitStats->gridScatter = 4;
    UnitParts p = rig.MakeUnit("Recon", {1, 0, 1}, view);
    p.unit->SetBaseEffectiveness(0.0f);  // effectiveness 0.1 at least: error 3.6
    engine::ScriptedRandom script{1.0f, -1.0f};
    p.unit->MoveTo(UnitRig::NoPoint(), GridSquare(101, 118), 666, 666);  // row 101, column 118
    ExpectNear(p.marker->transform().position(), Centre(119, 100), "clamped to the last column and first row");
}

// Without grid orders the square is worked out from the marker: (1.3 - 0.1) / 0.2 = 6 gives column
// 106, and (2.5 - 0.1) / 0.2 = 12 gives row 112. The square passed with the order plays no part,
// since the map point was used.
TEST_F(Movement, ANonGridUnitReportsTheSquareOfItsMarker) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    p.unit->MoveTo({2, 1}, GridSquare(100, 100), 666, 666);
    const auto square = p.unit->GetDestinationSquare();
    ASSERT_TRUE(square);
    EXPECT_EQ(*square, GridSquare(112, 106));  // (1.3, 2.5)
}

// There are two levels of arrival. A running mission and a marker within 0.003 are enough for the
// arrival event. Stopping and reporting by radio also need a unit that is moving and in no combat
// at all, so a unit under fire raises the event but keeps its moving state.
TEST_F(Movement, ArrivalNeedsAMissionTheMarkerAndNoCombat) {
    const struct {
        const char* name;
        bool missionRunning;
        float offset;
        MoveState moving;
        CombatState combatState;
        MoveState movingAfter;
        int reports, arrivedEvents;
    } cases[] = {
        {"on the marker", true, 0.0f, MoveState::Moving, CombatState::None, MoveState::Stopped, 1, 1},
        {"within 0.003", true, 0.0029f, MoveState::Moving, CombatState::None, MoveState::Stopped, 1, 1},
        {"beyond 0.003", true, 0.0031f, MoveState::Moving, CombatState::None, MoveState::Moving, 0, 0},
        {"fired at", true, 0.0f, MoveState::Moving, CombatState::FiredAt, MoveState::Moving, 0, 1},
        {"engaging", true, 0.0f, MoveState::Moving, CombatState::Engaging, MoveState::Moving, 0, 1},
        {"not moving", true, 0.0f, MoveState::Stopped, CombatState::None, MoveState::Stopped, 0, 1},
        {"no mission", false, 0.0f, MoveState::Moving, CombatState::None, MoveState::Moving, 0, 0},
    };
    for (const auto& c : cases) {
        // Flag 0 tells whether a mission is running. It is set in every case, so the last row
        // cannot inherit a running mission from the row before.
        GameStateFlags::SetFlag0(c.missionRunning);
        UnitParts p = rig.MakeUnit(c.name, {1, 0, 1});
        auto& trigger = p.object->AddComponent<UnitEventTrigger>();
        p.unit->eventTrigger = &trigger;
        int arrived = 0;
        trigger.onArrived.AddListener([&arrived] { ++arrived; });
        p.marker->transform().SetPosition({1.0f + c.offset, 0, 1});
        // The states are written straight into the fields, so each row starts from exactly its own
        // values without whatever else the setters do.
        p.unit->moving = c.moving;
        p.unit->combatState = c.combatState;
        p.unitBody->OnPathEnd();
        EXPECT_EQ(p.unit->GetMoving(), c.movingAfter) << c.name;
        EXPECT_EQ(p.radio->Count("arrived"), c.reports) << c.name;
        EXPECT_EQ(arrived, c.arrivedEvents) << c.name;
    }
}

// The agent moves the body after the unit has copied it in a frame; at fast speed the last step
// can be longer than the arrival distance, so the test measures from where the body stands now.
TEST_F(Movement, ArrivalMeasuresFromWhereTheBodyStandsNow) {
    UnitParts p = rig.MakeUnit("Truck", {1, 0, 1});
    p.marker->transform().SetPosition({1.0045f, 0, 1});
    // Only the body is moved. The unit still stands at x = 1, which is 0.0045 from the marker and
    // beyond the arrival distance of 0.003, so the arrival depends on measuring from the body.
    p.body->transform().SetPosition({1.0045f, 0, 1});
    p.unit->moving = MoveState::Moving;
    p.unitBody->OnPathEnd();
    EXPECT_EQ(p.radio->Count("arrived"), 1);
    ExpectNear(p.unit->transform().position(), {1.0045f, 0, 1}, "the unit has caught up with its body");
}

// The mode's speed times the factor is clamped between slow and fast before game speed and terrain
// apply: 1.4 x 0.25 = 0.35 is raised to 0.8, and 2.5 x 3 = 7.5 is cut to 2.5. Terrain divides by
// penalty x weight, here 3 x 0.5 = 1.5. With penalty 1 the product is 0.5, and the speed must not
// rise because of it.
TEST_F(Movement, ApplyMaxSpeedScalesClampsAndSlows) {
    const struct {
        const char* name;
        SpeedMode speedMode;
        float factor;
        int gameSpeed;
        std::optional<std::uint32_t> penalty;
        bool slowdown;
        float weight;
        bool landed;
        float expected;  // world units per second of frame time
    } cases[] = {
        {"normal", SpeedMode::Normal, 1.0f, 1, std::nullopt, true, 1.0f, false, 1.4e-4f},
        {"fast", SpeedMode::Fast, 1.0f, 1, std::nullopt, true, 1.0f, false, 2.5e-4f},
        {"game speed 60", SpeedMode::Normal, 1.0f, 60, std::nullopt, true, 1.0f, false, 1.4e-4f * 60},
        {"game speed 0 stands", SpeedMode::Normal, 1.0f, 0, std::nullopt, true, 1.0f, false, 0.0f},
        {"tired: clamped to slow", SpeedMode::Normal, 0.25f, 1, std::nullopt, true, 1.0f, false, 0.8e-4f},
        {"boosted: clamped to fast", SpeedMode::Fast, 3.0f, 1, std::nullopt, true, 1.0f, false, 2.5e-4f},
        {"landed still gets the slow speed", SpeedMode::Normal, 1.0f, 1, std::nullopt, true, 1.0f, true, 0.8e-4f},
        {"penalty 3 with weight 0.5", SpeedMode::Normal, 1.0f, 1, 3u, true, 0.5f, false, 1.4e-4f / 1.5f},
        {"penalty 1 does not slow", SpeedMode::Normal, 1.0f, 1, 1u, true, 0.5f, false, 1.4e-4f},
        {"no slowdown", SpeedMode::Normal, 1.0f, 1, 3u, false, 0.5f, false, 1.4e-4f},
    };
    for (const auto& c : cases) {
        // Changing the clock's normal speed is not enough by itself; the next call makes it the
        // current one.
        rig.clock->normalSpeed = c.gameSpeed;
        MissionClock::SetNormalSpeed();
        auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
        view->movementStats->terrainSlowdown = c.slowdown;
        view->movementStats->terrainPenaltyWeight = c.weight;
        UnitParts p = rig.MakeUnit(c.name, {1, 0, 1}, view);
        p.unitBody->SetSpeedMode(c.speedMode);
        p.unitBody->SetSpeedFactor(c.factor);
        p.unitBody->SetLanded(c.landed);
        // Rows without a penalty leave the node unset, which covers a body that has no path node
        // yet.
        if (c.penalty) p.unitBody->currentNode = engine::nav::PathNode{{0, 0}, 0, *c.penalty};
        // The base speed is worked out from the mode, factor and landed flag set above, and
        // ApplyMaxSpeed then hands the result to the agent. The order of the two calls matters.
        p.unitBody->ComputeBaseSpeed();
        p.unitBody->ApplyMaxSpeed();
        // The speeds are around 1e-4, so a tolerance of the usual size would accept almost
        // anything.
        EXPECT_NEAR(p.agent->maxSpeed, c.expected, 1e-9f) << c.name;
    }
}

// The 0.5 is a marker value that no speed computed here would give, so finding it again shows that
// the agent was not touched. The pause is lifted before the mission flag is cleared, so each
// condition is tested alone.
TEST_F(Movement, ApplyMaxSpeedWaitsForARunningUnpausedMission) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    p.agent->maxSpeed = 0.5f;
    p.unitBody->ComputeBaseSpeed();
    GameStateFlags::SetPaused(true);
    p.unitBody->ApplyMaxSpeed();
    EXPECT_FLOAT_EQ(p.agent->maxSpeed, 0.5f);
    GameStateFlags::SetPaused(false);
    GameStateFlags::SetFlag0(false);
    p.unitBody->ApplyMaxSpeed();
    EXPECT_FLOAT_EQ(p.agent->maxSpeed, 0.5f);
}

// The speed index and the speed mode are stored separately, and the index is kept even when it
// selects no mode.
TEST_F(Movement, SpeedIndicesSelectModesAndAHaltedUnitKeepsStanding) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    const struct {
        int index;
        // The order of the rows matters: index 5 is expected as Slow only because index 2 set that
        // mode just before it.
        SpeedMode mode;
    } table[] = {{0, SpeedMode::Normal}, {1, SpeedMode::Fast}, {2, SpeedMode::Slow}, {5, SpeedMode::Slow}};
    for (const auto& t : table) {  // 5 is stored and keeps the mode
        p.unit->SetSpeedIndex(t.index);
        EXPECT_EQ(p.unitBody->GetSpeedIndex(), static_cast<SpeedIndex>(t.index));
        EXPECT_EQ(p.unitBody->GetSpeedMode(), t.mode) << "index " << t.index;
    }
    p.unit->MoveTo(UnitRig::NoPoint(), GridSquare(110, 110), 666, 666);
    EXPECT_EQ(p.unitBody->GetSpeedMode(), SpeedMode::Slow) << "666 keeps the speed";

    p.unit->StopMoving(false);
    ASSERT_TRUE(p.unitBody->IsHalted());
    // A speed order during a halt changes the mode but leaves the agent at 0; otherwise picking a
    // speed would set a stopped unit going.
    p.unit->SetSpeedIndex(SpeedIndex::Fast);
    EXPECT_EQ(p.unitBody->GetSpeedMode(), SpeedMode::Fast);
    EXPECT_FLOAT_EQ(p.agent->maxSpeed, 0.0f) << "the halted unit does not start moving";
    p.unit->ClearBodyHalt();
    // Clearing the halt does not touch the agent by itself in this test; the stepped frame is what
    // gives it the new speed.
    rig.engine.Step();
    EXPECT_GT(p.agent->maxSpeed, 0.0f) << "the new speed applies once the halt is cleared";
}

// Unlike StopMoving above, Halt leaves the body's halt flag down. The unit stands because its
// marker now lies under it, so a later order can move it without clearing anything first.
TEST_F(Movement, HaltPutsTheMarkerOnTheUnitAndShowsItsMarker) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    p.unit->MoveTo(UnitRig::NoPoint(), GridSquare(110, 110), 666, 666);
    p.unit->Halt();
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Stopped);
    EXPECT_FALSE(p.unitBody->IsHalted());
    ExpectNear(p.marker->transform().position(), {1, 0, 1}, "marker on the unit");
    EXPECT_EQ(p.radio->Count("marker"), 1);
}

// Terrain events are raised by a change of tag and not by the tag itself, so the second tick of
// each pair must add nothing.
TEST_F(Movement, TheTerrainTagStartsAsNoneSoTheFirstTickCountsAsAChange) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    auto& trigger = p.object->AddComponent<UnitEventTrigger>();
    p.unit->eventTrigger = &trigger;
    int empty = 0, forest = 0;
    trigger.terrainEvents.resize(2);
    trigger.terrainEvents[0].name = "";
    trigger.terrainEvents[0].evt.AddListener([&empty] { ++empty; });
    trigger.terrainEvents[1].name = "Forest";
    trigger.terrainEvents[1].evt.AddListener([&forest] { ++forest; });
    p.unitBody->Tick();
    p.unitBody->Tick();
    EXPECT_EQ(empty, 1) << "no node yet: the empty name, once";
    // The node carries tag 1, which raises the Forest event, and a penalty of 2, which is read
    // back as the terrain factor.
    p.unitBody->currentNode = engine::nav::PathNode{{0, 0}, 1, 2};
    p.unitBody->Tick();
    p.unitBody->Tick();
    EXPECT_EQ(forest, 1);
    EXPECT_FLOAT_EQ(p.unitBody->GetTerrainFactor(), 2.0f);
}

// The body and the marker do not follow the unit's own transform, so SetPosition has to move both.
// A marker left at the old place would still be the target of the movement.
TEST_F(Movement, SetPositionMovesTheDetachedBodyAndMarker) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    p.unit->SetPosition(2, 0, 3);
    ExpectNear(p.body->transform().position(), {2, 0, 3}, "body");
    ExpectNear(p.marker->transform().position(), {2, 0, 3}, "marker");
}

// A scripted send bypasses the order: the unit moves at the given mode, but its ordered
// destination stays and nothing is said on the radio. The impossible destination (9, 9, 9) makes
// any write to it visible. A landed helicopter on the unit does not hold the send back.
TEST_F(Movement, SendUnitToMovesTheMarkerOnlyAndLeavesTheOrderedDestination) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    auto& heli = p.object->AddComponent<HeliUnit>();
    heli.stats = std::make_shared<HeliUnitStats>();
    heli.stats->flightState = FlightState::Landed;
    p.unit->helicopter = &heli;
    p.unit->destination = {9, 9, 9};
    UnitLeash::SendUnitTo(p.unit, SpeedMode::Fast, 2.0f, 0.0f, 2.5f);
    ExpectNear(p.marker->transform().position(), {2, 0, 2.5f}, "marker");
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Moving);
    EXPECT_EQ(p.unit->GetBodySpeedMode(), SpeedMode::Fast);
    ExpectNear(p.unit->destination, {9, 9, 9}, "destination untouched");
    EXPECT_TRUE(p.radio->reports.empty()) << "no report";

    UnitParts bare = rig.MakeUnit("Bare", {1, 0, 1});
    // Without a marker there is nowhere to send the unit, so the call has to log an error and
    // leave the moving state alone.
    bare.unit->destinationMarker = nullptr;
    engine::LogCapture log;
    UnitLeash::SendUnitTo(bare.unit, SpeedMode::Normal, 2.0f, 0.0f, 2.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"SendUnitTo"}));
    EXPECT_EQ(bare.unit->GetMoving(), MoveState::Stopped);
    // There is nothing to compare for a null unit; the call only has to return.
    UnitLeash::SendUnitTo(nullptr, SpeedMode::Normal, 0, 0, 0);
}

// A watching leash on the unit that does not pull at start, anchored at `at`.
UnitLeash& WatchingLeash(UnitController& unit, Vector3 at) {
    engine::GameObject& anchor = engine::GameObject::Create("Anchor");
    anchor.transform().SetPosition(at);
    engine::GameObject& go = engine::GameObject::Create("Leash");
    // The object stays inactive until the fields are filled in, so the leash first runs with its
    // unit, its anchor and runAtStart already as wanted.
    go.SetActive(false);
    auto& leash = go.AddComponent<UnitLeash>();
    leash.unit = &unit;
    leash.runAtStart = false;
    leash.watch = true;
    leash.anchor = &anchor.transform();
    go.SetActive(true);
    return leash;
}

// The reach of 600 map units is compared with a world distance, so the scale has to be applied.
// The unit starts 0.05 from the anchor, which is 500 map units; after the move it is 0.15 away,
// which is 1500.
TEST_F(Movement, TheLeashSendsAStrayUnitBackMeasuringInMapUnits) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    UnitLeash& leash = WatchingLeash(*p.unit, {1.05f, 0, 1});
    rig.engine.Step();
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Stopped) << "0.05 is within 600 map units (0.06)";
    p.unit->SetPosition(1.2f, 0, 1);
    // The step above used up the first check and started the interval, so the timer is cleared to
    // have the next frame check again.
    leash.checkTimer = 0.0f;
    rig.engine.Step();
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Moving);
    ExpectNear(p.marker->transform().position(), {1.05f, 0, 1}, "sent back to the anchor");
}

// The first check finds the unit at its anchor and starts the timer at 60. Sixty frames bring it
// down to 0 without a check, and the frame after that finds it run out. The interval therefore
// spans 61 frames here, not 60.
TEST_F(Movement, TheLeashChecksOnItsFirstWatchedFrameThenEveryInterval) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    UnitLeash& leash = WatchingLeash(*p.unit, {1, 0, 1});
    ASSERT_EQ(leash.checkInterval, 60.0f);  // game seconds: 60 frames in the rig
    rig.engine.Step();  // the first check, within reach
    p.unit->SetPosition(1.5f, 0, 1);
    rig.engine.Step(60);
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Stopped) << "the timer runs down to 0 first";
    rig.engine.Step();
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Moving) << "the next check";
    ExpectNear(p.marker->transform().position(), {1, 0, 1}, "sent to the anchor");
}

// All three positions have to change together, and the agent must lose its path. If the body or
// the marker stayed behind, the following frames would pull the unit away again, which the three
// steps below would show.
TEST_F(Movement, TeleportPutsTheUnitBodyAndMarkerThereAndSetsNoBodyFlag) {
    UnitParts p = rig.MakeUnit("Alpha", {1, 0, 1});
    UnitLeash::Teleport(p.unit, true, 2.0f, 0.0f, 3.0f);
    ExpectNear(p.unit->Position(), {2, 0, 3}, "unit");
    ExpectNear(p.body->transform().position(), {2, 0, 3}, "body");
    ExpectNear(p.marker->transform().position(), {2, 0, 3}, "marker");
    EXPECT_FALSE(p.unitBody->halted);
    EXPECT_FALSE(p.unitBody->held);
    EXPECT_FALSE(p.unitBody->landed);
    EXPECT_FALSE(p.agent->hasPath());
    rig.engine.Step(3);
    ExpectNear(p.unit->Position(), {2, 0, 3}, "the body does not walk back");
    UnitLeash::Teleport(nullptr, true, 0, 0, 0);
}

// A unit ordered to a map point walks there on the pathfinding grid, stops within the arrival
// distance and reports its arrival once, at normal and at fast game speed.
class ScriptedMove : public ::testing::TestWithParam<bool> {};

// The whole path is run, with real pathfinding and frames, at both game speeds. The second order
// starts from the first arrival and proves that a new order arms the report again.
TEST_P(ScriptedMove, ArrivesStopsAndReportsOncePerArrival) {
    const bool fast = GetParam();
    UnitRig rig(60);
    RegisterGameTypes();
    engine::GameObject& panel = engine::GameObject::Create("Radio panel");
    panel.AddComponent<RadioPanel>().radioOpen = true;
    // The speed is switched before the order and the time measurement, so the whole walk runs at
    // one speed.
    if (fast) MissionClock::SetFastSpeed();
    ASSERT_EQ(MissionClock::GetSpeed(), fast ? 300 : 60);
    // A truck: at 300 its last step (up to 0.0045 world units a frame) is longer than the
    // arrival distance.
    UnitParts p = rig.MakeUnit("Truck", {2.5f, 0, 0.6f}, UnitRig::MakeView(4.0f, 9.0f, 14.0f));
    rig.engine.Step();
    p.unit->MoveTo({3, 1}, GridSquare(100, 100), 0, 666);  // Farm 1 at (3.0, 0.6)
    const double start = engine::Time::timeAsDouble();
    // The frame limit ends the loop if the unit never arrives, and the assertion after it then
    // fails instead of the test hanging.
    for (int i = 0; i < 60 * 120 && p.radio->Count("arrived") == 0; ++i) rig.engine.Step();
    ASSERT_EQ(p.radio->Count("arrived"), 1);
    const double took = engine::Time::timeAsDouble() - start;
    // 0.5 world units at 9 m/s x 1e-4 x game speed.
    EXPECT_NEAR(took, 0.5 / (9e-4 * MissionClock::GetSpeed()), 0.2);
    EXPECT_LE(Vector3::Distance(p.unit->transform().position(), Vector3{3.0f, 0, 0.6f}), 0.003f);
    EXPECT_EQ(p.unit->GetMoving(), MoveState::Stopped);
    // The body goes on ticking on its marker for five seconds, which would repeat the report if
    // arrival did not depend on the unit still moving.
    rig.engine.StepSeconds(5.0f);
    EXPECT_EQ(p.radio->Count("arrived"), 1) << "standing still: no second report";

    p.unit->MoveTo({2, 1}, GridSquare(100, 100), 666, 666);  // Bridge 1 at (1.3, 2.5)
    // The count is 1 from the first leg, so the loop waits for it to change. The limit is larger
    // because this leg is about 2.5 world units long, five times the first.
    for (int i = 0; i < 60 * 300 && p.radio->Count("arrived") == 1; ++i) rig.engine.Step();
    EXPECT_EQ(p.radio->Count("arrived"), 2);
    EXPECT_LE(Vector3::Distance(p.unit->transform().position(), Vector3{1.3f, 0, 2.5f}), 0.003f);
}

// The name function labels the two runs Normal and Fast in the test output instead of by index.
INSTANTIATE_TEST_SUITE_P(GameSpeeds, ScriptedMove, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Normal"; });

}  // namespace
}  // namespace game
