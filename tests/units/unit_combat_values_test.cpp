// Combat values of units: crossfire, the stance, zone, terrain, morale and side factors,
// superiority and the damage exchange.
#include <gtest/gtest.h>

#include <vector>

#include "mission/unit_event_trigger.h"
#include "tests/units/campaign_fake.h"
#include "tests/units/combat_rig.h"
#include "tests/units/unit_rig.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// The factor is 1 minus the angle between two attackers, as a share of 180 degrees, times the
// angle factor of 0.6. Seen from self, north and east are 90 degrees apart: 1 - 0.5 x 0.6 = 0.7.
// North and south are 180 apart: 1 - 0.6 = 0.4. With three attackers the lowest pair decides.
TEST(Crossfire, TwoAndThreeAttackers) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(1));
    UnitParts north = rig.Unit("North", {2, 0, 2.5f}, Fighter(0));
    UnitParts south = rig.Unit("South", {2, 0, 1.5f}, Fighter(0));
    UnitParts east = rig.Unit("East", {2.5f, 0, 2}, Fighter(0));
    std::vector<UnitEventTrigger*> triggers;
    // Attackers need triggers too: a catch is recorded in their crossfireTargets, while
    // onCrossfire is raised on the trigger of the caught unit.
    for (UnitParts* p : {&north, &south, &east}) {
        auto& t = p->object->AddComponent<UnitEventTrigger>();
        p->unit->eventTrigger = &t;
        triggers.push_back(&t);
    }
    auto& own = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &own;
    int caught = 0;
    own.onCrossfire.AddListener([&] { ++caught; });

    self.unit->observedUnits = {north.unit, east.unit};
    EXPECT_NEAR(self.unit->ComputeCrossfireFactor(), 1.0f - 0.5f * 0.6f, 1e-6);  // 90 degrees
    EXPECT_EQ(caught, 0) << "0.7 is not below the threshold 0.7";

    self.unit->observedUnits = {north.unit, east.unit, south.unit};
    EXPECT_NEAR(self.unit->ComputeCrossfireFactor(), 0.4f, 1e-6) << "the smallest pair: north and south";
    EXPECT_EQ(caught, 1);
    // East is not part of the 180 degree pair, yet it must list self as well. A size of exactly 1
    // also shows that the earlier call, which gave 0.7, recorded nothing. The ASSERT leaves the
    // test before the index below could read an empty list.
    for (UnitEventTrigger* t : triggers) {
        ASSERT_EQ(t->crossfireTargets.size(), 1u);
        EXPECT_EQ(t->crossfireTargets[0].get(), self.unit);
    }

    // The same unit listed twice spans no angle, so nothing is taken off the factor.
    self.unit->observedUnits = {north.unit, north.unit};
    EXPECT_FLOAT_EQ(self.unit->ComputeCrossfireFactor(), 1.0f) << "one attacker is no crossfire";
}

// The listener runs inside RefreshCombatValues and enters it again through ResetStance while both
// attackers are still observed. The nested refresh must not raise onCrossfire a second time, or
// listener and refresh would call each other without end.
TEST(Crossfire, AnEventThatRefreshesTheCaughtUnitAgainDoesNotRecurse) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(1));
    UnitParts north = rig.Unit("North", {2, 0, 2.5f}, Fighter(0));
    UnitParts south = rig.Unit("South", {2, 0, 1.5f}, Fighter(0));
    auto& own = self.object->AddComponent<UnitEventTrigger>();
    self.unit->eventTrigger = &own;
    int caught = 0;
    // As a designer would wire it: the crossfire event resets the stance, which refreshes.
    own.onCrossfire.AddListener([&] {
        ++caught;
        self.unit->ResetStance();
    });
    self.unit->observedUnits = {north.unit, south.unit};
    self.unit->RefreshCombatValues();
    EXPECT_EQ(caught, 1);
    // North and south are opposite each other, so the crossfire factor is 1 - 0.6 = 0.4; the
    // unit's remaining protection factors multiply to 1 here.
    EXPECT_NEAR(self.unit->protection, 0.4f, 1e-6) << "the outer refresh's value stands";
}

