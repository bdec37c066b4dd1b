// Battle events into the campaign: the values a campaign unit hands its battle unit, hits that
// wound and kill named soldiers, deployments, glossary unlocks and point awards with their
// journal lines and notifications, reinforcements, and the level-up perk.
#include <gtest/gtest.h>

#include <functional>

#include "campaign/campaign_unit_link.h"
#include "mission/int_pair.h"
#include "tests/campaign/campaign_play_fixture.h"
#include "units/unit_campaign.h"

namespace game {
namespace {

using engine::LogLevel;

class BattleEventsTest : public testing::CampaignPlayFixture {
protected:
    BattleEventsTest() {
        InstallCampaignUnitLink();
        unit = Unit(1);
        unit->isDeployed = true;
    }
    std::shared_ptr<QX_UnitSO> unit;
};

TEST_F(BattleEventsTest, AStatsViewTakesItsCampaignUnitsValuesOnlyWhileTheCampaignIsActive) {
    auto setStat = [&](int id, float bonus, float value) {
        CampaignStat& s = *unit->stats.GetStat(id);
        s.bonus = bonus;
        s.value = value;
    };
    setStat(20, 0.5f, 9.0f);  // additive: the view's 3.0 plus the bonus, whatever the value
    setStat(2, 0.5f, 2.5f);   // value: replaces the view's own
    setStat(0, 0.0f, 1.5f);
    setStat(1, -0.25f, 7.0f);
    QX_UniversalStatsSO& stats = *view;
    stats.unitStats->fireRange = 1.0f;
    stats.unitStats->maxAmmunition = 1.0f;
    stats.unitStats->firepower = 1.0f;
    stats.unitStats->strength = 30;
    stats.unitStats->startingMorale = 0.6f;
    struct Case {
        const char* name;
        std::function<float()> read;
        float off, on;
    } cases[] = {
        {"sight (20)", [&] { return stats.GetSightRange(); }, 3.0f, 3.5f},
        {"fire range (2)", [&] { return stats.GetFireRange(); }, 1.0f, 2.5f},
        {"ammunition (0)", [&] { return stats.GetMaxAmmunition(); }, 1.0f, 1.5f},
        {"firepower (1)", [&] { return stats.GetFirepower(); }, 1.0f, 0.75f},
        {"starting meter", [&] { return stats.GetStartingMorale(); }, 0.6f, 1.0f},
        // The strength always comes from the campaign unit: 3 available soldiers plus 1.
        {"strength", [&] { return static_cast<float>(stats.GetStrength()); }, 4.0f, 4.0f},
    };
    for (const bool active : {false, true}) {
        Manager().isActive = active;
        for (stats.unitId = 1; const Case& c : cases) EXPECT_FLOAT_EQ(c.read(), active ? c.on : c.off) << c.name;
        stats.unitId = 0;  // a battle unit of no campaign unit: its own values
        for (const Case& c : cases) {
            if (std::string(c.name) != "strength") {
                EXPECT_FLOAT_EQ(c.read(), c.off) << c.name << " of unit 0";
            }
        }
        EXPECT_EQ(stats.GetStrength(), 30);
    }
}

TEST_F(BattleEventsTest, AHitWoundsThenKillsANamedSoldierAndTheDeadAreNotHitAgain) {
    const auto jan = Soldier(1);
    scripted->queue = {0.0f, 0.9f};  // soldier 1 of 3; no severe wound
    UnitCampaign::Get().WoundSoldiers(1, 1);
    EXPECT_TRUE(jan->HoldsTrait(*wound));
    EXPECT_TRUE(jan->IsAvailable());
    scripted->queue = {0.0f};
    UnitCampaign::Get().KillSoldier(1);
    EXPECT_TRUE(jan->IsDead());
    EXPECT_EQ(unit->GetStrength(), 3);
    EXPECT_EQ(unit->GetDeadCount(), 1);
    // The next death falls on a living soldier: the dead one is never counted twice.
    scripted->queue = {0.0f};
    UnitCampaign::Get().KillSoldiers(1, 1);
    EXPECT_EQ(unit->GetDeadCount(), 2);
    EXPECT_TRUE(Soldier(2)->IsDead());

    // A unit never deployed, and a battle unit of no campaign unit: nothing, silently.
    log.Clear();
    UnitCampaign::Get().KillSoldier(2);
    UnitCampaign::Get().KillSoldier(99);
    EXPECT_EQ(Unit(2)->GetDeadCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    // Off the campaign nothing is hit.
    Manager().isActive = false;
    UnitCampaign::Get().KillSoldier(1);
    EXPECT_EQ(unit->GetDeadCount(), 2);
}

TEST_F(BattleEventsTest, DeploymentUnlockAndAwardEachWriteTheirLineOnce) {
    unit->isDeployed = false;
    const std::size_t lines = State().journal.size();
    CampaignManager::MarkUnitDeployed(1);
    CampaignManager::MarkUnitDeployed(1);
    CampaignManager::UnlockGlossaryEntry(*glossaryEntry);
    CampaignManager::UnlockGlossaryEntry(*glossaryEntry);
    CampaignManager::AwardUnitPoints(IntPair{1, 10});
    CampaignManager::AwardUnitPoints(IntPair{1, 10});
    CampaignManager::AwardUnitPoints(IntPair{2, 10});  // never deployed: nothing
    EXPECT_TRUE(unit->isDeployed);
    EXPECT_TRUE(State().glossary.front()->isUnlocked);
    EXPECT_EQ(unit->points, 20);
    EXPECT_EQ(Unit(2)->points, 0);
    ASSERT_EQ(State().journal.size(), lines + 2);
    EXPECT_EQ(JournalKinds().back(), 2);
    EXPECT_EQ(State().journal[lines].unit, unit);
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"Deployed: Unit 1", "Unlocked: ", "Points: Unit 1 (+20)"}));
}

