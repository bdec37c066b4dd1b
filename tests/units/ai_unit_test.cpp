// The computer-controlled behaviour: one decision's steps as tables on a small fixture, the
// target filter, the reaction to being fired at, the decision interval, the target setters, the
// state restore, and the unit's turn on its nearest attacker.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "mission/mission_manager.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "tests/units/combat_rig.h"
#include "units/ai_set_controller.h"
#include "units/ai_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::Vector3;
using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// Each call makes a separate object, so a test can tune one slot without changing the others.
std::shared_ptr<AIBehaviorStats> Mode(int kind) {
    auto m = std::make_shared<AIBehaviorStats>();
    m->kind = kind;
    return m;
}

// Six modes, each in the slot of its kind.
std::shared_ptr<AIUnitStats> Settings() {
    auto s = std::make_shared<AIUnitStats>();
    s->mode0 = Mode(0);
    s->mode1 = Mode(1);
    s->mode2 = Mode(2);
    s->mode3 = Mode(3);
    s->mode4 = Mode(4);
    s->mode5 = Mode(5);
    return s;
}

// A computer-controlled side-1 unit "Self" at (1, 0, 1) and its side-0 target "Target", the
// target a contact of Self; the rig's ranges: weapon 0.2, mid range 0.25, sight 0.3.
struct AiFixture {
    CombatRig rig;
    UnitParts self;
    UnitParts target;
    AiUnit* ai = nullptr;
    std::shared_ptr<AIUnitStats> stats = Settings();

    // The settings are tuned before Self is built, because the module picks its start mode while
    // it is being set up; a startMode written later would come too late. Self stands at x = 1, so
    // targetX sets the distance: 1.1 is inside weapon range, 1.22 between weapon and mid range,
    // 1.26 just past mid range, and 1.5 out of sight.
    explicit AiFixture(float targetX = 1.1f, const std::function<void(AIUnitStats&)>& tune = {}) {
        if (tune) tune(*stats);
        target = rig.Unit("Target", {targetX, 0, 1}, Fighter(0));
        std::tie(self, ai) = rig.UnitWith<AiUnit>("Self", {1, 0, 1}, Fighter(1), [&](AiUnit& m) { m.stats = stats; });
        self.unit->AddContact(*target.unit, Confirmation::Confirmed);
        ai->SetTarget(target.unit);
    }
    AIBehaviorStats& Current() { return *ai->currentMode; }
    Vector3 MarkerOf(const UnitParts& p) const { return p.marker->transform().position(); }
};

// The tolerance absorbs float rounding in computed positions and is far smaller than the steps of
// 0.05 and more that the tests tell apart.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; }

