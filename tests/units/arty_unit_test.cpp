// The artillery module: the order check and its refusal order, a fire mission's timeline and
// ammunition, one round's hits and friendly-fire event, the reload reset, the scripted barrage,
// and a battery inside its own round.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

#include "platform/core/random.h"
#include "tests/units/combat_rig.h"
#include "units/arty_unit.h"
#include "units/heli_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::Vector3;
using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// A side-1 battery of 3 members at (0, 0, 1), west of the map (the map spans 0.1 to 3.9): range
// 20000 map units (2.0 world units at the rig's scale), blast 500 (0.05), 4 rounds 10 s apart,
// reload 20 s, 0.5 ammunition a mission. The rig plays one game second per frame.
struct Battery {
    CombatRig rig;
    std::shared_ptr<ArtyUnitStats> values = std::make_shared<ArtyUnitStats>();
    UnitParts parts;
    ArtyUnit* arty = nullptr;

    // As tune runs before the unit is made, a test can set values such as zero rounds that must be
    // in place from the start. The driver keeps the battery, so stepping the engine runs it.
    explicit Battery(const std::function<void(ArtyUnitStats&)>& tune = {}) {
        rig.grid->AddDefaultArea();
        values->maxRange = 20000;
        values->blastRadius = 500;
        values->rounds = 4;
        values->roundInterval = 10;
        values->reloadTime = 20;
        values->ammunitionPerMission = 0.5f;
        if (tune) tune(*values);
        auto view = Fighter(1, 3);
        view->artyStats = values;
        std::tie(parts, arty) = rig.UnitWith<ArtyUnit>("Battery", {0, 0, 1}, view, [](ArtyUnit&) {});
    }
    float Scale() const { return MapGrid::GetMapScale(); }
    const std::vector<std::string>& Reports() const { return parts.radio->reports; }
};

// The rows with two faults fix the order of the refusals: reloading is reported before range, and
// missing ammunition before a point off the map. Both range limits are inclusive, and nextafter
// moves the point by a single float step to land just past them.
TEST(ArtyOrder, ChecksInOrder) {
    struct Case {
        const char* name;
        std::function<void(Battery&)> setup;
        // The target point as a function of the maximum range m and twice the blast b (world).
        std::function<Vector3(float m, float b)> point;
        const char* report;
    };
    const auto reloading = [](Battery& b) { b.arty->SetReloadTimer(19.5f); };
    const auto empty = [](Battery& b) { b.parts.unit->ammunition = 0; };
    const Case cases[] = {
        {"at exactly the maximum range", {}, [](float m, float) { return Vector3{m, 0, 1}; }, "accepted"},
        {"beyond the maximum range", {}, [](float m, float) { return Vector3{std::nextafter(m, 9.0f), 0, 1}; }, "out of range"},
        {"at exactly twice the blast", {}, [](float, float b) { return Vector3{b, 0, 1}; }, "accepted"},
        {"inside twice the blast", {}, [](float, float b) { return Vector3{std::nextafter(b, 0.0f), 0, 1}; }, "out of range"},
        {"reloading before out of range", reloading, [](float m, float) { return Vector3{m + 1, 0, 1}; }, "reloading"},
        {"reload complete exactly", [](Battery& b) { b.arty->SetReloadTimer(20); }, [](float m, float) { return Vector3{m, 0, 1}; }, "accepted"},
        {"no ammunition before off the map", empty, [](float, float) { return Vector3{1, 0, -0.5f}; }, "no ammunition"},
        {"off the map", {}, [](float, float) { return Vector3{1, 0, -0.5f}; }, "out of range"},
        {"carried", [](Battery& b) {
             b.parts.unit->transportable = &b.parts.object->AddComponent<Transportable>();
             b.parts.unit->transportable->carried = true;
         },
         [](float m, float) { return Vector3{m, 0, 1}; }, "unable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battery b;
        if (c.setup) c.setup(b);
        int noAmmo = 0;
        int accepted = 0;
        b.arty->onNoAmmunition.AddListener([&] { ++noAmmo; });
        b.arty->onOrderAccepted.AddListener([&] { ++accepted; });
        // The limits are scaled to world units, giving 2.0 and 0.1. The battery stands at x = 0
        // and the range rows keep its z, so the point's x is the distance itself.
        const Vector3 p = c.point(b.values->maxRange * b.Scale(), 2 * b.values->blastRadius * b.Scale());
        b.parts.radio->reports.clear();
        b.arty->CheckOrder(p.x, p.y, p.z);
        ASSERT_EQ(b.Reports().size(), 1u);
        EXPECT_EQ(b.Reports()[0], c.report);
        const bool ok = std::string(c.report) == "accepted";
        EXPECT_EQ(b.arty->IsFiring(), ok);
        EXPECT_EQ(accepted, ok ? 1 : 0);
        EXPECT_EQ(noAmmo, std::string(c.report) == "no ammunition" ? 1 : 0);
        // An accepted order sets the counter to 1 before any round is fired, so it runs one ahead
        // of the rounds. A refused order leaves the value it held before, 666.
        EXPECT_EQ(b.arty->GetRoundsFired(), ok ? 1 : 666) << "a refusal changes nothing";
    }
}

TEST(ArtyMission, TimelineAmmunitionAndReload) {
    Battery b;
    b.parts.unit->logDetails = true;
    int completed = 0;
    int ready = 0;
    b.arty->onMissionComplete.AddListener([&] { ++completed; });
    b.arty->onReloaded.AddListener([&] { ++ready; });
    b.arty->CheckOrder(1.5f, 0, 1);
    ASSERT_TRUE(b.arty->IsFiring());
    std::vector<int> roundFrames;
    int completedAt = -1;
    // Sixty frames hold the whole cycle: the last round comes on frame 31, and the 20 s reload has
    // to end within the rest.
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = b.arty->GetRoundsFired();
        b.rig.engine.Step();
        // A changed counter is taken for a round just while the battery is still firing, so a
        // change made in the frame that ends the mission is not recorded.
        if (b.arty->GetRoundsFired() != before && b.arty->IsFiring()) roundFrames.push_back(frame);
        if (completed == 1 && completedAt < 0) completedAt = frame;
    }
    EXPECT_EQ(roundFrames, (std::vector<int>{1, 11, 21, 31})) << "4 rounds in 3 intervals, the first at once";
    EXPECT_EQ(b.rig.log.Count(engine::LogLevel::Info, {"Battery", "round"}), 4);
    EXPECT_EQ(completed, 1);
    // The exact comparison works because 1.0, 0.5 and a quarter share of 0.125 are all exact in
    // binary.
    EXPECT_EQ(b.parts.unit->GetAmmo(), 0.5f) << "exactly the mission's ammunition";
    EXPECT_EQ(ready, 1) << "ready once, reload time after the mission";
    EXPECT_EQ(b.parts.radio->Count("mission complete"), 1);
    EXPECT_EQ(b.parts.radio->Count("battery ready"), 1);
    EXPECT_GT(completedAt, 31);
}

