// Observation and contacts of units: detection, confirmation and loss of contacts, the
// attackers observed and the end of their fire, compass sectors and ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/curve_threshold_events.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/random.h"
#include "tests/units/combat_rig.h"
#include "tests/units/unit_rig.h"
#include "platform/physics/collider.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// Each row gets a fresh rig, one observer, one opposed unit and a single detection pass, so no
// record or report carries over. Distances are world units and ranges are map units, 0.1 to 1000:
// 0.15 is 1500 and lies within the weapon range of 2000, while 0.25 is 2500 and lies between it
// and the sight of 3000.
TEST(Contacts, DetectionTable) {
    struct Case {
        const char* name;
        float distance;  // world units along +x
        bool moving;
        bool concealed;
        float detectorRange;  // map units; 0: no detecting flag
        bool outOfPlay;
        int expected;  // -1 no record, 0 unconfirmed, 1 confirmed
        const char* report;
    };
    const Case cases[] = {
        {"within weapon range", 0.15f, false, false, 0, false, 1, "new Other"},
        {"still beyond weapon range", 0.25f, false, false, 0, false, -1, nullptr},
        {"moving beyond weapon range", 0.25f, true, false, 0, false, 0, "movement Other"},
        {"moving beyond sight", 0.35f, true, false, 0, false, -1, nullptr},
        {"concealed, no detector", 0.05f, false, true, 0, false, -1, nullptr},
        {"concealed, detector in range", 0.15f, false, true, 2000, false, 1, "new Other"},
        {"concealed, detector short", 0.15f, false, true, 1000, false, -1, nullptr},
        {"out of play", 0.15f, true, false, 0, true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        // The detecting flag follows from the range, so a row with range 0 tests an observer
        // without the ability. With it, 2000 covers the 1500 to the concealed unit and 1000 does
        // not.
        view->unitStats->detectsConcealed = c.detectorRange > 0;
        view->unitStats->concealedDetectionRange = c.detectorRange;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        UnitParts other = rig.Unit("Other", {1 + c.distance, 0, 1}, Fighter(1));
        // Movement, concealment and play state have to be set before DetectContacts, which judges
        // the other unit as it stands at that moment.
        other.unit->SetMoving(c.moving ? MoveState::Moving : MoveState::Stopped);
        other.unit->SetConcealed(c.concealed);
        other.unit->SetOutOfPlay(c.outOfPlay);
        self.unit->DetectContacts();
        const auto& contacts = self.unit->GetContacts();
        if (c.expected < 0) {
            EXPECT_TRUE(contacts.empty());
        } else {
            // ASSERT leaves the test when the count is wrong, so contacts[0] is not read from an
            // empty list; the rows after it are then not run.
            ASSERT_EQ(contacts.size(), 1u);
            EXPECT_EQ(static_cast<int>(contacts[0].confirmed), c.expected);
        }
        // A row without a report demands an empty radio log, so the rows that expect no record
        // check for silence as well.
        EXPECT_EQ(self.radio->reports.size(), c.report ? 1u : 0u);
        // The EXPECT above does not stop the test, so the emptiness check keeps a missing report
        // from turning into a read past the end.
        if (c.report && !self.radio->reports.empty()) {
            EXPECT_EQ(self.radio->reports[0], c.report);
        }
    }
}

// The steps share one rig and build on each other: the record made at 2500 map units by movement
// is confirmed at 1500, survives at 3090 and is dropped at 3500. Reordering them changes what each
// check proves.
TEST(Contacts, ConfirmedWhenCloserKeptAtTheEdgeLostBeyondAndSilentInCombat) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts other = rig.Unit("Other", {1.25f, 0, 1}, Fighter(1));
    other.unit->SetMoving(MoveState::Moving);
    self.unit->DetectContacts();
    // Now 0.15 away, or 1500 map units, inside the weapon range. The same record is upgraded,
    // which is why the count stays at one.
    other.unit->SetPosition(1.15f, 0, 1);
    self.unit->DetectContacts();
    ASSERT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.unit->GetContacts()[0].confirmed, Confirmation::Confirmed);
    EXPECT_EQ(self.radio->Count("identified Other"), 1);

    other.unit->SetPosition(1.309f, 0, 1);  // beyond sight by less than 0.01
    self.unit->DetectContacts();
    EXPECT_EQ(self.unit->GetContacts().size(), 1u);

    // The state is set before the contact goes out of reach, because the expected silence depends
    // on being in combat when the loss is noticed. At 0.35 the unit is also past the small margin
    // that kept it at 0.309.
    self.unit->SetCombatState(CombatState::Engaging);
    other.unit->SetPosition(1.35f, 0, 1);
    self.unit->DetectContacts();
    EXPECT_TRUE(self.unit->GetContacts().empty());
    EXPECT_EQ(self.radio->Count("lost Other"), 0) << "lost silently while in combat";
}

