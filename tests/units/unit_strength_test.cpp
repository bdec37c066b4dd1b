// Strength of units: losses and their counters, custom strength, the total of members and the
// ageing of wounded records.
#include <gtest/gtest.h>

#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/random.h"
#include "tests/units/campaign_fake.h"
#include "tests/units/combat_rig.h"
#include "tests/units/unit_rig.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// Traced with 3 soldiers per member on side 0: two wounds put 6 into A1 and one kill puts 3 into
// A2. The wounded member who then dies moves a single count, not three, from A1 to A2, giving 5
// and 4. In the third case that move happens in the B pair alone, so the A pair stays at 6 and 3.
TEST(Losses, CountersOfBothSides) {
    struct Case {
        int side, allegiance;
        int a1, a2, b1, b2;  // after one wound, one kill and one wounded member dying
    };
    const Case cases[] = {
        // Two wounds and a kill count 3 soldiers each; a dying wounded member moves one count.
        {0, 0, 6 - 1, 3 + 1, 0, 0},
        {1, 1, 0, 0, 6 - 1, 3 + 1},
        {1, 0, 6, 3, 6 - 1, 3 + 1},  // allegiance 0 on side 1: both pairs count the losses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " allegiance " << c.allegiance);
        CombatRig rig;
        auto view = Fighter(c.side, 12);
        view->unitStats->allegiance = c.allegiance;
        view->unitStats->soldiersPerMember = 3;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        // 12 soldiers at 3 per member make 4 members; the four expected totals rest on this
        // number.
        ASSERT_EQ(self.unit->GetMembers(), 4);
        engine::ScriptedRandom r({0.5f, 0.0f});
        self.unit->LoseMember(false);
        self.unit->LoseMember(false);
        self.unit->KillMember(false);
        self.unit->WoundedMemberDies(false);
        EXPECT_EQ(MissionManager::GetCounterA1(), c.a1);
        EXPECT_EQ(MissionManager::GetCounterA2(), c.a2);
        EXPECT_EQ(MissionManager::GetCounterB1(), c.b1);
        EXPECT_EQ(MissionManager::GetCounterB2(), c.b2);
        // The unit's own counts are in members, not soldiers: one killed outright plus one who
        // died of wounds make 2, and of the two wounded one is left.
        EXPECT_EQ(self.unit->GetKilledCount(), 2);
        EXPECT_EQ(self.unit->GetWoundedCount(), 1);
    }
}

// For a fresh unit of four, 0.75 matches the loss of one member in four. The kill then costs
// double, shared among the three members present before it: 0.75 - 0.667 leaves about 0.083.
TEST(Losses, WoundAndKillMoraleAndTheLastMember) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1));
    engine::ScriptedRandom r({0.5f});
    self.unit->LoseMember(true);
    EXPECT_EQ(self.unit->GetMembers(), 3);
    EXPECT_FLOAT_EQ(self.unit->GetMorale(), 0.75f);
    EXPECT_FLOAT_EQ(self.unit->GetCohesion(), 0.75f);
    self.unit->KillMember(true);  // loss 2 x 1 / 3
    EXPECT_NEAR(self.unit->GetMorale(), 0.75f - 2.0f / 3.0f, 1e-6);

    UnitParts last = rig.Unit("Last", {1, 0, 2}, Fighter(1, 1));
    last.unit->morale = 5.0f;  // keeps the unit from breaking, to see the destroyed order alone
    last.unit->LoseMember(true);
    EXPECT_EQ(last.unit->GetEndState(), EndState::Destroyed);
    EXPECT_EQ(last.unit->GetWoundedCount(), 1);
    // The counter is shared by the units of a side: one wound from Self and one from Last. The
    // kill of Self is not in it.
    EXPECT_EQ(MissionManager::GetCounterB1(), 2);
    // An ASSERT, since the two lines after it index into the list and must not run on a shorter
    // one.
    ASSERT_EQ(last.radio->reports.size(), 2u);
    // The destroyed report comes out before the report of the wound that caused it, so the end of
    // the unit is settled inside the loss, ahead of its own message.
    EXPECT_EQ(last.radio->reports[0], "destroyed");
    EXPECT_EQ(last.radio->reports[1], "wounded");
}