// Self is on side 1, where the campaign divides the factor by the attackers' scale. Float division
// by 0 does not stop the program but yields infinity or NaN, which would spread into later combat
// values. The rule kept here is a finite result plus a logged error.
TEST(Crossfire, ZeroScaleOfTheAttackersIsASetupErrorNotInfinity) {
    CombatRig rig;
    auto attackerView = Fighter(0);
    UnitParts self = rig.Unit("Self", {2, 0, 2}, Fighter(1));
    UnitParts a = rig.Unit("A", {2, 0, 2.5f}, attackerView);
    UnitParts b = rig.Unit("B", {2, 0, 1.5f}, attackerView);
    auto fake = &testing::FakeCampaign::Install(true);
    fake->statAnswer = 0.0f;  // every campaign value 0, the crossfire scales too
    self.unit->observedUnits = {a.unit, b.unit};
    // Drops whatever was logged during setup, so the error looked for below must come from
    // ComputeCrossfireFactor.
    rig.log.Clear();
    const float f = self.unit->ComputeCrossfireFactor();
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"crossfire scale"}));
}

TEST(Crossfire, WeightAndScaleBySide) {
    struct Case {
        const char* name;
        int side;
        bool side1Firepower, campaign;
        float expected;
    };
    // Attackers on opposite sides (180 degrees): 1 - weight. Angle factor 0.6, the other one 0.2;
    // in the campaign the unit's own crossfire scale is 0.5 and the attackers' other scale 4.
    const Case cases[] = {
        {"side 0: the angle factor", 0, false, false, 0.4f},
        {"side 0 with side-1 firepower: the other angle factor", 0, true, false, 0.8f},
        {"side 0 in the campaign: times its own scale", 0, false, true, 0.2f},
        {"side 1: always the other angle factor", 1, false, false, 0.8f},
        {"side 1 in the campaign: over the attackers' scale", 1, false, true, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(c.side);
        // Self has id 10 and both attackers share id 20, so the recorded campaign questions show
        // whose scale was asked for.
        view->unitId = 10;
        view->unitStats->crossfireAngleFactor = 0.6f;
        view->unitStats->crossfireAngleFactorAlt = 0.2f;
        view->unitStats->side1FirepowerEnabled = c.side1Firepower;
        auto attackerView = Fighter(1 - c.side);
        attackerView->unitId = 20;
        UnitParts self = rig.Unit("Self", {2, 0, 2}, view);
        UnitParts north = rig.Unit("North", {2, 0, 2.5f}, attackerView);
        UnitParts south = rig.Unit("South", {2, 0, 1.5f}, attackerView);
        testing::FakeCampaign* campaign = c.campaign ? &testing::FakeCampaign::Install(true) : nullptr;
        if (campaign) campaign->statAnswers = {{6, 0.5f}, {7, 4.0f}};  // own scale, the attackers' other scale
        self.unit->observedUnits = {north.unit, south.unit};
        EXPECT_NEAR(self.unit->ComputeCrossfireFactor(), c.expected, 1e-6);
        // With a single pair the stored pair factor equals the returned one, so it already
        // includes the campaign scale.
        EXPECT_NEAR(self.unit->lastPairFactor, c.expected, 1e-6);
        // Without a campaign the loop runs over an empty temporary, which the range-for keeps
        // alive until it ends. Stats other than 6 and 7 are passed over.
        for (const auto& ask : campaign ? campaign->asked : std::vector<testing::FakeCampaign::Ask>{}) {
            if (ask.stat == 6) {
                EXPECT_EQ(ask.unitId, 10) << "the unit's own scale";
            }
            if (ask.stat == 7) {
                EXPECT_EQ(ask.unitId, 20) << "the attackers' scale";
            }
        }
    }
}

// Factors multiply: firepower 2 x 1.5 = 3, and protection 4 x 0.5 for the stance x 0.5 for the
// zone = 1.
TEST(CombatValues, StanceZoneAndSuperiority) {
    CombatRig rig;
    auto view = Fighter(1);
    UnitStats& s = *view->unitStats;
    s.firepower = 2.0f;
    s.protection = 4.0f;
    s.openFireFirepowerFactor = 1.5f;
    s.openFireProtectionFactor = 0.5f;
    // Margin and factor are set on self because ApplySuperiority is called on self; the attacker
    // keeps the plain Fighter stats.
    s.superiorityMargin = 0.5f;
    s.superiorityFactor = 2.0f;
    s.superiorityMax = 3.0f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(0));
    self.unit->stance = Stance::OpenFire;
    self.unit->SetZoneProtectionFactor(0.5f);
    EXPECT_FLOAT_EQ(self.unit->GetFirepower(), 3.0f);
    EXPECT_FLOAT_EQ(self.unit->GetProtection(), 1.0f);

    attacker.unit->combatValue = 1.0f;  // 1 over the target: 0.5 margin passed, factor 1 x 2 + 1
    EXPECT_FLOAT_EQ(self.unit->ApplySuperiority(attacker.unit, *self.unit, 1.0f), 3.0f);
    // The resulting strength is stored on the attacker that struck, not on the unit that was hit.
    EXPECT_FLOAT_EQ(attacker.unit->GetLastHitStrength(), 3.0f);
    attacker.unit->combatValue = 0.5f;  // not more than the margin
    // The comparison is strict: a lead of exactly 0.5 leaves the incoming strength of 1 unchanged.
    EXPECT_FLOAT_EQ(self.unit->ApplySuperiority(attacker.unit, *self.unit, 1.0f), 1.0f);
}

