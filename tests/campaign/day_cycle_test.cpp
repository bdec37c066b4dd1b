// The campaign's day cycle: the after-mission pass of a won mission and the next day, each acting
// once per mission, with the mission's awards, the condition loss of the living, the balance of
// unit strength and the day's score from the weakest unit.
#include <gtest/gtest.h>

#include "campaign/campaign_state_router.h"
#include "foundation/campaign_hooks.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "tests/campaign/campaign_play_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

class DayCycleTest : public testing::CampaignPlayFixture {
protected:
    DayCycleTest() {
        auto stats = std::make_shared<MissionStats>();
        stats->campaignFloat = 0.1f;  // condition loss
        stats->campaignIntA = 2;      // perk points
        stats->campaignIntB = 3;      // recruits
        auto& mission = engine::GameObject::Create("Mission").AddComponent<MissionManager>();
        mission.missionStats = stats;
        MissionManager::instance = &mission;
        Manager().conditionLossSpread = Tuning("spread", 0.2f);
        Manager().maxRecruitAllowance = Entry("maxRecruits", ConfigValueType::Int);
        Manager().maxRecruitAllowance->defaultInt = 6;
        auto& router = engine::GameObject::Create("Router").AddComponent<CampaignStateRouter>();
        router.onAfterMission.AddListener([this] { ++screensOpened; });
        CampaignStateRouter::instance = &router;
        // The mission stays loaded after the next day: the state is kept to be looked at.
        campaignHooks->clearState = [] {};
        Unit(1)->isDeployed = true;
        Unit(2)->isDeployed = true;
        log.Clear();
    }
    int screensOpened = 0;
};

TEST_F(DayCycleTest, FinishMissionActsOncePerMission) {
    for (const auto& s : Unit(1)->soldiers) s->condition = 1.0f;
    // Per soldier: the sickness draw (above its chance), the sign, the spread.
    scripted->queue = {0.5f, 1.0f, 0.0f,   // soldier 1: +1, no spread
                       0.5f, 0.0f, 1.0f};  // soldier 2: -1, the whole spread of 0.2
    CampaignManager::FinishMission();
    EXPECT_TRUE(CampaignManager::IsAwaitingNextDay());
    EXPECT_EQ(screensOpened, 1);
    EXPECT_EQ(State().perkPoints, 4) << "2 from the template, 2 from the mission";
    EXPECT_EQ(State().recruitAllowance, 6) << "5 + 3, clamped to 6";
    EXPECT_TRUE(State().introLogged);
    EXPECT_EQ(JournalKinds().back(), 0);
    // The mission's loss 0.1 times 1 + sign x spread.
    EXPECT_NEAR(Soldier(1)->condition, 0.9f, 1e-5f);
    EXPECT_NEAR(Soldier(2)->condition, 0.92f, 1e-5f);

    const float before = Soldier(1)->condition;
    const std::size_t lines = State().journal.size();
    CampaignManager::FinishMission();
    EXPECT_EQ(screensOpened, 1);
    EXPECT_EQ(State().perkPoints, 4);
    EXPECT_FLOAT_EQ(Soldier(1)->condition, before);
    EXPECT_EQ(State().journal.size(), lines);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"FinishMission"}), 1);
}

TEST_F(DayCycleTest, TheDeadAndTheUnitsThatDidNotFightAreLeftAlone) {
    const auto dead = Soldier(3);
    dead->isAlive = false;
    dead->condition = 0.5f;
    dead->AppendTrait(levels[0], false);
    Unit(2)->isDeployed = false;
    const float untouched = Soldier(4)->condition;
    CampaignManager::FinishMission();
    EXPECT_FLOAT_EQ(dead->condition, 0.5f);
    EXPECT_TRUE(dead->HoldsTrait(*levels[0])) << "never promoted";
    EXPECT_FLOAT_EQ(Soldier(4)->condition, untouched);
}

TEST_F(DayCycleTest, AnOverStrengthUnitHoldsBackItsLastAvailableSoldiers) {
    surplus->makesUnavailable = true;
    Unit(1)->targetSize = 2;  // strength 4: two too many
    CampaignManager::BalanceUnitStrength(*Unit(1));
    EXPECT_FALSE(Soldier(1)->HoldsTrait(*surplus));
    EXPECT_TRUE(Soldier(2)->HoldsTrait(*surplus));
    EXPECT_TRUE(Soldier(3)->HoldsTrait(*surplus));
    EXPECT_EQ(Unit(1)->GetStrength(), 2);
    Unit(1)->targetSize = 3;
    CampaignManager::BalanceUnitStrength(*Unit(1));
    EXPECT_TRUE(Soldier(2)->HoldsTrait(*surplus));
    EXPECT_FALSE(Soldier(3)->HoldsTrait(*surplus)) << "the last surplus soldier returns first";
}

TEST_F(DayCycleTest, NextDayAddsTheWeakestUnitsScoreSavesAndActsOnce) {
    for (const auto& s : Unit(1)->soldiers) s->condition = 0.7f;
    for (const auto& s : Unit(2)->soldiers) s->condition = 0.5f;
    Manager().awaitingNextDay = true;
    EXPECT_EQ(CampaignManager::FindWeakestUnit(), Unit(2));
    EXPECT_FALSE(CampaignManager::AreUnitConditionsEqual());
    CampaignManager::NextDay();
    EXPECT_FALSE(CampaignManager::IsAwaitingNextDay());
    EXPECT_EQ(State().score, 500);
    const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    ASSERT_TRUE(file && file->normalSlot);
    EXPECT_EQ(file->normalSlot->score, 500);

    CampaignManager::NextDay();
    EXPECT_EQ(State().score, 500) << "a second click adds nothing";
    EXPECT_EQ(log.Count(LogLevel::Warning, {"NextDay"}), 1);

    // Equal averages: the earlier unit; a unit without available soldiers takes no part.
    for (const auto& s : Unit(2)->soldiers) s->condition = 0.7f;
    EXPECT_EQ(CampaignManager::FindWeakestUnit(), Unit(1));
    EXPECT_TRUE(CampaignManager::AreUnitConditionsEqual());
    for (const auto& s : Unit(1)->soldiers) s->isAlive = false;
    EXPECT_EQ(CampaignManager::FindWeakestUnit(), Unit(2));
}

}  // namespace
}  // namespace game
