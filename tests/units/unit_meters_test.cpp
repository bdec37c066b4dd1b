// Meters of units: regeneration, effectiveness, the lost flag, morale and the campaign support
// on the meter cap.
#include <gtest/gtest.h>

#include <vector>

#include "mission/unit_event_trigger.h"
#include "tests/units/campaign_fake.h"
#include "tests/units/combat_rig.h"
#include "tests/units/unit_rig.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// Both meters start at 0.5 with room to rise, and each expectation compares two truths, so a rise
// in combat fails as surely as no rise out of it. Engaging alone and being fired at alone must
// each stop the recovery.
TEST(Meters, RegenerationOnlyOutOfCombat) {
    for (CombatState state :
         {CombatState::None, CombatState::Engaging, CombatState::FiredAt, CombatState::EngagingAndFiredAt}) {
        SCOPED_TRACE(static_cast<int>(state));
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->moraleRecoveryRate = 0.001f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        // Without a step the frame time would be zero, and the meters would stand still even for
        // CombatState::None.
        rig.engine.Step(1);  // a frame time for the game step
        self.unit->morale = self.unit->cohesion = 0.5f;
        self.unit->SetCombatState(state);
        self.unit->RegenerateMeters();
        EXPECT_EQ(self.unit->GetMorale() > 0.5f, state == CombatState::None);
        EXPECT_EQ(self.unit->GetCohesion() > 0.5f, state == CombatState::None);
    }
}

