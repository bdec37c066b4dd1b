// The air-strike module: which calls are accepted, the approach and its restart, the passes and
// their events, the delay in the acceptance report, and a caller inside its own strike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "mission/unit_event_trigger.h"
#include "platform/core/random.h"
#include "tests/units/combat_rig.h"
#include "units/air_strike_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::Vector3;
using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// A side-0 forward air controller at (1, 0, 1): delay 5 s, 3 passes 1 s apart, radius 500 map
// units (0.05 world units), no cooldown. The rig plays one game second per frame.
struct Controller {
    CombatRig rig;
    std::shared_ptr<AirStrikeUnitStats> values = std::make_shared<AirStrikeUnitStats>();
    UnitParts parts;
    AirStrikeUnit* strike = nullptr;

    // tune runs before the unit is made, so a test's changes are already in the stats when the
    // module is created. The view shares the same stats object.
    explicit Controller(const std::function<void(AirStrikeUnitStats&)>& tune = {}) {
        rig.grid->AddDefaultArea();
        values->delay = 5;
        values->rounds = 3;
        values->roundInterval = 1;
        values->radius = 500;
        values->warningRadius = 1000;
        if (tune) tune(*values);
        auto view = Fighter(0);
        view->airStrikeStats = values;
        std::tie(parts, strike) = rig.UnitWith<AirStrikeUnit>("FAC", {1, 0, 1}, view, [](AirStrikeUnit&) {});
        rig.driver->units.clear();  // the test ticks the module itself
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            rig.engine.Step();
            strike->Tick();
        }
    }
    const std::vector<std::string>& Reports() const { return parts.radio->reports; }
};