// Runs the same scene in three combat states. Near is confirmed at once at 0.15, Mover is noticed
// only by its movement at 0.25 and confirmed after coming closer, so the new, movement and
// identified reports would each have had an occasion.
TEST(Contacts, FoundAndConfirmedSilentlyInCombat) {
    for (CombatState state : {CombatState::Engaging, CombatState::FiredAt, CombatState::EngagingAndFiredAt}) {
        SCOPED_TRACE(static_cast<int>(state));
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
        rig.Unit("Near", {1.15f, 0, 1}, Fighter(1));
        UnitParts mover = rig.Unit("Mover", {1, 0, 1.25f}, Fighter(1));
        mover.unit->SetMoving(MoveState::Moving);
        // Has to come before the first detection, or the two new contacts would be found outside
        // combat and the log would not stay empty.
        self.unit->SetCombatState(state);
        self.unit->DetectContacts();
        ASSERT_EQ(self.unit->GetContacts().size(), 2u);
        // Index 1 is taken to be Mover, so the check relies on Near's record coming first in the
        // list.
        EXPECT_EQ(self.unit->GetContacts()[1].confirmed, Confirmation::Unconfirmed);
        mover.unit->SetPosition(1, 0, 1.15f);
        self.unit->DetectContacts();
        EXPECT_EQ(self.unit->GetContacts()[1].confirmed, Confirmation::Confirmed);
        EXPECT_TRUE(self.radio->reports.empty()) << "new, moving and identified contacts are not reported in combat";
    }
}

// The attacker stands 0.5 away, which is 5000 map units against a sight of 3000, and does not
// move. Distance alone would not keep it; having fired on the unit does.
TEST(Contacts, AnObservedAttackerIsNeverLost) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts other = rig.Unit("Other", {1.5f, 0, 1}, Fighter(1));
    // The script must be in place before TakeFire draws from it, so that the shot has a known
    // outcome and the test does not hang on chance.
    engine::ScriptedRandom r({1.0f});  // the hit roll misses
    self.unit->TakeFire(other.unit, 0.1f, 0.1f);
    self.unit->DetectContacts();
    EXPECT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.radio->Count("lost Other"), 0);
}

// Both units are on side 0. The finder clears the flag on the other unit, and the report is
// expected on the radio of the unit that was found, not on the finder's.
TEST(Contacts, ASide0UnitFindingALostFriendClearsItsLostFlag) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    auto view = Fighter(0);
    UnitParts friendUnit = rig.Unit("Friend", {1.1f, 0, 1}, view);
    friendUnit.unit->lost = true;
    self.unit->DetectContacts();
    EXPECT_FALSE(friendUnit.unit->IsLost());
    EXPECT_EQ(friendUnit.radio->Count("position regained"), 1);
}