// The penalties are summed and taken from 1. Firing while moving gives 1 - 0.2 - 0.1 = 0.7, and
// half cohesion costs 0.4 x 0.5 = 0.2. Engaging costs nothing by itself; only being fired at does.
// All at once gives 1 - 0.3 - 0.1 - 0.4 - 0.25 = -0.05, which the floor lifts to 0.1.
TEST(Meters, EffectivenessTable) {
    struct Case {
        const char* name;
        Stance stance;
        MoveState moving;
        CombatState combatState;
        float cohesion;
        float expected;
    };
    // Base 1; penalties: fall back 0.3, open fire 0.2, cohesion 0.4 x (1 - c), moving 0.1,
    // under fire 0.25; the floor is 0.1.
    const Case cases[] = {
        {"calm", Stance::Normal, MoveState::Stopped, CombatState::None, 1.0f, 1.0f},
        {"falling back", Stance::FallBack, MoveState::Stopped, CombatState::None, 1.0f, 0.7f},
        {"firing, moving", Stance::OpenFire, MoveState::Moving, CombatState::None, 1.0f, 0.7f},
        {"half cohesion, engaging only", Stance::Normal, MoveState::Stopped, CombatState::Engaging, 0.5f, 0.8f},
        {"under fire", Stance::Normal, MoveState::Stopped, CombatState::FiredAt, 1.0f, 0.75f},
        {"everything", Stance::FallBack, MoveState::Moving, CombatState::EngagingAndFiredAt, 0.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(1);
        UnitStats& s = *view->unitStats;
        s.fallBackPenalty = 0.3f;
        s.openFirePenalty = 0.2f;
        s.cohesionPenalty = 0.4f;
        s.movingPenalty = 0.1f;
        s.underFirePenalty = 0.25f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->stance = c.stance;
        self.unit->SetMoving(c.moving);
        self.unit->SetCombatState(c.combatState);
        // Cohesion is written after the setters, so the value read below has to follow the current
        // field and not an effectiveness stored by an earlier call.
        self.unit->cohesion = c.cohesion;
        EXPECT_NEAR(self.unit->GetEffectiveValue(), c.expected, 1e-6);
    }
}

// The two thresholds form a hysteresis: the flag rises below 0.3 and falls only at 0.6, so a unit
// wavering between them does not flip. With a cohesion penalty of 1 and no other penalty,
// effectiveness equals cohesion down to the floor.
TEST(Meters, LostBelowTheThresholdFoundAgainAtTheFoundThreshold) {
    CombatRig rig;
    auto view = Fighter(0);
    view->unitStats->lostEnabled = view->unitStats->canGetLost = true;
    view->unitStats->lostThreshold = 0.3f;
    view->unitStats->foundThreshold = 0.6f;
    view->unitStats->cohesionPenalty = 1.0f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    self.unit->cohesion = 0.0f;  // effectiveness at its floor 0.1
    self.unit->ComputeEffectiveness();
    self.unit->CheckLost();
    EXPECT_TRUE(self.unit->IsLost());
    self.unit->cohesion = 0.5f;
    // CheckLost is not called again. From here on ComputeEffectiveness alone has to bring the flag
    // up to date, and reaching 0.6 exactly is enough to clear it.
    self.unit->ComputeEffectiveness();
    EXPECT_TRUE(self.unit->IsLost()) << "0.5 is below the found threshold";
    self.unit->cohesion = 0.6f;
    self.unit->ComputeEffectiveness();
    EXPECT_FALSE(self.unit->IsLost());
    EXPECT_EQ(self.radio->Count("position regained"), 1);
}

// The radio fake decides whether a meter crossing counts as reported, and only then does the
// campaign hear of it. Both SetMorale and ReduceMorale take this path, so the second pair of calls
// gives two events, each carrying the view's unit id. The promotion comes even though the morale
// is falling.
TEST(Meters, AReportedMoraleCrossingPromotesASoldier) {
    CombatRig rig;
    auto view = Fighter(1);
    view->unitId = 31;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    testing::FakeCampaign& campaign = testing::FakeCampaign::Install(true);
    // A divisor of 1 leaves the loss as it is, so the last call takes 0.1 from 0.5 and ends at
    // 0.4.
    campaign.statAnswer = 1.0f;  // the loss stat's campaign divisor
    using E = CampaignManager::SoldierEvent;
    self.unit->SetMorale(0.6f);
    self.unit->ReduceMorale(0.1f);
    EXPECT_TRUE(campaign.soldierEvents.empty()) << "no crossing reported";
    self.radio->crossMeter = true;
    self.unit->SetMorale(0.5f);
    self.unit->ReduceMorale(0.1f);
    EXPECT_EQ(campaign.CountEvents(E::Promote), 2);
    EXPECT_EQ(campaign.soldierEventUnits, (std::vector<int>{31, 31}));
    EXPECT_FLOAT_EQ(self.unit->GetMorale(), 0.4f);
}

// The amount is multiplied by the loss stat before it is subtracted: 0.5 - 0.5 x 2 = -0.5 is
// clamped to 0, and 0.5 + 1 x 2 = 2.5 is clamped to 1. A negative amount therefore raises the
// morale.
TEST(Meters, ReduceMoraleClampsToTheUnitRangeAndNeverBreaks) {
    struct Case {
        const char* name;
        float amount;
        float expected;
    };
    // Morale 0.5, loss stat 2, morale cap 0.5.
    const Case cases[] = {
        {"below 0", 0.5f, 0.0f},
        {"above the cap: clamped to 1, not to the cap", -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->lossMoraleImpact = 2.0f;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        // The cap lies below 1 so that the two possible clamps differ: a clamp to the cap would
        // leave 0.5 in the second case.
        self.unit->cohesionCap = 0.5f;
        self.unit->morale = 0.5f;
        self.unit->ReduceMorale(c.amount);
        EXPECT_FLOAT_EQ(self.unit->GetMorale(), c.expected);
        EXPECT_EQ(self.unit->GetEndState(), EndState::InPlay);
        EXPECT_FALSE(self.unit->IsOutOfPlay());
    }
    // The counterpart on a new unit: the same morale of 0 breaks it when it comes through
    // SetMorale.
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    self.unit->SetMorale(0.0f);
    EXPECT_EQ(self.unit->GetEndState(), EndState::Broken) << "SetMorale checks the morale, ReduceMorale does not";
}

// The lock is tested before everything else and freezes the flag either way. Next, a disabled
// feature or a unit that cannot get lost clears the flag. Only then is effectiveness compared,
// strictly: 0.1 is not below a threshold of 0.1.
TEST(Meters, LostFlagGates) {
    struct Case {
        const char* name;
        bool enabled, canGetLost, locked, wasLost;
        float threshold;
        bool lost;
        int events;
    };
    // Effectiveness 0.1, the floor.
    const Case cases[] = {
        {"raised once below the threshold", true, true, false, false, 0.3f, true, 1},
        {"not at the threshold", true, true, false, false, 0.1f, false, 0},
        {"the feature off clears it", false, true, false, true, 0.3f, false, 0},
        {"a unit that cannot get lost is cleared", true, false, false, true, 0.3f, false, 0},
        {"locked keeps it raised", false, true, true, true, 0.3f, true, 0},
        {"locked never raises it", true, true, true, false, 0.3f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        view->unitStats->lostEnabled = c.enabled;
        view->unitStats->canGetLost = c.canGetLost;
        view->unitStats->lostThreshold = c.threshold;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        auto& trigger = self.object->AddComponent<UnitEventTrigger>();
        // The trigger is added after the unit was made, so the unit's pointer to it is set by
        // hand.
        self.unit->eventTrigger = &trigger;
        int events = 0;
        trigger.onEffectiveLow.AddListener([&] { ++events; });
        // CheckLost judges the stored effectiveness, so writing the field is enough and no stats
        // need to be arranged for it.
        self.unit->effectiveness = 0.1f;
        self.unit->lost = c.wasLost;
        self.unit->lostLocked = c.locked;
        self.unit->CheckLost();
        // The second call shows that the event belongs to the change and not to the state: a unit
        // that is already lost raises it no more.
        self.unit->CheckLost();
        EXPECT_EQ(self.unit->IsLost(), c.lost);
        EXPECT_EQ(events, c.events);
    }
}

// The enemy stands 0.01 world units away, well inside the radius, and its malus of 4 would take
// the cap from 1 to -3. The result must stop at 0.
TEST(Support, CohesionCapNeverBelowZero) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(0));
    rig.Unit("Enemy", {1.01f, 0, 1}, Fighter(1));
    testing::FakeCampaign& campaign = testing::FakeCampaign::Install(true);
    campaign.statAnswer = 4.0f;
    campaign.SetAuraRadius(1000.0f);
    self.unit->ApplyCampaignSupport();
    EXPECT_FLOAT_EQ(self.unit->GetCohesionCap(), 0.0f);
}

// Each call starts again from 1 and adds or subtracts for every other unit that counts, so a
// friend gives 1 + 0.25 and an enemy 1 - 0.125. At 1.05 the other unit is 0.05 away and within
// reach; at 1.15 it is 0.15 away and beyond it.
TEST(Support, NearbyUnitsInPlayMoveTheCapFromOne) {
    struct Case {
        const char* name;
        int otherSide;
        float otherX;  // the support radius is 1000 map units: 0.1 world units
        bool otherOutOfPlay, carried, campaign;
        float cap;
    };
    // Support bonus 0.25, enemy malus 0.125; the unit itself is side 0 and is no support of its own.
    const Case cases[] = {
        {"a friend adds its bonus", 0, 1.05f, false, false, true, 1.25f},
        {"an enemy subtracts its malus", 1, 1.05f, false, false, true, 0.875f},
        {"another side changes nothing", 2, 1.05f, false, false, true, 1.0f},
        {"a friend out of play", 0, 1.05f, true, false, true, 1.0f},
        {"a friend beyond the radius", 0, 1.15f, false, false, true, 1.0f},
        {"while carried", 0, 1.05f, false, true, true, 1.0f},
        {"outside the campaign", 0, 1.05f, false, false, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        auto view = Fighter(0);
        view->unitId = 10;
        auto otherView = Fighter(c.otherSide);
        otherView->unitId = 20;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        UnitParts other = rig.Unit("Other", {c.otherX, 0, 1}, otherView);
        other.unit->SetOutOfPlay(c.otherOutOfPlay);
        auto& transportable = self.object->AddComponent<Transportable>();
        transportable.carried = c.carried;
        self.unit->transportable = &transportable;
        testing::FakeCampaign& campaign = testing::FakeCampaign::Install(c.campaign);
        campaign.SetAuraRadius(1000.0f);
        campaign.statAnswers = {{13, 0.25f}, {14, 0.125f}};  // support bonus, enemy malus
        // A starting cap of 0.5 and two calls expose any result built on the previous cap: a
        // friend would then give 1.0 instead of 1.25. The cases without support must also return
        // to 1 and not keep 0.5.
        self.unit->cohesionCap = 0.5f;
        self.unit->ApplyCampaignSupport();
        self.unit->ApplyCampaignSupport();
        EXPECT_FLOAT_EQ(self.unit->GetCohesionCap(), c.cap) << "from 1 at every step";
        // The two units have different ids, so this shows whose stats are asked for: the bonus or
        // malus belongs to the neighbour, not to the unit receiving it.
        for (const auto& ask : campaign.asked) {
            if (ask.stat == 13 || ask.stat == 14) {
                EXPECT_EQ(ask.unitId, 20) << "the other unit's value";
            }
        }
    }
}

}  // namespace
}  // namespace game