// Sets up a number of confirmed and unconfirmed contacts, takes one decision and looks at which
// slot the mode came from. Target is in the contacts from the start, so each row has one confirmed
// enemy more than its column says: "more friends" is 2 against 1, "a tie" 1 against 1, and "more
// enemies" 1 against 2.
TEST(AiDecision, ContactBalance) {
    struct Case {
        const char* name;
        int confirmedFriends, unconfirmedFriends, confirmedEnemies;  // besides Target (confirmed enemy)
        bool keepMode;
        int wantedSlot;
    };
    // Stronger: slot 2; weaker: slot 4; the start mode is slot 0.
    const Case cases[] = {
        {"more friends", 2, 0, 0, false, 2},
        {"a tie chooses weaker", 1, 0, 0, false, 4},
        {"unconfirmed friends do not count", 1, 3, 0, false, 4},
        {"more enemies", 1, 0, 1, false, 4},
        {"keepMode holds the mode", 2, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outcomes differ from start slot 0, so a balance that was not applied cannot pass
        // for a result.
        AiFixture f(1.1f, [&](AIUnitStats& s) {
            s.modeByBalance = true;
            s.modeWhenStronger = 2;
            s.modeWhenWeaker = 4;
            s.mode0->keepMode = c.keepMode;
        });
        int n = 0;
        // The units stand about 2.8 from Self, outside all the rig's ranges, so they matter
        // through the contact list and not through their distance.
        const auto add = [&](int side, Confirmation confirmed) {
            UnitParts u = f.rig.Unit("U" + std::to_string(n++), {3, 0, 3}, Fighter(side));
            f.self.unit->AddContact(*u.unit, confirmed);
        };
        for (int i = 0; i < c.confirmedFriends; ++i) add(1, Confirmation::Confirmed);
        for (int i = 0; i < c.unconfirmedFriends; ++i) add(1, Confirmation::Unconfirmed);
        for (int i = 0; i < c.confirmedEnemies; ++i) add(0, Confirmation::Confirmed);
        f.ai->Decide();
        // Compares addresses: the mode must be the very object in that slot, not one with equal
        // values.
        EXPECT_EQ(f.ai->currentMode.get(), f.stats->Mode(c.wantedSlot));
        if (!c.keepMode) {
            // Self is on the friendly side but is not in its own count: two confirmed friends give
            // 2, not 3.
            EXPECT_EQ(f.ai->friendlyCount, c.confirmedFriends);
        }
    }
}

// Seen from Self at (1, 0, 1), A lies straight along x. B at z = 1.01 is about 2 degrees off that
// line (0.01 over 0.3) and B at z = 1.3 is 45 degrees off, so the rows fall on either side of the
// 10 degree limit. The last row repeats the aligned positions with keepMode, which skips the
// balance and the watch with it.
TEST(AiDecision, AlignmentWatchRunsInsideTheBalance) {
    struct Case {
        const char* name;
        bool keepMode;
        float bZ;  // B's position (1.3, 0, bZ); A at (1.3, 0, 1)
        int invoked;
    };
    const Case cases[] = {
        {"aligned", false, 1.01f, 1},
        {"wide apart", false, 1.3f, 0},
        {"keepMode skips the watch", true, 1.01f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiFixture f(1.1f, [&](AIUnitStats& s) {
            s.modeByBalance = true;
            s.watchAlignment = true;
            s.alignAngle = 10.0f;
            // Set on every slot, so the row holds whichever mode the unit is in, also after the
            // first decision has switched it.
            for (int k = 0; k < 6; ++k) s.Mode(k)->keepMode = c.keepMode;
        });
        UnitParts a = f.rig.Unit("A", {1.3f, 0, 1}, Fighter(0));
        UnitParts b = f.rig.Unit("B", {1.3f, 0, c.bZ}, Fighter(0));
        f.ai->alignUnitA = a.unit;
        f.ai->alignUnitB = b.unit;
        int calls = 0;
        f.ai->onAligned.AddListener([&] { ++calls; });
        // Two decisions tell a call made at each one from a call made once on becoming aligned: 2
        // is expected, not 1.
        f.ai->Decide();
        f.ai->Decide();
        EXPECT_EQ(calls, 2 * c.invoked) << "at every decision while aligned";
    }
}

// The target is 0.5 away, past the sight range of 0.3, so what allows the move is the contact
// entry or knowTargetPosition, not seeing the target. A move shows as Self's marker landing on the
// target's position. Being out of play rules the target out even while it is a contact.
TEST(AiDecision, MoveToAUsableTarget) {
    struct Case {
        const char* name;
        bool inContacts, knowPosition, targetOutOfPlay;
        bool moves;
    };
    const Case cases[] = {
        {"a contact", true, false, false, true},
        {"left the contacts", false, false, false, false},
        {"left the contacts, position known", false, true, false, true},
        {"a contact out of play", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiFixture f(1.5f, [&](AIUnitStats& s) {
            s.knowTargetPosition = c.knowPosition;
            s.mode0->moveToTarget = true;
            s.mode0->fireMode = 1;
        });
        // The fixture has already added Target as a contact, so the row without contacts has to
        // remove it again.
        if (!c.inContacts) f.self.unit->contacts.clear();
        f.target.unit->SetOutOfPlay(c.targetOutOfPlay);
        f.ai->Decide();
        EXPECT_EQ(Near(f.MarkerOf(f.self), f.target.unit->Position()), c.moves);
        // Checked in the rows without a move as well: an unusable target stops the movement, not
        // the rest of the decision.
        EXPECT_EQ(f.self.unit->GetModeValue(), 1) << "the mode's fire mode is pushed at every decision";
    }
}

// Each decision compares the distance to the target with the one stored by the last measurement,
// which starts at infinity. Inside weapon range a distance that has not grown sends the unit away;
// beyond mid range a distance that has grown brings it closer. No frame is played, so Self stays
// at x = 1 and the distance changes only when the test moves the target.
TEST(AiDecision, KeepDistanceFromInfinity) {
    // Target in weapon range: the first decision backs off (nothing is larger than infinity).
    {
        AiFixture f(1.1f, [](AIUnitStats& s) { s.mode0->keepDistance = true; });
        f.ai->Decide();
        // The gap is 0.1, and the marker goes half of that to the side away from the target: 1 -
        // 0.05 = 0.95.
        EXPECT_TRUE(Near(f.MarkerOf(f.self), {0.95f, 0, 1}));
        EXPECT_FLOAT_EQ(f.ai->lastTargetDistance, 0.1f);
        // The unit has not got away yet: a distance no larger than before backs off again.
        f.self.marker->transform().SetPosition({2, 0, 2});
        // The distance is 0.1 again, equal to the stored one. The marker was moved off first, so
        // its return to 0.95 proves a second order and not a leftover of the first.
        f.ai->Decide();
        EXPECT_TRUE(Near(f.MarkerOf(f.self), {0.95f, 0, 1}));
    }
    // Target beyond mid range: the first measurement never counts as larger; the next one,
    // farther, closes in half way.
    {
        AiFixture f(1.26f, [](AIUnitStats& s) { s.mode0->keepDistance = true; });
        const Vector3 before = f.MarkerOf(f.self);
        // 0.26 is past mid range, but it is compared with infinity, so the marker stays and the
        // distance is merely stored.
        f.ai->Decide();
        EXPECT_TRUE(Near(f.MarkerOf(f.self), before));
        EXPECT_NEAR(f.ai->lastTargetDistance, 0.26f, 1e-6f);
        f.ai->Decide();
        EXPECT_TRUE(Near(f.MarkerOf(f.self), before)) << "the same distance is not larger";
        f.target.unit->SetPosition(1.28f, 0, 1);
        // Now 0.28 is larger than the stored 0.26, so the marker goes to the middle of the gap: 1
        // + 0.28 / 2 = 1.14.
        f.ai->Decide();
        EXPECT_TRUE(Near(f.MarkerOf(f.self), {1.14f, 0, 1}));
    }
    // Between weapon and mid range: neither step measures.
    {
        // A distance of 0.22 lies between 0.2 and 0.25, so the stored value must still be the
        // infinity it started with.
        AiFixture f(1.22f, [](AIUnitStats& s) { s.mode0->keepDistance = true; });
        f.ai->Decide();
        EXPECT_TRUE(std::isinf(f.ai->lastTargetDistance));
    }
}

// Falling back in mode 4 needs both a target and an entry in observedUnits; the second and third
// rows each take one of them away. Where it happens, a second decision checks that the order is
// not given again while the stance lasts.
TEST(AiDecision, KindFourFallsBackOncePerStance) {
    struct Case {
        const char* name;
        bool hasTarget, observed;
        bool fallsBack;
    };
    const Case cases[] = {
        {"shot at with a target", true, true, true},
        {"no target", false, true, false},
        {"not shot at", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiFixture f(1.1f, [](AIUnitStats& s) { s.startMode = 4; });
        if (!c.hasTarget) f.ai->SetTarget(nullptr);
        if (c.observed) f.self.unit->observedUnits.emplace_back(f.target.unit);
        f.ai->Decide();
        EXPECT_EQ(f.self.unit->GetStance() == Stance::FallBack, c.fallsBack);
        // The rows that did not fall back have no first order to repeat.
        if (!c.fallsBack) continue;
        // Parks the marker at a place no order would choose, so that a repeated fall back would
        // show as a move.
        f.self.marker->transform().SetPosition({2, 0, 2});
        f.ai->Decide();
        EXPECT_TRUE(Near(f.MarkerOf(f.self), {2, 0, 2})) << "not again while the stance is 2";
    }
}

// A fire order needs a mode that opens fire, a target within weapon range and a unit that is not
// firing yet. At 1.1 the target is 0.1 away, inside the 0.2 range; at 1.22 it is 0.22 away and too
// far. A given order shows in both the stance and the fire target.
TEST(AiDecision, OpenFire) {
    struct Case {
        const char* name;
        float targetX;
        bool openFire, firingAlready;
        bool fires;
    };
    const Case cases[] = {
        {"in weapon range", 1.1f, true, false, true},
        {"beyond weapon range", 1.22f, true, false, false},
        {"mode does not open fire", 1.1f, false, false, false},
        {"already firing", 1.1f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiFixture f(c.targetX, [&](AIUnitStats& s) { s.mode0->openFire = c.openFire; });
        if (c.firingAlready) {
            // Firing keeps its firepower here, so a second order would be carried out.
            f.self.unit->GetStats()->unitStats->openFireFirepowerFactor = 1.0f;
            // An assertion, because the row means nothing unless this first order is really
            // carried out.
            ASSERT_TRUE(f.self.unit->OpenFire());
            f.self.marker->transform().SetPosition({2, 0, 2});
        }
        f.ai->Decide();
        // The stance is already OpenFire before the decision and cannot tell whether a second
        // order came, so the parked marker is looked at instead.
        if (c.firingAlready) {
            EXPECT_TRUE(Near(f.MarkerOf(f.self), {2, 0, 2})) << "its fire is not ordered again";
            continue;
        }
        EXPECT_EQ(f.self.unit->GetStance() == Stance::OpenFire, c.fires);
        EXPECT_EQ(f.self.unit->GetFireTarget() == f.target.unit, c.fires);
    }
}

// One decision in mode 5 gives two orders in turn: the fall back sets the stance and a
// destination, then the guard point overwrites the destination. The stance therefore comes from
// the first step and the marker from the second, and changing their order would leave the unit
// heading for the fall back point.
TEST(AiDecision, KindFiveHoldsTheNearestGuardPoint) {
    AiFixture f(1.1f, [](AIUnitStats& s) { s.startMode = 5; });
    engine::GameObject& far = engine::GameObject::Create("Far");
    far.transform().SetPosition({3, 0, 3});
    engine::GameObject& nearA = engine::GameObject::Create("NearA");
    nearA.transform().SetPosition({1.25f, 0, 1});
    engine::GameObject& nearB = engine::GameObject::Create("NearB");
    nearB.transform().SetPosition({0.75f, 0, 1});  // as near as NearA: the earlier entry wins
    // Far comes first, so taking the first entry would fail. NearA and NearB are both exactly 0.25
    // away, since 1.25 and 0.75 have no rounding in binary, which makes this a true tie.
    f.ai->waypoints = {&far, &nearA, &nearB};
    // Both lines are needed for the fall back: an observed unit and the state of being fired at.
    f.self.unit->observedUnits.emplace_back(f.target.unit);
    f.self.unit->SetCombatState(CombatState::FiredAt);
    f.ai->Decide();
    EXPECT_EQ(f.self.unit->GetStance(), Stance::FallBack) << "falls back first";
    EXPECT_TRUE(Near(f.MarkerOf(f.self), {1.25f, 0, 1})) << "then the guard point replaces the destination";

    f.ai->waypoints.clear();
    // The stance is still FallBack from the first decision; without the reset the check below
    // would pass even if nothing happened.
    f.self.unit->ResetStance();
    f.ai->Decide();
    EXPECT_EQ(f.self.unit->GetStance(), Stance::FallBack) << "without guard points it only falls back";
}

// The combat state must include being fired at, alone or while engaging, and a unit must be
// observed. The middle rows have the observed unit without the state, and the last has the state
// without the unit. No guard points are set, so the stance alone gives the result.
TEST(AiDecision, KindFiveFallsBackOnlyWhenFiredAtByAnObservedUnit) {
    struct Case {
        CombatState state;
        bool observed;
        bool fallsBack;
    };
    const Case cases[] = {
        {CombatState::FiredAt, true, true},
        {CombatState::EngagingAndFiredAt, true, true},
        {CombatState::Engaging, true, false},
        {CombatState::None, true, false},
        {CombatState::FiredAt, false, false},
    };
    for (const Case& c : cases) {
        // Gives each row its own number in the failure output; the last digit is 1 when a unit is
        // observed.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.observed);
        AiFixture f(1.1f, [](AIUnitStats& s) { s.startMode = 5; });
        if (c.observed) f.self.unit->observedUnits.emplace_back(f.target.unit);
        f.self.unit->SetCombatState(c.state);
        f.ai->Decide();
        EXPECT_EQ(f.self.unit->GetStance() == Stance::FallBack, c.fallsBack);
    }
}

// Counts the errors step by step: deciding without a mode logs the first, GetModeKind the second,
// GetModeKindOrZero none, and deciding without settings the third. Slot 0 is told to move to the
// target, so a silent fall back to slot 0 would put the marker on the target and fail the last
// check.
TEST(AiDecision, MissingModeOrSettingsSkipTheDecision) {
    AiFixture f(1.5f, [](AIUnitStats& s) {
        s.startMode = 7;  // outside 0..5: no mode
        s.mode0->moveToTarget = true;
    });
    EXPECT_EQ(f.ai->currentMode, nullptr);
    // Created after the fixture, so messages from setting up the unit are not in the counts.
    engine::LogCapture log;
    f.ai->Decide();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(f.ai->GetModeKind(), AiModeKind::Initial);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "GetModeKind without a mode logs";
    EXPECT_EQ(f.ai->GetModeKindOrZero(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    f.ai->stats = nullptr;
    f.ai->Decide();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_FALSE(Near(f.MarkerOf(f.self), f.target.unit->Position()));
}

// Slot 0 pushes fire mode 1 at every decision. Putting the value back to 0 before each frame
// therefore shows which frames decided.
TEST(AiUnitTick, DecidesOnTheFirstActiveFrameThenEveryInterval) {
    AiFixture f(1.5f, [](AIUnitStats& s) {
        s.mode0->fireMode = 1;
        s.decisionInterval = 1.5f;  // the rig plays one game second per frame
    });
    std::vector<int> decided;
    for (int frame = 1; frame <= 6; ++frame) {
        f.self.unit->SetModeValue(0);
        f.rig.engine.Step();
        if (f.self.unit->GetModeValue() == 1) decided.push_back(frame);
    }
    // With frames of 1 s, an interval of 1.5 s has passed two frames after a decision. The extra
    // half second is not carried over; if it were, decisions would come closer together than every
    // second frame.
    EXPECT_EQ(decided, (std::vector<int>{1, 3, 5})) << "the first active frame, then every interval";
    f.ai->Deactivate();
    f.self.unit->SetModeValue(0);
    // Makes a decision due at once, so that being inactive is the one thing left to prevent it.
    f.ai->decisionCountdown = 0;
    f.rig.engine.Step();
    EXPECT_EQ(f.self.unit->GetModeValue(), 0) << "an inactive module does not decide";
}

// Each row is asked about two units: Target, and Other with allegiance 3. Together the rows fix
// the order of the checks: allegiance first, then the fixed target, then the kinds. A fixed target
// that passes the allegiance check is accepted even with kinds {99}, and every other unit is then
// refused. A list of kinds accepts a unit when one entry matches, as 0 does in {99, 0}.
TEST(AiUnit, IsValidTarget) {
    AiFixture f;
    UnitParts other = f.rig.Unit("Other", {2, 0, 2}, Fighter(0));
    other.unit->GetStats()->unitStats->allegiance = 3;
    struct Case {
        const char* name;
        std::function<void(AiFixture&)> setup;
        bool target, other;
    };
    const Case cases[] = {
        {"no filter", [](AiFixture&) {}, true, true},
        {"allegiance 3", [](AiFixture& x) { x.stats->filterByAllegiance = true, x.stats->targetAllegiance = 3; }, false, true},
        {"fixed target, whatever the kinds",
         [](AiFixture& x) {
             x.ai->fixedTarget = x.target.unit;
             x.stats->targetKinds = {99};
         },
         true, false},
        {"allegiance before the fixed target",
         [](AiFixture& x) {
             x.ai->fixedTarget = x.target.unit;
             x.stats->filterByAllegiance = true, x.stats->targetAllegiance = 3;
         },
         false, true},
        {"kinds without the units' kind", [](AiFixture& x) { x.stats->targetKinds = {99}; }, false, false},
        {"kinds with the units' kind", [](AiFixture& x) { x.stats->targetKinds = {99, 0}; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all rows, so the filters are cleared first. New settings are assigned
        // into the existing object and not to the pointer, because the module holds that same
        // object.
        f.ai->fixedTarget = nullptr;
        *f.stats = *Settings();
        c.setup(f);
        EXPECT_EQ(f.ai->IsValidTarget(*f.target.unit), c.target);
        EXPECT_EQ(f.ai->IsValidTarget(*other.unit), c.other);
    }
}

// One attack sets off three reactions: the mode switches, the attacker becomes the target, and the
// alignment watch takes it in. Both alignment kinds are 0, the kind of the rig's fighters, so a
// single attacker fills both places.
TEST(AiUnit, OnAttackedBy) {
    AiFixture f(1.1f, [](AIUnitStats& s) {
        s.switchOnAttack = true;
        s.adoptAttacker = true;
        s.watchAlignment = true;
        s.alignKindA = 0;
        s.alignKindB = 0;
    });
    // The fixture's own target is removed, so the target found after the attack must be the
    // adopted shooter.
    f.ai->SetTarget(nullptr);
    UnitParts shooter = f.rig.Unit("Shooter", {1.15f, 0, 1}, Fighter(0));
    engine::ScriptedRandom r({1.0f});
    f.self.unit->TakeFire(shooter.unit, 1.0f, 0.1f);
    // The test names no slot for the switch; with the settings otherwise left alone it leads to
    // slot 1.
    EXPECT_EQ(f.ai->currentMode, f.stats->mode1);
    EXPECT_EQ(f.ai->target.get(), shooter.unit);
    EXPECT_EQ(f.ai->alignUnitA.get(), shooter.unit);
    EXPECT_EQ(f.ai->alignUnitB.get(), shooter.unit) << "both kinds may match";

    UnitParts medic = f.rig.Unit("Medic", {1.15f, 0, 1.05f}, Fighter(0));
    // Marked before it fires, since the attacker is judged when the fire is taken.
    medic.unit->GetStats()->unitStats->nonCombatant = true;
    f.self.unit->TakeFire(medic.unit, 1.0f, 0.1f);
    EXPECT_EQ(f.ai->target.get(), shooter.unit) << "a non-combatant is not adopted";
}

// A unit without a mode saves kind 0, the same number as a real mode of kind 0. Restoring it
// cannot tell the two apart and gives slot 0, not a missing mode. Fixture f supplies the saved
// values, and g takes them.
TEST(AiUnit, RestoreOfKindZeroWithoutAModeTakesSlotZero) {
    AiFixture f(1.1f, [](AIUnitStats& s) { s.startMode = 9; });
    const int saved = f.ai->GetModeKindOrZero();
    const int savedTarget = f.ai->GetTargetId();
    AiFixture g;
    // Moves g off its start slot 0, so that the restore has something to change.
    g.ai->SetMode(3);
    g.ai->SetModeByKind(saved);
    g.ai->SetTargetId(savedTarget);
    EXPECT_EQ(g.ai->currentMode, g.stats->mode0);
    EXPECT_EQ(savedTarget, f.target.unit->GetId());
    // An id of 0 stands for no target, so it clears the one g had.
    g.ai->SetTargetId(0);
    EXPECT_EQ(g.ai->target.get(), nullptr);
    g.ai->SetMode(6);
    EXPECT_EQ(g.ai->currentMode, g.stats->mode0) << "an index outside 0..5 changes nothing";
}

// The kind is changed through the tuning function, before the module is set up, because that is
// when the slots are checked. The warning must name both the slot and the kind found in it: slot 2
// holds kind 4.
TEST(AiUnit, ASlotOfAnotherKindWarnsAtSetUp) {
    AiFixture f(1.1f, [](AIUnitStats& s) { s.mode2->kind = 4; });
    EXPECT_EQ(f.rig.log.Count(engine::LogLevel::Warning, {"slot 2", "kind 4"}), 1);
}

// Distances from Self are about 2.8 for First, 0.2 for Near, 0.6 for Mid and 1.0 for Fixed. First
// heads the list, so taking the first entry would fail. When Near is ruled out the choice passes
// to Mid. Being out of play rules it out without skipInactive, while being inactive does so only
// with it.
TEST(AiSetController, PickNearest) {
    struct Case {
        const char* name;
        bool skipInactive;
        bool nearInactive, nearOutOfPlay, useCandidates;
        const char* wanted;
    };
    // Candidates: First (far), Near, Mid; the fixed target Fixed.
    const Case cases[] = {
        {"the nearest", false, false, false, true, "Near"},
        {"inactive skipped", true, true, false, true, "Mid"},
        {"inactive kept without skipInactive", false, true, false, true, "Near"},
        {"out of play skipped", false, false, true, true, "Mid"},
        {"no candidates used: the fixed target", false, false, false, false, "Fixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AiFixture f;
        UnitParts first = f.rig.Unit("First", {3, 0, 3}, Fighter(0));
        UnitParts nearU = f.rig.Unit("Near", {1.2f, 0, 1}, Fighter(0));
        UnitParts mid = f.rig.Unit("Mid", {1.6f, 0, 1}, Fighter(0));
        UnitParts fixed = f.rig.Unit("Fixed", {2, 0, 1}, Fighter(0));
        auto& setter = engine::GameObject::Create("Setter").AddComponent<AISetController>();
        setter.ai = f.ai;
        setter.candidates = {first.unit, nearU.unit, mid.unit};
        setter.useCandidates = c.useCandidates;
        setter.skipInactive = c.skipInactive;
        setter.fixedTarget = fixed.unit;
        // Switching the mode belongs to Apply and does not depend on how the target was chosen, so
        // slot 2 is expected in every row.
        setter.switchMode = true;
        setter.modeIndex = 2;
        nearU.object->SetActive(!c.nearInactive);
        nearU.unit->SetOutOfPlay(c.nearOutOfPlay);
        // Called directly; no frame is played here, so the result does not depend on when the
        // component starts.
        setter.Apply();
        // An assertion, because the next line reads the name through this pointer.
        ASSERT_NE(f.ai->target.get(), nullptr);
        EXPECT_EQ(f.ai->target->gameObject().name(), c.wanted);
        EXPECT_EQ(f.ai->currentMode, f.stats->mode2);
    }
    // Only a strictly nearer candidate replaces the choice: of two as near, the earlier stays.
    {
        AiFixture f;
        UnitParts nearU = f.rig.Unit("Near", {1.2f, 0, 1}, Fighter(0));
        // The same 0.2 as Near but along z, from the same float value, so the two distances are
        // exactly equal.
        UnitParts twin = f.rig.Unit("Twin", {1, 0, 1.2f}, Fighter(0));
        auto& setter = engine::GameObject::Create("Setter").AddComponent<AISetController>();
        setter.ai = f.ai;
        setter.candidates = {nearU.unit, twin.unit};
        setter.useCandidates = true;
        setter.PickNearest();
        EXPECT_EQ(f.ai->target.get(), nearU.unit);
    }
    // No candidate passes: the first one stays the choice.
    AiFixture f;
    UnitParts first = f.rig.Unit("First", {3, 0, 3}, Fighter(0));
    first.unit->SetOutOfPlay(true);
    auto& setter = engine::GameObject::Create("Setter").AddComponent<AISetController>();
    setter.ai = f.ai;
    setter.candidates = {first.unit};
    setter.useCandidates = true;
    // The fixture's target was Target, so ending on First shows that a choice was made although
    // its one candidate is out of play.
    setter.PickNearest();
    EXPECT_EQ(f.ai->target.get(), first.unit);
}

// The manager is created first and yet must begin after the setter has done its work; otherwise
// the mission would start with a unit that has no target. One frame starts both components.
TEST(AiSetController, StartsBeforeTheMissionManagerCreatedBeforeIt) {
    AiFixture f;
    f.ai->SetTarget(nullptr);
    auto& manager = engine::GameObject::Create("Mission").AddComponent<MissionManager>();
    bool targetSetWhenBegun = false;
    // Looks at the target at the moment the event fires, since after the frame it would be set in
    // either order. The flag begins as false, so an event that never fires fails the test too.
    manager.onBeginStart.AddListener([&] { targetSetWhenBegun = f.ai->target.get() == f.target.unit; });
    auto& setter = engine::GameObject::Create("Setter").AddComponent<AISetController>();
    setter.ai = f.ai;
    setter.fixedTarget = f.target.unit;
    f.rig.engine.Step();
    EXPECT_TRUE(targetSetWhenBegun);
}

// Covers the whole order in one call: choose the nearest observed unit, fire at it and move to it.
// Near is 0.3 away and Far 0.5, and Far is listed first, so the choice must come from the
// distance.
TEST(UnitAttack, AttackNearestObserved) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts far = rig.Unit("Far", {1.5f, 0, 1}, Fighter(0));
    UnitParts nearU = rig.Unit("Near", {1, 0, 1.3f}, Fighter(0));
    // With an empty list the call must leave the unit as it was, neither firing nor moving.
    self.unit->AttackNearestObserved();
    EXPECT_EQ(self.unit->GetStance(), Stance::Normal) << "nobody observed: nothing";
    EXPECT_EQ(self.unit->GetMoving(), MoveState::Stopped);
    self.unit->observedUnits = {far.unit, nearU.unit};
    // Set to 1 so that the return to 0 made by the attack can be seen.
    self.unit->SetModeValue(1);
    self.unit->AttackNearestObserved();
    EXPECT_EQ(self.unit->GetFireTarget(), nearU.unit);
    EXPECT_EQ(self.unit->GetStance(), Stance::OpenFire);
    EXPECT_EQ(self.unit->GetModeValue(), 0);
    // The marker and the unit's own destination are stored separately, and both have to reach the
    // position of Near.
    EXPECT_TRUE(Near(self.marker->transform().position(), {1, 0, 1.3f}));
    EXPECT_TRUE(Near(self.unit->destination, {1, 0, 1.3f}));
    EXPECT_EQ(self.unit->GetMoving(), MoveState::Moving);
    // The attack is ordered without a radio report.
    EXPECT_TRUE(self.radio->reports.empty());
}

}  // namespace
}  // namespace game
