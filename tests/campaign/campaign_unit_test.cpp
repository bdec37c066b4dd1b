// Campaign units: points scaled by stat 26 and one level-up per check, strength and the unit
// without available soldiers, loss with casualties, release to the recruit pool, and the random
// soldier events over their candidate lists.
#include <gtest/gtest.h>

#include "campaign/campaign_commands.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using testing::CampaignFixture;

// Follows one unit of a new campaign through gaining points, losing its soldiers, being lost,
// releasing soldiers and suffering random events. The fixture starts mission 1, keeps that unit
// and clears the log, so that counted messages come from the test itself. Traits do most of the
// steering: they scale points, make a soldier unavailable or send him to the recruit pool. Random
// events take their numbers from a scripted queue, so each outcome can be worked out by hand, and
// the last test pins down the draw rules behind that.
class CampaignUnitTest : public CampaignFixture {
protected:
    CampaignUnitTest() {
        CampaignManager::StartMission(1);
        unit = Unit(1);
        log.Clear();
    }
    std::shared_ptr<QX_UnitSO> unit;
};

TEST_F(CampaignUnitTest, PointsAreScaledByStat26AndLevelUpOnceACheck) {
    auto drilled = Trait(510, "Drilled");
    drilled->statModifiers.stats = {Modifier(26, 0.5f)};
    unit->AddTrait(drilled, false);
    unit->AddPoints(10);
    // The trait's 0.5 makes the factor 1.5, so 10 points count as 15.
    EXPECT_EQ(unit->points, 15);
    EXPECT_EQ(unit->level, 0);
    unit->AddPoints(57);  // 85.5 rounds to the even 86: 101 in all
    EXPECT_EQ(unit->points, 101);
    EXPECT_EQ(unit->level, 1) << "thresholds 0, 100, 200: level 1 at 100";
    EXPECT_EQ(State().journal.back().event->kind, 1) << "the level-up's journal line";
    EXPECT_EQ(State().journal.back().unit, unit);
    EXPECT_EQ(unit->GetPointsIntoLevel(), 1);
    // The span is the next threshold itself, 200, and not its distance from the threshold of 100
    // before it.
    EXPECT_EQ(unit->GetNextLevelSpan(), 200);
    // 1000 points count as 1500 and bring the total to 1601, yet the level rises by one only.
    unit->AddPoints(1000);
    EXPECT_EQ(unit->level, 2) << "one level per check, however many points";
    log.Clear();
    // Adding nothing still runs the level check, which then asks for the missing threshold 3 and
    // logs the warning.
    unit->AddPoints(0);
    EXPECT_EQ(unit->level, 2) << "level 3 needs 10000 more: the missing threshold";
    EXPECT_GE(log.Count(engine::LogLevel::Warning, {"threshold 3"}), 1);
}

TEST_F(CampaignUnitTest, AUnitWithoutAvailableSoldiersHasNoAverageCondition) {
    ASSERT_TRUE(unit->GetAverageCondition());
    EXPECT_FLOAT_EQ(*unit->GetAverageCondition(), 0.8f);
    for (const auto& s : unit->soldiers) s->AddTrait(care, false);
    // No available soldier gives no value at all instead of 0, so callers must test the result
    // before reading it.
    EXPECT_FALSE(unit->GetAverageCondition());
    EXPECT_EQ(unit->GetStrength(), 1) << "not lost: 1";
    EXPECT_EQ(unit->GetUnavailableCount(), 3);
    // A second way to have nobody available: an empty roster instead of one full of unavailable
    // soldiers.
    unit->soldiers.clear();
    EXPECT_FALSE(unit->GetAverageCondition());
    EXPECT_TRUE(unit->IsWithoutFreeSoldier()) << "nobody to fight";
    std::string shown;
    EXPECT_EQ(CampaignCommands::Show(shown), 1) << "nothing saved yet";
    EXPECT_NE(CampaignCommands::Describe(State()).find("condition none"), std::string::npos);
}