// Tells two kinds of contact event apart: those bound to one unit fire for friend and foe alike,
// while onEnemyConfirmed counts only the opposed unit. The hit event is checked in the same way,
// with self as the one who hits.
TEST(Contacts, TriggerEventsOfContactsAndHits) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    UnitParts mate = rig.Unit("Mate", {1.1f, 0, 1}, Fighter(0));
    UnitParts enemy = rig.Unit("Enemy", {1, 0, 1.1f}, Fighter(1));
    auto& trigger = self.object->AddComponent<UnitEventTrigger>();
    // The trigger component is added after the rig has made the unit, so the link is set by hand
    // before any detection.
    self.unit->eventTrigger = &trigger;
    int enemies = 0, hits = 0;
    trigger.onEnemyConfirmed.AddListener([&] { ++enemies; });
    trigger.onEnemyHit.AddListener([&] { ++hits; });
    std::vector<std::string> confirmed;
    for (UnitParts* p : {&mate, &enemy}) {
        trigger.confirmedContactEvents.emplace_back();
        trigger.confirmedContactEvents.back().unit = p->unit;
        const std::string name = p->object->name();
        // The name is captured by value because the local ends with each loop pass, while the
        // result list is captured by reference and outlives the calls.
        trigger.confirmedContactEvents.back().evt.AddListener([&confirmed, name] { confirmed.push_back(name); });
    }
    self.unit->DetectContacts();
    EXPECT_EQ(confirmed, (std::vector<std::string>{"Mate", "Enemy"}));
    EXPECT_EQ(enemies, 1) << "only the opposed contact";

    engine::ScriptedRandom r({0.9f, 0.5f, 0.9f, 0.5f});
    // Self is passed as the source of the hit. Hitting the enemy raises the count, and hitting the
    // mate on the next line must leave it at one.
    enemy.unit->Hit(self.unit, false);
    mate.unit->Hit(self.unit, false);
    EXPECT_EQ(hits, 1) << "a side-0 unit's hit on a side-1 unit";
}

// TakeFire enters the attacker as observed. Once the timer has reached the memory length, one tick
// must clear the attackers, reset the stance and send a single report.
TEST(UnderFire, TheTimerEndsTheFireAndTheFiringStance) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(0));
    engine::ScriptedRandom r({1.0f});
    self.unit->TakeFire(attacker.unit, 0.1f, 0.1f);
    self.unit->stance = Stance::OpenFire;
    // Starting the timer at the limit from the stats saves ticking through the whole period; a
    // change of that value in the stats does not upset the test.
    self.unit->underFireTimer = self.unit->GetStats()->GetUnderFireMemory();
    self.unit->TickUnderFire();
    EXPECT_FALSE(self.unit->HasObservedUnits());
    EXPECT_EQ(self.unit->GetStance(), Stance::Normal);
    EXPECT_EQ(self.radio->Count("fire ceased"), 1);
}