// Each row gets a fresh controller, because an accepted call leaves the module approaching. tune
// changes the stats before the unit exists; setup then puts the finished module into a given
// state.
TEST(AirStrikeCall, Acceptance) {
    struct Case {
        const char* name;
        std::function<void(AirStrikeUnitStats&)> tune;
        std::function<void(AirStrikeUnit&)> setup;
        Vector3 aim;
        bool accepted;
    };
    // With a cooldown of 0, a controller not ready at start is accepted anyway, as there is
    // nothing to wait out; with 10 s it is refused. hasStruck blocks a call when combined with
    // singleUse, not by itself.
    const Case cases[] = {
        {"ready at start, no cooldown", {}, {}, {2, 0, 2}, true},
        {"not ready at start, no cooldown", [](AirStrikeUnitStats& s) { s.readyAtStart = false; }, {}, {2, 0, 2}, true},
        {"not ready at start, cooldown", [](AirStrikeUnitStats& s) { s.readyAtStart = false, s.cooldown = 10; }, {}, {2, 0, 2}, false},
        {"ready at start, cooldown", [](AirStrikeUnitStats& s) { s.cooldown = 10; }, {}, {2, 0, 2}, true},
        {"not available", [](AirStrikeUnitStats& s) { s.availableAtStart = false; }, {}, {2, 0, 2}, false},
        {"single use spent", [](AirStrikeUnitStats& s) { s.singleUse = true; }, [](AirStrikeUnit& a) { a.hasStruck = true; }, {2, 0, 2}, false},
        {"struck before, not single use", {}, [](AirStrikeUnit& a) { a.hasStruck = true; }, {2, 0, 2}, true},
        {"striking", {}, [](AirStrikeUnit& a) { a.striking = true; }, {2, 0, 2}, false},
        {"off the map", {}, {}, {2, 0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller f(c.tune);
        if (c.setup) c.setup(*f.strike);
        int accepted = 0;
        f.strike->onCallAccepted.AddListener([&] { ++accepted; });
        f.strike->FireAt(c.aim.x, c.aim.y, c.aim.z);
        ASSERT_EQ(f.Reports().size(), 1u);
        EXPECT_EQ(f.Reports()[0], c.accepted ? "strike underway" : "strike unavailable");
        EXPECT_EQ(f.strike->approaching, c.accepted);
        EXPECT_EQ(accepted, c.accepted ? 1 : 0);
    }
}

// By 11 s both strike flags are down, so the cooldown alone explains the refusal. That refused
// call must not restart the cooldown: one tick later, at 12 of 12 s, the next call is accepted.
TEST(AirStrikeCall, TheCooldownRunsFromTheAcceptedCallThroughTheStrike) {
    Controller f([](AirStrikeUnitStats& s) { s.cooldown = 12; });
    f.strike->FireAt(2, 0, 2);
    ASSERT_TRUE(f.strike->approaching);
    f.Ticks(11);  // the approach and the three passes are over after 10
    ASSERT_FALSE(f.strike->approaching || f.strike->striking);
    f.strike->FireAt(2, 0, 2);
    EXPECT_EQ(f.Reports().back(), "strike unavailable") << "11 of 12 s";
    f.Ticks(1);
    f.strike->FireAt(2, 0, 2);
    EXPECT_EQ(f.Reports().back(), "strike underway");
}

// With a delay of 5 the strike begins on the sixth tick after a call. The first call alone would
// bring it on tick 6; the second, made after tick 3, moves it to tick 9.
TEST(AirStrike, ASecondCallInTheApproachRestartsTheDelay) {
    Controller f;
    int begins = 0;
    f.strike->onStrikeBegins.AddListener([&] { ++begins; });
    f.strike->FireAt(2, 0, 2);
    f.Ticks(3);
    f.strike->FireAt(3, 0, 3);
    EXPECT_EQ(f.strike->delayTimer, 0.0f);
    f.Ticks(5);
    EXPECT_EQ(begins, 0) << "the delay counts again from the second call";
    f.Ticks(1);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(f.strike->aimPoint, (Vector3{3, 0, 3}));
    f.strike->FireAt(2, 0, 2);
    EXPECT_EQ(f.Reports().back(), "strike unavailable") << "a call during the passes";
    f.Ticks(20);
    EXPECT_EQ(begins, 1) << "one strike";
    EXPECT_EQ(f.parts.radio->Count("strike complete"), 1);
}

// The two events are not exclusive. A pass that finds a friend raises the friendly event, and one
// that finds an enemy as well raises the mixed event too, hence 3 and 3 in the last row. Enemies
// alone raise neither.
TEST(AirStrike, PassesAndTheirEvents) {
    struct Case {
        const char* name;
        std::vector<int> sides;  // units at the aim point
        int friendlyPasses, mixedPasses;
    };
    const Case cases[] = {
        {"only enemies", {1, 1}, 0, 0},
        {"only friends", {0}, 3, 0},
        {"friends and enemies", {0, 1}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller f;
        const Vector3 aim{2, 0, 2};
        std::vector<UnitParts> units;
        for (size_t i = 0; i < c.sides.size(); ++i) {
            units.push_back(f.rig.Unit("U" + std::to_string(i), aim + Vector3{0.01f * i, 0, 0}, Fighter(c.sides[i])));
        }
        f.rig.driver->units.clear();
        // In world units the strike radius is 0.05 and the warning radius 0.1. At 0.08 this unit
        // is warned but not hit; the one at 0.12 is neither.
        UnitParts far = f.rig.Unit("Far", aim + Vector3{0.08f, 0, 0}, Fighter(1));  // outside the radius
        UnitParts distant = f.rig.Unit("Distant", aim + Vector3{0.12f, 0, 0}, Fighter(1));  // not warned
        f.rig.driver->units.clear();
        int warned = 0;
        // Both units share one counter, so a total of 1 after three passes also shows that the
        // warning is not repeated with each pass.
        for (UnitParts* u : {&far, &distant}) {
            u->unit->eventTrigger = &u->object->AddComponent<UnitEventTrigger>();
            u->unit->eventTrigger->onAirStrikeWarning.AddListener([&] { ++warned; });
        }
        int friendly = 0, mixed = 0;
        f.strike->onFriendlyHit.AddListener([&] { ++friendly; });
        f.strike->onMixedHit.AddListener([&] { ++mixed; });
        f.strike->FireAt(aim.x, aim.y, aim.z);
        engine::ScriptedRandom rolls(std::vector<float>(200, 1.0f));
        f.Ticks(30);
        EXPECT_EQ(friendly, c.friendlyPasses);
        EXPECT_EQ(mixed, c.mixedPasses);
        EXPECT_EQ(f.strike->roundsFired, 3);
        EXPECT_FALSE(f.strike->striking);
        EXPECT_TRUE(far.unit->GetObservedUnits().empty());
        EXPECT_EQ(warned, 1) << "the units within the warning radius are warned";
        // Three passes by the same controller leave one entry, not three, and a friend records it
        // just as an enemy does.
        EXPECT_EQ(units[0].unit->GetObservedUnits().size(), 1u);
        EXPECT_EQ(f.parts.radio->Count("strike on target"), 1);
    }
}

// The aim is the caller's own position. The hit must count as friendly, yet no reaction to an
// attacker may follow: no observed unit, no report of being under fire, no halt.
TEST(AirStrike, ACallerInsideItsOwnStrikeIsHitButIsNotItsOwnAttacker) {
    Controller f;
    f.parts.unit->GetStats()->unitStats->accuracy = 0;  // the rolls miss: one draw each
    int friendly = 0;
    f.strike->onFriendlyHit.AddListener([&] { ++friendly; });
    f.strike->FireAt(1, 0, 1);
    // Six ticks bring the strike to its beginning with no pass made yet. The first pass falls on
    // the seventh tick, after the scripted rolls are in place, so the count covers that pass
    // alone.
    f.Ticks(6);
    ASSERT_TRUE(f.strike->striking);
    engine::ScriptedRandom rolls(std::vector<float>(10, 1.0f));
    f.parts.unit->SetMoving(MoveState::Moving);
    f.Ticks(1);
    EXPECT_EQ(rolls.remaining(), 9u) << "one hit roll on itself";
    EXPECT_EQ(friendly, 1) << "and it counts as a friendly hit";
    EXPECT_TRUE(f.parts.unit->GetObservedUnits().empty());
    EXPECT_EQ(f.parts.radio->Count("under fire FAC"), 0);
    EXPECT_EQ(f.parts.unit->GetMoving(), MoveState::Moving);
}

}  // namespace
}  // namespace game