// The order is accepted even with no rounds to fire. The first frame then ends the mission, which
// is still reported as complete, and the ammunition stays full.
TEST(ArtyMission, RoundsZeroEndsAtOnce) {
    Battery b([](ArtyUnitStats& s) { s.rounds = 0; });
    b.arty->CheckOrder(1.5f, 0, 1);
    b.rig.engine.Step();
    EXPECT_FALSE(b.arty->IsFiring());
    EXPECT_EQ(b.parts.unit->GetAmmo(), 1.0f) << "no round, no division by zero";
    EXPECT_EQ(b.parts.radio->Count("mission complete"), 1);
}

// The blast reaches 0.05 world units, so the units 0.02 away are inside it and the one at 0.06 is
// outside. The two helicopters are equally near and differ just in flight state, which decides
// that the airborne one is skipped.
TEST(ArtyRound, HitsEveryUnitOncePerMemberAndSkipsAirborneHelicopters) {
    Battery b;
    b.parts.unit->GetStats()->unitStats->accuracy = 0;  // every hit roll misses: one draw per roll
    const Vector3 p{1.5f, 0, 1.5f};
    UnitParts enemy = b.rig.Unit("Enemy", p, Fighter(0));
    UnitParts friendA = b.rig.Unit("FriendA", p + Vector3{0.02f, 0, 0}, Fighter(1));
    UnitParts friendB = b.rig.Unit("FriendB", p + Vector3{0, 0, 0.02f}, Fighter(0));
    UnitParts nearOnly = b.rig.Unit("NearOnly", p + Vector3{0.06f, 0, 0}, Fighter(0));
    // The unit stays unspawned until its module, stats and collider are in place. The collider is
    // tiny beside the blast, so the helicopter's position decides whether it is within reach.
    const auto heli = [&](const char* name, Vector3 at, FlightState state) {
        UnitParts h = b.rig.MakeUnit(name, at, Fighter(1), false);
        auto& module = h.object->AddComponent<HeliUnit>();
        module.stats = std::make_shared<HeliUnitStats>();
        module.stats->flightState = state;
        h.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        h.unit->Spawn();
        return h;
    };
    UnitParts airborne = heli("Airborne", p + Vector3{-0.02f, 0, 0}, FlightState::Airborne);
    UnitParts landed = heli("Landed", p + Vector3{0, 0, -0.02f}, FlightState::Landed);
    int friendlyFire = 0;
    b.arty->onFriendlyFire.AddListener([&] { ++friendlyFire; });
    b.arty->CheckOrder(p.x, p.y, p.z);
    engine::ScriptedRandom rolls(std::vector<float>(40, 1.0f));
    // With the driver emptied, the single Tick below fires exactly one round. The script was
    // installed after the order, so it counts that round's rolls alone: 4 units times the
    // battery's 3 members use 12 of 40 and leave 28.
    b.rig.driver->units.clear();  // only the battery runs
    b.arty->Tick();
    EXPECT_EQ(rolls.remaining(), 40u - 4 * 3) << "4 units in the blast, 3 members each";
    for (const UnitParts* u : {&enemy, &friendA, &friendB, &landed}) {
        EXPECT_EQ(u->unit->GetObservedUnits().size(), 1u) << u->object->name();
    }
    EXPECT_TRUE(airborne.unit->GetObservedUnits().empty());
    EXPECT_TRUE(nearOnly.unit->GetObservedUnits().empty());
    // The event goes by side 0, not by the battery's own side, which is 1. Enemy and FriendB are
    // the side-0 units here; FriendA and the landed helicopter do not count towards it. However
    // many are hit, a round raises it once.
    EXPECT_EQ(friendlyFire, 1) << "two side-0 units hit, one event";
}