// The halt ends only when three things hold together: the unit is halted, it is not held, and no
// attacker is left. Each of the other rows breaks one of them and expects no report, no event and
// an unchanged halt.
TEST(UnderFire, PurgeDropsAttackersOutOfPlayAndEndsAHaltLeftWithoutThem) {
    struct Case {
        const char* name;
        bool halted, held, attackerLeft;
        bool ceases;
    };
    const Case cases[] = {
        {"halted, no attacker left", true, false, false, true},
        {"halted but held", true, true, false, false},
        {"not halted", false, false, false, false},
        {"an attacker still in play", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        UnitParts gone = rig.Unit("Gone", {1.5f, 0, 1}, Fighter(0));
        UnitParts other = rig.Unit("Other", {1, 0, 1.5f}, Fighter(0));
        auto& trigger = self.object->AddComponent<UnitEventTrigger>();
        self.unit->eventTrigger = &trigger;
        int attackersGone = 0;
        trigger.onAttackersGone.AddListener([&] { ++attackersGone; });
        // The list is filled directly, so no shot, roll or change of stance takes part and the
        // purge alone is tested.
        self.unit->observedUnits = {gone.unit, other.unit};
        gone.unit->SetOutOfPlay(true);
        other.unit->SetOutOfPlay(!c.attackerLeft);
        self.unitBody->SetHalted(c.halted);
        self.unitBody->SetHeld(c.held);
        self.unit->PurgeObserved();
        ASSERT_EQ(self.unit->GetObservedUnits().size(), c.attackerLeft ? 1u : 0u);
        if (c.attackerLeft) {
            EXPECT_EQ(self.unit->GetObservedUnits()[0].get(), other.unit);
        }
        EXPECT_EQ(self.radio->Count("fire ceased"), c.ceases ? 1 : 0);
        EXPECT_EQ(attackersGone, c.ceases ? 1 : 0);
        // Held example: halted is true and ceases is false, so the unit must still be halted. In
        // the first row ceases is true and the halt must be gone.
        EXPECT_EQ(self.unitBody->IsHalted(), c.halted && !c.ceases);
    }
}

// Offsets are taken from an unturned unit at (2, 0, 2), so +z is ahead and +x is right. The eight
// sectors number the straight directions 0 to 3 and the diagonals 4 to 7; the quarters use 0
// ahead, 1 behind, 2 left and 3 right.
TEST(Sectors, CompassCodes) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(0));
    struct Case {
        float dx, dz;
        int sector, quarter;
    };
    const Case cases[] = {
        {0, 1, 0, 0}, {1, 1, 4, 3}, {1, 0, 3, 3}, {1, -1, 6, 1}, {0, -1, 1, 1},  // straight behind: +180
        {-1, -1, 7, 2}, {-1, 0, 2, 2}, {-1, 1, 5, 0},  // -135 and -45 are lower bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dz);
        EXPECT_EQ(self.unit->GetSectorOfPoint(2 + c.dx, 0, 2 + c.dz), c.sector);
        // The diagonals sit on the quarters' borders and go to the quarter that starts there: 45
        // degrees gives right, 135 behind, -135 left and -45 ahead.
        EXPECT_EQ(UnitController::GetQuarterOfPoint(*self.unit, 2 + c.dx, 0, 2 + c.dz), c.quarter);
    }
    // Straight behind can arrive as 180 or -180, and both ends of the angle range must give the
    // same sector.
    EXPECT_EQ(UnitController::SectorOfAngle(180.0f), 1);
    EXPECT_EQ(UnitController::SectorOfAngle(-180.0f), 1);
    EXPECT_EQ(UnitController::SectorOfAngle(20.0f), 4) << "lower bounds are included";
    // Headings run past 180, unlike the signed angles above: 350 stands for -10 and is ahead, 200
    // stands for -160 and is behind to the left.
    EXPECT_EQ(UnitController::SectorOfHeading(350.0f), 0);
    EXPECT_EQ(UnitController::SectorOfHeading(200.0f), 7);
}

TEST(Ranges, LightOfTheDayAndOverrides) {
    CombatRig rig;
    auto& go = engine::GameObject::Create("Light");
    auto& light = go.AddComponent<CurveThresholdEvents>();
    // The light must be registered before the unit is made, since the ranges are read below
    // without a call to ComputeRanges.
    CurveThresholdEvents::instance = &light;
    light.curve.keys = {{0.0f, 0.1f}, {24.0f, 0.1f}};  // deep night all day
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    EXPECT_FLOAT_EQ(self.unit->GetVisibilityMultiplier(), 0.2f) << "clamped to the minimum visibility";
    // The light of 0.1 is raised to 0.2, and 3000 * 0.2 gives 600.
    EXPECT_FLOAT_EQ(self.unit->sightRange, 600.0f);

    // Only the first value replaces a range. The zeros leave the weapon range at its own 2000 *
    // 0.2 = 400, although the multiplier reads 0 once the sight is overridden.
    self.unit->SetRangeOverrides(5000, 0, 0);
    self.unit->ComputeRanges();
    EXPECT_FLOAT_EQ(self.unit->sightRange, 5000.0f);
    EXPECT_FLOAT_EQ(self.unit->weaponRange, 400.0f);
    EXPECT_FLOAT_EQ(self.unit->GetVisibilityMultiplier(), 0.0f);
}