TEST_F(BattleEventsTest, ResupplyAwardsDeliveryPointsAndBringsRecruits) {
    Manager().deliveryPointsEntry = Entry("delivery", ConfigValueType::Int);
    Manager().deliveryPointsEntry->defaultInt = 5;
    Manager().recruitRank = recruit;
    State().recruitPool = {NewSoldier(50, 3, 3, ranks[0])};
    scripted->queue = {0.0f, 0.5f, 0.0f, 0.0f};  // pool pick; names and rank of the new recruit
    UnitCampaign::Get().AwardPointsAndReinforce(1, 1, 2);
    EXPECT_EQ(unit->points, 10) << "two members at 5 points";
    ASSERT_EQ(unit->soldiers.size(), 5u);
    EXPECT_EQ(unit->soldiers[3]->id, 50) << "the pool's soldier first";
    EXPECT_TRUE(State().recruitPool.empty());
    const QX_SoldierSO& made = *unit->soldiers[4];
    EXPECT_EQ(made.id, 6) << "the next soldier id";
    EXPECT_EQ(made.age, 19);
    EXPECT_FLOAT_EQ(made.condition, 1.0f);
    EXPECT_TRUE(made.HoldsTrait(*recruit));
    EXPECT_EQ(made.portrait, portraitDefault);

    // A supply base awards nobody (13): a warning, yet the members still come back.
    log.Clear();
    UnitCampaign::Get().AwardPointsAndReinforce(13, 1, 1);
    EXPECT_EQ(unit->points, 10);
    EXPECT_EQ(unit->soldiers.size(), 6u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // A reinforced id without a campaign unit: a warning, no crash.
    UnitCampaign::Get().AwardPointsAndReinforce(13, 77, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"77"}), 1);
}

TEST_F(BattleEventsTest, ALevelUpGivesAWeightedPerkToASoldierWithRoomForIt) {
    marksman->tags = {1};  // weight 1: listed once, then twice more
    steady->tags = {0};    // weight 3: matches any unit, listed once
    unit->perkTags = {1};
    scripted->queue = {0.0f};
    EXPECT_EQ(Manager().PickPerk(*unit), marksman);
    scripted->queue = {0.3f};
    EXPECT_EQ(Manager().PickPerk(*unit), steady) << "draw 1 of [marksman, steady, marksman, marksman]";
    scripted->queue = {0.8f};
    EXPECT_EQ(Manager().PickPerk(*unit), marksman) << "draw 3: weight 1 stands three times";

    // Soldiers 1 and 3 have room; soldier 2 holds the most perks allowed.
    Manager().maxPerks = 1;
    Soldier(2)->AppendTrait(steady, false);
    scripted->queue = {0.0f, 0.99f};  // the perk: marksman; the soldier: the last of the weighted list
    unit->AddPoints(100);
    EXPECT_EQ(unit->level, 1);
    EXPECT_TRUE(Soldier(1)->HoldsTrait(*marksman) || Soldier(3)->HoldsTrait(*marksman));
    EXPECT_FALSE(Soldier(2)->HoldsTrait(*marksman));
    EXPECT_EQ(JournalKinds().back(), 3);
    EXPECT_EQ(State().journal.back().trait, marksman);
    EXPECT_NE(State().journal.back().soldier, nullptr);
    EXPECT_EQ(Notifications().front(), "Level: Unit 1");

    // Nobody has room: the unit takes the perk itself.
    Soldier(1)->AppendTrait(steady, false);
    Soldier(3)->AppendTrait(steady, false);
    scripted->queue = {0.0f};
    unit->AddPoints(200);
    EXPECT_EQ(unit->level, 2);
    EXPECT_EQ(unit->traits.back(), marksman);
    EXPECT_EQ(State().journal.back().soldier, nullptr);
}

}  // namespace
}  // namespace game