// Starting from 10 members, three wounds and two kills leave 5. No campaign is installed here, so
// the losses act on the unit's own members and records.
TEST(Losses, ScriptedLossesActNTimesOutsideTheCampaign) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1, 10));
    engine::ScriptedRandom r({0.5f, 0.5f, 0.5f});
    self.unit->WoundMembers(3);
    self.unit->KillMembers(2);
    EXPECT_EQ(self.unit->GetMembers(), 5);
    EXPECT_EQ(self.unit->GetWoundedCount(), 3);
    EXPECT_EQ(self.unit->GetKilledCount(), 2);
    EXPECT_TRUE(self.radio->reports.empty()) << "scripted losses are not reported";
}

// With a campaign installed, the scripted losses still lower the member count, and each one also
// raises its own campaign event. 8 soldiers at 2 per member give 4 members, so two wounds leave 2.
TEST(Losses, InTheCampaign) {
    CombatRig rig;
    testing::FakeCampaign& campaign = testing::FakeCampaign::Install(true);
    auto view = Fighter(1, 8);
    view->unitStats->soldiersPerMember = 2;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    using E = CampaignManager::SoldierEvent;
    self.unit->WoundMembers(2);
    EXPECT_EQ(campaign.CountEvents(E::Wound), 2);
    EXPECT_EQ(self.unit->GetMembers(), 2);
    UnitParts other = rig.Unit("Other", {1, 0, 2}, Fighter(1, 4));
    // Read from the unit instead of being assumed, so that the checks below measure just the three
    // kills.
    const int before = other.unit->GetMembers();
    other.unit->KillMembers(3);
    EXPECT_EQ(campaign.CountEvents(E::Kill), 3);
    EXPECT_EQ(other.unit->GetMembers(), before - 3);
    EXPECT_EQ(other.unit->GetKilledCount(), 3);

    // A campaign unit without a free soldier is destroyed by the next hit, which still counts.
    campaign.withoutFreeSoldier = true;
    campaign.scheduleAnswer = false;  // not wounded-only
    engine::ScriptedRandom r({0.9f, 0.5f});
    // Cleared so that the warning looked for at the end can come from the hit alone.
    rig.log.Clear();
    self.unit->Hit(nullptr, true);
    EXPECT_EQ(self.unit->GetEndState(), EndState::Destroyed);
    // Destroyed does not mean empty here: the hit takes one of the two remaining members, and the
    // unit ends with the other still counted.
    EXPECT_EQ(self.unit->GetMembers(), 1);
    // Three wounded members of 2 soldiers each: two from WoundMembers and one from the destroying
    // hit. The kills of Other do not show up in this counter.
    EXPECT_EQ(MissionManager::GetCounterB1(), 3 * 2);
    EXPECT_EQ(campaign.CountEvents(E::WoundMember), 1);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Warning, {"Self"}));
}

TEST(Strength, CustomStrengthAndZeroSoldiersPerMember) {
    CombatRig rig;
    // The last argument holds back the spawn, because the custom numbers have to be set before
    // Spawn reads them.
    UnitParts p = rig.MakeUnit("Custom", {1, 0, 1}, Fighter(1), false);
    p.unit->useCustomStrength = true;
    p.unit->customMembers = 5;
    p.unit->customWounded = 2;
    p.unit->customKilled = 1;
    p.unit->Spawn();
    EXPECT_EQ(p.unit->GetMembers(), 5);
    EXPECT_EQ(p.unit->GetWoundedCount(), 2);
    EXPECT_EQ(p.unit->GetKilledCount(), 1);
    // The initial strength includes the losses the unit starts with: 5 fit + 2 wounded + 1 killed
    // = 8. The morale cap is the fit share of that number, 5 / 8 = 0.625.
    EXPECT_EQ(p.unit->initialMembers, 8);
    EXPECT_FLOAT_EQ(p.unit->GetMoraleCap(), 5.0f / 8.0f);
    p.unit->members = 0;
    EXPECT_FLOAT_EQ(p.unit->GetMoraleCap(), 1.0f / 8.0f) << "no fit members still count one";

    auto broken = Fighter(1, 7);
    // With 0 soldiers per member there is nothing to divide by, so the 7 soldiers become 7 members
    // and each loss counts as 1.
    broken->unitStats->soldiersPerMember = 0;
    rig.log.Clear();
    UnitParts q = rig.MakeUnit("Broken", {1, 0, 2}, broken);
    EXPECT_EQ(q.unit->GetMembers(), 7);
    q.unit->LoseMember(false);
    q.unit->KillMember(false);
    EXPECT_EQ(MissionManager::GetCounterB1() + MissionManager::GetCounterB2(), 2) << "counted as 1 each";
    // The bad setting matters at the spawn and at both losses, yet the error must not repeat with
    // each use.
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"soldiers per member"}), 1) << "said once per unit";

    // A negative member count set by a script leaves no member to share a loss with: the
    // morale loss is finite, never a division by zero.
    q.unit->SetMembers(-1);
    q.unit->AddWoundedRecord();
    // RecordHelpers below traces the divisor of this loss as members + 1, which is exactly zero
    // for -1 members. That makes -1 the value to try.
    q.unit->RemoveWoundedAt(0, true);
    EXPECT_TRUE(std::isfinite(q.unit->GetMorale()));
    EXPECT_TRUE(std::isfinite(q.unit->cohesion));
}