// The unit in the blast is on side 1 and the side-0 unit stands 0.06 away, outside the 0.05 reach,
// so the round must not raise the event.
TEST(ArtyRound, NoFriendlyFireWhenOnlyNearFriends) {
    Battery b;
    const Vector3 p{1.5f, 0, 1.5f};
    b.rig.Unit("Enemy", p, Fighter(1));
    b.rig.Unit("NearOnly", p + Vector3{0.06f, 0, 0}, Fighter(0));
    int friendlyFire = 0;
    b.arty->onFriendlyFire.AddListener([&] { ++friendlyFire; });
    b.arty->CheckOrder(p.x, p.y, p.z);
    b.arty->Tick();
    EXPECT_EQ(friendlyFire, 0);
}

TEST(ArtyRound, ABatteryInItsOwnRoundIsHitButIsNotItsOwnAttacker) {
    // A blast of 0 makes the minimum range 0 as well, so an order at the battery's own position
    // passes the range check. With the usual 500 it would be refused as too close.
    Battery b([](ArtyUnitStats& s) { s.blastRadius = 0; });
    // The default position at x = 0 lies off the map, where an order aimed at the battery itself
    // would be refused.
    b.parts.unit->SetPosition(1, 0, 1);
    b.parts.unit->GetStats()->unitStats->accuracy = 0;  // the rolls miss: one draw each
    b.parts.unit->SetMoving(MoveState::Moving);
    b.arty->CheckOrder(1, 0, 1);
    ASSERT_TRUE(b.arty->IsFiring());
    b.parts.radio->reports.clear();
    engine::ScriptedRandom rolls(std::vector<float>(10, 1.0f));
    b.arty->Tick();
    EXPECT_EQ(rolls.remaining(), 10u - 3) << "hit rolled once per member";
    EXPECT_TRUE(b.parts.unit->GetObservedUnits().empty());
    EXPECT_TRUE(b.parts.unit->GetContacts().empty());
    EXPECT_EQ(b.parts.radio->Count("under fire Battery"), 0);
    EXPECT_EQ(b.parts.unit->GetMoving(), MoveState::Moving) << "not halted by its own round";
}

// The order sets the counter to 1 and the first round raises it to 2. The reset ends the mission
// without completing it, so the counter stays and no report goes out.
TEST(ArtyUnit, ResetReloadLeavesTheRoundsCounter) {
    Battery b;
    b.arty->CheckOrder(1.5f, 0, 1);
    b.arty->Tick();
    ASSERT_EQ(b.arty->GetRoundsFired(), 2);
    b.parts.radio->reports.clear();
    b.arty->ResetReload();
    EXPECT_FALSE(b.arty->IsFiring());
    // A timer of 10 is below the 20 s reload time, so by the rule of the order check the battery
    // still counts as reloading.
    EXPECT_EQ(b.arty->GetReloadTimer(), 10.0f);
    EXPECT_EQ(b.arty->GetRoundsFired(), 2);
    EXPECT_TRUE(b.Reports().empty()) << "no completion report";
}

// Try needs the barrage to be armed, while Fire works without arming but does nothing on an
// inactive object. The origin is about 1.26 from the battery, between the limits of 0.1 and 2.0,
// so the order itself is accepted.
TEST(ArtyRandomTarget, RadiusZeroFiresAtTheOrigin) {
    Battery b;
    engine::GameObject& place = engine::GameObject::Create("Place");
    place.transform().SetPosition({1.2f, 0, 1.4f});
    auto& barrage = engine::GameObject::Create("Barrage").AddComponent<ArtyRandomTarget>();
    barrage.artillery = b.arty;
    barrage.origin = &place;
    barrage.Try();
    EXPECT_FALSE(b.arty->IsFiring()) << "not armed";
    barrage.gameObject().SetActive(false);
    barrage.Fire();
    EXPECT_FALSE(b.arty->IsFiring()) << "inactive";
    barrage.gameObject().SetActive(true);
    barrage.Fire();
    ASSERT_TRUE(b.arty->IsFiring());
    EXPECT_EQ(b.arty->firePoint, (Vector3{1.2f, 0, 1.4f}));
}

}  // namespace
}  // namespace game