// OpenFire ends with or without a report, whereas FallBack ends only when the report is asked for.
// The speed follows the stance: it returns to Normal just where the stance was reset.
TEST(UnderFire, CeasingFireEndsTheFiringStanceAndAReportedOneTheFallBack) {
    struct Case {
        Stance stance;
        bool report;
        Stance after;
    };
    const Case cases[] = {
        {Stance::OpenFire, false, Stance::Normal}, {Stance::OpenFire, true, Stance::Normal},
        {Stance::FallBack, false, Stance::FallBack}, {Stance::FallBack, true, Stance::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.stance) << " report " << c.report);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        self.unit->stance = c.stance;
        // Fast differs from the speed a reset leaves behind, so a kept speed and a reset one can
        // be told apart.
        self.unit->SetSpeedIndex(SpeedIndex::Fast);
        self.unit->CeaseUnderFire(c.report);
        EXPECT_EQ(self.unit->GetStance(), c.after);
        EXPECT_EQ(self.unitBody->GetSpeedIndex(), c.after == c.stance ? SpeedIndex::Fast : SpeedIndex::Normal);
        EXPECT_EQ(self.radio->Count("fire ceased"), c.report ? 1 : 0);
    }
}

TEST(Stances, TheResetKeepingTheSpeedKeepsIt) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    self.unit->stance = Stance::OpenFire;
    self.unit->SetSpeedIndex(SpeedIndex::Fast);
    self.unit->ResetStanceKeepSpeed();
    EXPECT_EQ(self.unit->GetStance(), Stance::Normal);
    EXPECT_EQ(self.unitBody->GetSpeedIndex(), SpeedIndex::Fast);
    // The first reset has already put the stance back to Normal, so it is set again; the speed is
    // still Fast, which lets the plain reset show that it lowers it.
    self.unit->stance = Stance::FallBack;
    self.unit->ResetStance();
    EXPECT_EQ(self.unit->GetStance(), Stance::Normal);
    EXPECT_EQ(self.unitBody->GetSpeedIndex(), SpeedIndex::Normal);
}

TEST(Contacts, OutOfPlayRecordsGoSilentlyAndLiveContactsAreInPlay) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts a = rig.Unit("A", {1.1f, 0, 1}, Fighter(0));
    UnitParts b = rig.Unit("B", {1.2f, 0, 1}, Fighter(0));
    UnitParts c = rig.Unit("C", {1.3f, 0, 1}, Fighter(0));
    UnitParts d = rig.Unit("D", {1.4f, 0, 1}, Fighter(0));
    UnitParts stranger = rig.Unit("Stranger", {1.4f, 0, 1.1f}, Fighter(0));
    // Records are added directly, so the contents and order of the list do not depend on ranges or
    // detection.
    for (UnitParts* u : {&a, &b, &c, &d}) self.unit->AddContact(*u->unit, Confirmation::Confirmed);
    a.unit->SetOutOfPlay(true);
    b.unit->SetOutOfPlay(true);  // two neighbours out of play
    // D's record is the last one, so with A and B side by side the removal is tried on neighbours
    // and at the end of the list, and only C may remain.
    d.unit->SetOutOfPlay(true);
    EXPECT_TRUE(self.unit->HasLiveContact(*c.unit));
    EXPECT_FALSE(self.unit->HasLiveContact(*a.unit)) << "out of play";
    EXPECT_FALSE(self.unit->HasLiveContact(*stranger.unit)) << "no record";
    self.unit->DropOutOfPlayContacts();
    ASSERT_EQ(self.unit->GetContacts().size(), 1u);
    EXPECT_EQ(self.unit->GetContacts()[0].unit.get(), c.unit);
    EXPECT_TRUE(self.radio->reports.empty());
}