TEST_F(CampaignUnitTest, MarkLostKillsTheAvailableDischargesTheUnavailableAndLeavesTheDead) {
    auto& s = unit->soldiers;
    s[1]->AddTrait(care, false);
    s[2]->Kill(false);
    // Copied after the kill, so that whatever Kill does to the traits is already in it and only a
    // change by MarkLost would show.
    const auto deadTraits = s[2]->traits;
    unit->MarkLost(true);
    EXPECT_TRUE(unit->isLost);
    EXPECT_TRUE(s[0]->IsDead());
    EXPECT_TRUE(s[1]->HoldsTrait(*discharge));
    // A discharged soldier is neither alive nor dead here, so isAlive must not be read as the
    // opposite of IsDead.
    EXPECT_FALSE(s[1]->isAlive) << "the discharge status leaves service";
    EXPECT_FALSE(s[1]->IsDead());
    EXPECT_EQ(s[2]->traits, deadTraits);
    EXPECT_EQ(unit->GetStrength(), 0);
}

TEST_F(CampaignUnitTest, ReleaseToThePoolTakesAdjacentSoldiersToo) {
    auto leaves = Trait(511, "Transferred");
    leaves->joinsRecruitPool = true;
    // Soldiers 2 and 3 are neighbours on purpose: removing by index in a forward walk would skip
    // the second of them. Walking from the end takes 3 first and then 2.
    unit->soldiers[1]->AddTrait(leaves, false);
    unit->soldiers[2]->AddTrait(leaves, false);
    unit->ReleaseToRecruitPool();
    ASSERT_EQ(unit->soldiers.size(), 1u);
    EXPECT_EQ(unit->soldiers[0]->id, 1);
    ASSERT_EQ(State().recruitPool.size(), 2u);
    EXPECT_EQ(State().recruitPool[0]->id, 3) << "walked from the end";
}

TEST_F(CampaignUnitTest, RandomEventsPickFromTheirCandidatesInRosterOrder) {
    unit->soldiers[0]->AddTrait(care, false);  // unavailable: not a candidate
    scripted->queue = {0.5f, 0.9f};             // index 1 of the 2 candidates; not severe
    // Each event uses two draws, first the soldier and then the severity. 0.5 over two candidates
    // gives index 1, soldier 3, and 0.9 is not below 0.3, so the wound is the ordinary one.
    unit->WoundRandomSoldier();
    EXPECT_TRUE(unit->soldiers[2]->HoldsTrait(*wound));
    scripted->queue = {0.0f, 0.29f};  // index 0; severe (below 0.3)
    unit->WoundRandomSoldier();
    EXPECT_TRUE(unit->soldiers[1]->HoldsTrait(*severeWound));
    EXPECT_FLOAT_EQ(unit->stats.GetStat(20)->baseValue, 3.0f) << "recalculated";

    for (const auto& s : unit->soldiers) s->AddTrait(care, false);
    scripted->queue = {0.5f};
    unit->KillRandomSoldier();
    // The queued 0.5 is still there, so an event without candidates does not shift the numbers
    // later events receive.
    EXPECT_EQ(scripted->queue.size(), 1u) << "no candidate: no draw, nothing happens";
    for (const auto& s : unit->soldiers) EXPECT_FALSE(s->IsDead());
}

TEST(CampaignRandom, IntDrawsExcludeTheUpperBoundAndFloatDrawsIncludeBoth) {
    ScriptedCampaignRandom r;
    r.queue = {1.0f, 0.0f, 1.0f, 0.5f};
    // A draw of 1.0 would land on 3, the excluded bound, and is held at 2; the float range below
    // may return its upper end.
    EXPECT_EQ(r.Range(0, 3), 2);
    EXPECT_EQ(r.Range(0, 3), 0);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 4.0f), 4.0f);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range: the lower bound, no draw";
    EXPECT_EQ(r.queue.size(), 1u);

    CampaignRandom a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        // The comparison draws from c on every pass, even once a difference is found, so the
        // sequences stay in step.
        differs |= x != c.Range(0, 10);
    }
    EXPECT_TRUE(differs) << "another seed, another sequence";
}

}  // namespace
}  // namespace game