TEST(CombatValues, TerrainFallBackMoraleAndSide1Factors) {
    // The last two floats are the expected results; the fields before them are the inputs of the
    // case.
    struct Case {
        const char* name;
        int side;
        Stance stance;
        bool ignoresTerrain, campaign, exempt, side1Firepower;
        float firepower, protection;
    };
    // Firepower 2, protection 4, on forest (factor 1.5; the campaign scales terrain by 0.5);
    // falling back x0.5 and x3; morale 0.25 with the morale factor 0.4; side-1 firepower x3.
    const Case cases[] = {
        {"terrain", 1, Stance::Normal, false, false, false, false, 2.0f, 6.0f},
        {"terrain, campaign scale", 1, Stance::Normal, false, true, false, false, 2.0f, 3.0f},
        {"terrain ignored", 1, Stance::Normal, true, false, false, false, 2.0f, 4.0f},
        {"falling back", 1, Stance::FallBack, true, false, false, false, 1.0f, 12.0f},
        {"crossfire-exempt side 0: morale factor", 0, Stance::Normal, true, false, true, false, 2.0f, 5.2f},
        {"crossfire-exempt side 1: no morale factor", 1, Stance::Normal, true, false, true, false, 2.0f, 4.0f},
        {"side 0 not exempt: no morale factor", 0, Stance::Normal, true, false, false, false, 2.0f, 4.0f},
        {"side-1 firepower, side 1", 1, Stance::Normal, true, false, false, true, 6.0f, 4.0f},
        {"side-1 firepower, side 0", 0, Stance::Normal, true, false, false, true, 2.0f, 4.0f},
    };
    // Worked protections: forest 4 x 1.5 = 6, with the campaign scale 6 x 0.5 = 3, falling back 4
    // x 3 = 12. The morale row's 5.2 is 4 x 1.3, which matches 1 + (1 - 0.25) x 0.4, so lower
    // morale raises protection there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(c.side);
        UnitStats& s = *view->unitStats;
        s.firepower = 2.0f;
        s.protection = 4.0f;
        s.terrainModifiers->entries.push_back({"Forest", 1.5f, nullptr});
        // Rows about other factors ignore terrain; otherwise the forest's 1.5 would be mixed into
        // their protection.
        s.ignoresTerrain = c.ignoresTerrain;
        s.fallBackFirepowerFactor = 0.5f;
        s.fallBackProtectionFactor = 3.0f;
        s.crossfireExempt = c.exempt;
        s.moraleProtectionFactor = 0.4f;
        s.side1FirepowerEnabled = c.side1Firepower;
        s.side1FirepowerFactor = 3.0f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        if (c.campaign) {
            // Firepower and protection as in the asset, the terrain scale 0.5.
            testing::FakeCampaign::Install(true).statAnswers = {{1, 2.0f}, {4, 4.0f}, {22, 0.5f}};
        }
        // The tag must equal the name of the entry added to terrainModifiers above, or the 1.5
        // would not be found.
        self.unitBody->SetTerrainTagName("Forest");
        self.unit->stance = c.stance;
        self.unit->morale = 0.25f;
        // Stance and morale were written straight into the fields, so the values are recomputed
        // before the getters are read.
        self.unit->RefreshCombatValues();
        EXPECT_FLOAT_EQ(self.unit->GetFirepower(), c.firepower);
        EXPECT_FLOAT_EQ(self.unit->GetProtection(), c.protection);
    }
}