// A range query can meet the same unit once for each collider. The second hit must neither add a
// record nor repeat the report, for a confirmed contact as well as for an unconfirmed one.
TEST(Contacts, AUnitWithTwoCollidersGetsOneRecordAndOneReport) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts near = rig.Unit("Near", {1.1f, 0, 1}, Fighter(0));
    UnitParts moving = rig.Unit("Moving", {1.25f, 0, 1}, Fighter(0));  // beyond weapon range
    // The extra sphere is tiny, so it adds a second collider without moving the unit across a
    // range limit.
    near.object->AddComponent<engine::SphereCollider>().radius = 0.002f;
    moving.object->AddComponent<engine::SphereCollider>().radius = 0.002f;
    moving.unit->SetMoving(MoveState::Moving);
    self.unit->DetectContacts();
    ASSERT_EQ(self.unit->GetContacts().size(), 2u);
    for (const ContactRecord& r : self.unit->GetContacts()) {
        EXPECT_EQ(r.confirmed, r.unit.get() == near.unit ? Confirmation::Confirmed : Confirmation::Unconfirmed) << r.unit->gameObject().name();
    }
    EXPECT_EQ(self.radio->reports.size(), 2u) << "one report each";
}

TEST(Ranges, SightMidRangeAndTheNearestAttacker) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts at24 = rig.Unit("At24", {1.24f, 0, 1}, Fighter(0));
    UnitParts at26 = rig.Unit("At26", {1, 0, 1.26f}, Fighter(0));
    UnitParts at31 = rig.Unit("At31", {1.31f, 0, 1}, Fighter(0));
    // Sight 3000 map units is 0.3; the mid range is halfway from the stats' sight range to the
    // current weapon range: (3000 + 2000) / 2 = 0.25.
    EXPECT_TRUE(self.unit->IsInSightRange(*at26.unit));
    EXPECT_FALSE(self.unit->IsInSightRange(*at31.unit));
    EXPECT_FALSE(self.unit->IsBeyondMidRange(*at24.unit));
    EXPECT_TRUE(self.unit->IsBeyondMidRange(*at26.unit));
    // Written straight to the field, which leaves the stats at 3000. If the mid range used this
    // value it would be (4000 + 2000) / 2 = 3000, and the unit at 2600 would no longer be beyond
    // it.
    self.unit->sightRange = 4000;  // an override: the current sight range
    EXPECT_TRUE(self.unit->IsInSightRange(*at31.unit));
    EXPECT_TRUE(self.unit->IsBeyondMidRange(*at26.unit)) << "the mid range takes the stats' sight range";
    // (3000 + 1000) / 2 = 2000, so the unit at 2400, which was inside the limit of 2500, is now
    // beyond it.
    self.unit->weaponRange = 1000;  // mid range 0.2
    EXPECT_TRUE(self.unit->IsBeyondMidRange(*at24.unit)) << "and the current weapon range";

    EXPECT_EQ(self.unit->FindNearestObserved(), nullptr);
    // The nearest attacker stands in the middle here and first in the next list, so neither taking
    // the first entry nor taking the last one would pass both.
    self.unit->observedUnits = {at26.unit, at24.unit, at31.unit};
    EXPECT_EQ(self.unit->FindNearestObserved(), at24.unit);
    self.unit->observedUnits = {at24.unit, at31.unit, at26.unit};
    EXPECT_EQ(self.unit->FindNearestObserved(), at24.unit);
}

TEST(Sectors, TheHeadingSectorReadsTheYaw) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    const std::pair<float, int> cases[] = {{0.0f, 0}, {45.0f, 4}, {90.0f, 3}, {180.0f, 1}, {225.0f, 7}, {300.0f, 5}};
    for (const auto& [yaw, sector] : cases) {
        // The pitch of 10 degrees must have no effect. Yaws above 180 wrap: 225 is -135, behind to
        // the left, and 300 is -60, ahead to the left.
        self.object->transform().SetRotation(engine::Quaternion::Euler(10.0f, yaw, 0.0f));
        EXPECT_EQ(self.unit->GetHeadingSector(), sector) << yaw;
    }
}

}  // namespace
}  // namespace game