// AddWoundedRecords adds records without taking fit members away, so 4 stay fit in both cases. The
// vehicle's total is 4 + 2 = 6, while the personnel unit's total stays at 4.
TEST(Strength, TheTotalCountsTheWoundedOfClass1Only) {
    for (UnitClass unitClass : {UnitClass::Personnel, UnitClass::Vehicle}) {
        SCOPED_TRACE(static_cast<int>(unitClass));
        CombatRig rig;
        auto view = Fighter(1);
        view->unitStats->unitClass = unitClass;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->AddWoundedRecords(2);
        EXPECT_EQ(self.unit->GetTotalMembers(), unitClass == UnitClass::Vehicle ? 6 : 4);
    }
}

// Sets up a mission whose one relevant setting is whether the wounded may die. The struct only
// points at the manager, which belongs to its game object. Each test creates it after the rig and
// before the unit.
struct MissionWithBleeding {
    MissionManager* manager = nullptr;
    explicit MissionWithBleeding(bool woundedMayDie) {
        auto& go = engine::GameObject::Create("Mission");
        manager = &go.AddComponent<MissionManager>();
        manager->missionStats = std::make_shared<MissionStats>();
        manager->missionStats->woundedMayDie = woundedMayDie;
        // Set by hand, so that code reading the mission through the static instance finds this
        // manager and its flag.
        MissionManager::instance = manager;
    }
};

TEST(Wounded, AgeingReportsCriticalOnceAndDeathWithoutCounters) {
    CombatRig rig;
    MissionWithBleeding mission(true);
    auto view = Fighter(1);
    view->unitStats->woundedBleedOut = true;
    view->unitStats->woundedBleedRate = 0.01f;  // per game second
    view->unitStats->woundedCriticalCondition = 0.3f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    // Starts just above the critical 0.3, so the threshold is crossed during the run. At 0.01 per
    // game second, 0.31 lasts about 31 game seconds. Assigning the list directly also needs no
    // random draw for the condition.
    self.unit->wounded = {UnitMemberRecord(0.31f)};
    const float morale = self.unit->GetMorale();
    // 60 frames at game speed 60: one game minute per frame-second.
    for (int i = 0; i < 120 && self.unit->GetWoundedCount() > 0; ++i) {
        // The frame has to pass first, because ageing works on elapsed game time. The limit of 120
        // rounds only ends the loop if the member never dies.
        rig.engine.Step(1);
        self.unit->AgeWounded();
    }
    EXPECT_EQ(self.unit->GetWoundedCount(), 0);
    EXPECT_EQ(self.unit->GetKilledCount(), 1);
    // The condition stays below the threshold for many rounds before death, so a count of 1 shows
    // that the report is tied to the crossing and not to the state.
    EXPECT_EQ(self.radio->Count("critical"), 1);
    EXPECT_EQ(self.radio->Count("died of wounds"), 1);
    EXPECT_LT(self.unit->GetMorale(), morale) << "the kill morale loss applies";
    EXPECT_EQ(MissionManager::GetCounterB1() + MissionManager::GetCounterB2(), 0);
}

// At a rate of 1 per game second a condition of 0.01 would run out almost at once, so a record
// that survives ten frames shows that the end state stops the ageing.
TEST(Wounded, TheWoundedOfADestroyedUnitDoNotAge) {
    CombatRig rig;
    MissionWithBleeding mission(true);
    auto view = Fighter(1, 1);
    view->unitStats->woundedBleedOut = true;
    view->unitStats->woundedBleedRate = 1.0f;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
    self.unit->wounded = {UnitMemberRecord(0.01f)};
    self.unit->KillMember(true);
    ASSERT_EQ(self.unit->GetEndState(), EndState::Destroyed);
    // Taken after the kill that destroys the unit, so only a death from ageing could change it.
    const int killed = self.unit->GetKilledCount();
    rig.engine.Step(10);
    self.unit->AgeWounded();
    EXPECT_EQ(self.unit->GetWoundedCount(), 1);
    EXPECT_EQ(self.unit->GetKilledCount(), killed);
    EXPECT_EQ(self.radio->Count("died of wounds"), 0);
}