// One flag on either unit is enough to rule out superiority. Each row after the first sets a
// single flag, so the four conditions are tested one by one against the same lead of 1.
TEST(CombatValues, NoSuperiorityForCrossfireExemptOrTerrainIgnoringUnits) {
    struct Case {
        const char* name;
        bool aExempt, aIgnoresTerrain, bExempt, bIgnoresTerrain;
        bool stronger;
    };
    const Case cases[] = {
        {"neither flag", false, false, false, false, true},
        {"a crossfire-exempt", true, false, false, false, false},
        {"a ignores terrain", false, true, false, false, false},
        {"b crossfire-exempt", false, false, true, false, false},
        {"b ignores terrain", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto judgeView = Fighter(1);
        // The margin belongs to the judge, the unit IsStrongerThan is called on, not to either of
        // the two units compared.
        judgeView->unitStats->superiorityMargin = 0.5f;
        auto aView = Fighter(0);
        aView->unitStats->crossfireExempt = c.aExempt;
        aView->unitStats->ignoresTerrain = c.aIgnoresTerrain;
        auto bView = Fighter(1);
        bView->unitStats->crossfireExempt = c.bExempt;
        bView->unitStats->ignoresTerrain = c.bIgnoresTerrain;
        UnitParts judge = rig.Unit("Judge", {1, 0, 1}, judgeView);
        UnitParts a = rig.Unit("A", {1.5f, 0, 1}, aView);
        UnitParts b = rig.Unit("B", {1, 0, 1.5f}, bView);
        a.unit->combatValue = 1.0f;  // 1 over b: beyond the margin
        b.unit->combatValue = 0.0f;
        EXPECT_EQ(judge.unit->IsStrongerThan(*a.unit, *b.unit), c.stronger);
    }
}

// Result 0 means no damage either way, 1 equal damage, 2 more dealt than taken, 3 more taken than
// dealt. The last row shows that zero firepower gives 3 even with 1 dealt and 0 taken.
TEST(Exchange, ResultTable) {
    struct Case {
        float firepower, taken, dealt;
        int result;
    };
    const Case cases[] = {
        {1, 0, 0, 0}, {1, 0.5f, 0.5f, 1}, {1, 0.5f, 0.25f, 3}, {1, 0.25f, 0.5f, 2}, {0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firepower << " " << c.taken << " " << c.dealt);
        CombatRig rig;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
        self.unit->firepower = c.firepower;
        self.unit->damageTaken = c.taken;
        self.unit->damageDealt = c.dealt;
        // Starting with a full timer makes the single tick below close the period and set the
        // result.
        self.unit->exchangeTimer = self.unit->GetStats()->GetExchangePeriod();
        self.unit->TickExchange();
        EXPECT_EQ(self.unit->GetExchangeResult(), c.result);
        // Closing the period also clears both totals, so the next exchange counts from zero.
        EXPECT_EQ(self.unit->damageTaken + self.unit->damageDealt, 0.0f);
    }
}

TEST(Timers, TheExchangeAndUnderFireTimersAddTheGameStepUpToTheirPeriod) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    UnitParts attacker = rig.Unit("Attacker", {1.5f, 0, 1}, Fighter(0));
    // 0.125 x 60 = 7.5. These steps and their sums are exact in binary floating point, which is
    // why the timers below can be compared with plain equality.
    rig.engine.Frame(0.125f);  // at game speed 60 a step of 7.5 game seconds
    ASSERT_FLOAT_EQ(UnitController::GameStep(), 7.5f);

    // Exchange period 10: 7.5, then clamped at 10, then the period closes and starts again.
    self.unit->exchangeTimer = 0.0f;
    // The period must close with result 2, since damage was dealt and none taken.
    self.unit->damageDealt = 0.5f;
    std::vector<float> timers;
    for (int i = 0; i < 2; ++i) {
        self.unit->TickExchange();
        timers.push_back(self.unit->exchangeTimer);
    }
    EXPECT_EQ(timers, (std::vector<float>{7.5f, 10.0f}));
    EXPECT_EQ(self.unit->damageDealt, 0.5f) << "no close before the period is full";
    // This tick finds the timer full at 10, closes the exchange, restarts from 0 and adds its own
    // step at once, hence 7.5 rather than 0.
    self.unit->TickExchange();
    EXPECT_EQ(self.unit->GetExchangeResult(), 2);
    EXPECT_EQ(self.unit->exchangeTimer, 7.5f);

    // Under-fire memory 30: the fire ends at the tick that finds the timer full.
    self.unit->observedUnits = {attacker.unit};
    self.unit->underFireTimer = 0.0f;
    timers.clear();
    // Four steps of 7.5 fill the memory of 30 exactly, yet the attacker is still observed after
    // the fourth.
    for (int i = 0; i < 4; ++i) {
        self.unit->TickUnderFire();
        timers.push_back(self.unit->underFireTimer);
    }
    EXPECT_EQ(timers, (std::vector<float>{7.5f, 15.0f, 22.5f, 30.0f}));
    EXPECT_TRUE(self.unit->HasObservedUnits());
    // The fifth tick finds the timer full and clears the observed units. Unlike the exchange
    // timer, this one stays at 30 instead of restarting.
    self.unit->TickUnderFire();
    EXPECT_FALSE(self.unit->HasObservedUnits());
    EXPECT_EQ(self.unit->underFireTimer, 30.0f);
}

}  // namespace
}  // namespace game