// Each case breaks one condition and keeps the others: first the mission flag is off for
// personnel, then it is on for a vehicle. At this rate 0.5 would be used up in half a game second,
// so an unchanged value means no ageing at all.
TEST(Wounded, NoAgeingWithoutTheMissionFlagOrForVehicles) {
    for (const auto& [flag, unitClass] : {std::pair{false, UnitClass::Personnel}, std::pair{true, UnitClass::Vehicle}}) {
        CombatRig rig;
        MissionWithBleeding mission(flag);
        auto view = Fighter(1);
        view->unitStats->woundedBleedOut = true;
        view->unitStats->woundedBleedRate = 1.0f;
        view->unitStats->unitClass = unitClass;
        UnitParts self = rig.Unit("Self", {1, 0, 1}, view);
        self.unit->wounded = {UnitMemberRecord(0.5f)};
        rig.engine.Step(10);
        self.unit->AgeWounded();
        EXPECT_FLOAT_EQ(self.unit->wounded[0].condition, 0.5f);
    }
}

TEST(Wounded, RecordHelpers) {
    CombatRig rig;
    UnitParts self = rig.Unit("Self", {1, 0, 1}, Fighter(1, 9));
    // Lists the conditions in record order. As the conditions differ, comparing lists tells which
    // record was removed, not just how many are left.
    const auto conditions = [&] {
        std::vector<float> c;
        for (const UnitMemberRecord& w : self.unit->wounded) c.push_back(w.condition);
        return c;
    };
    {
        // Three new records (their conditions), then two random removals without morale loss:
        // the index 2 of three, then the index 0 of two.
        engine::ScriptedRandom r({0.5f, 0.6f, 0.7f, 2.0f, 0.0f});
        self.unit->SetWoundedCount(3);
        EXPECT_EQ(self.unit->GetMemberRecordCount(), 3);
        EXPECT_EQ(conditions(), (std::vector<float>{0.5f, 0.6f, 0.7f}));
        // The draw 2.0 removes index 2 and leaves 0.5 and 0.6; the draw 0.0 then removes index 0
        // and leaves 0.6.
        self.unit->SetWoundedCount(1);
        EXPECT_EQ(conditions(), (std::vector<float>{0.6f}));
        EXPECT_FLOAT_EQ(self.unit->GetMorale(), 1.0f);
        EXPECT_EQ(r.remaining(), 0u);
    }
    {
        // Two more records; then removals with the kill morale loss (2 / (9 + 1) each); of five
        // asked, those beyond the records do nothing.
        engine::ScriptedRandom r({0.8f, 0.9f, 2.0f, 0.0f, 0.0f});
        self.unit->SetWoundedCount(3);
        self.unit->RemoveWounded(1, true);
        EXPECT_EQ(conditions(), (std::vector<float>{0.6f, 0.8f})) << "the index 2 of three";
        EXPECT_NEAR(self.unit->GetMorale(), 0.8f, 1e-6f);
        // Members stay at 9, so each removal costs 2 / 10 = 0.2. Only the two existing records
        // cost anything: 0.8 - 0.2 - 0.2 = 0.4.
        self.unit->RemoveWounded(5, true);
        EXPECT_EQ(self.unit->GetMemberRecordCount(), 0);
        EXPECT_NEAR(self.unit->GetMorale(), 0.4f, 1e-6f);
        EXPECT_EQ(r.remaining(), 0u);
    }
    engine::ScriptedRandom r({0.5f, 0.5f});
    self.unit->AddWoundedRecords(2);
    self.unit->RemoveRandomWounded(false);
    self.unit->ClearWounded();
    EXPECT_EQ(self.unit->GetMemberRecordCount(), 0);
    self.unit->RemoveRandomWounded(true);  // no record: nothing, no morale loss
    EXPECT_NEAR(self.unit->GetMorale(), 0.4f, 1e-6f);
    // Writing the field does not end the unit; the call to CheckDestroyed does. One fit member
    // keeps it in play, and none destroys it.
    self.unit->members = 1;
    self.unit->CheckDestroyed();
    EXPECT_EQ(self.unit->GetEndState(), EndState::InPlay);
    self.unit->members = 0;
    self.unit->CheckDestroyed();
    EXPECT_EQ(self.unit->GetEndState(), EndState::Destroyed);
}

}  // namespace
}  // namespace game
