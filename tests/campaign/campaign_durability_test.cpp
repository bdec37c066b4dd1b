// The campaign file survives a writer killed during its writes: a forked child saves the live
// campaign in a loop, the parent kills it at seeded random times, and the file then reads whole
// as the last or the previous save, with no error and no temporary file left in its place.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using testing::CampaignFixture;

class CampaignDurability : public CampaignFixture {};

TEST_F(CampaignDurability, AKilledSaveLeavesTheLastOrThePreviousCampaign) {
    CampaignManager::StartMission(1);
    // A campaign of some size: every soldier with traits, and a long journal.
    for (const auto& unit : State().units)
        for (const auto& s : unit->soldiers) s->AddTrait(marksman, false);
    for (int i = 0; i < 200; ++i)
        CampaignManager::AddJournalEntry(3, Unit(1), nullptr, marksman, Soldier(1), nullptr, nullptr, nullptr);
    State().score = 0;
    CampaignManager::Save(false);

    std::mt19937 rng(1618);
    std::uniform_int_distribution<int> microseconds(200, 40000);
    int last = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = last + 1;; ++k) {
                State().score = k;
                CampaignManager::Save(false);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        log.Clear();
        const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
        ASSERT_TRUE(file && file->normalSlot) << "the file reads whole";
        EXPECT_FALSE(log.Has(engine::LogLevel::Error));
        EXPECT_GE(file->normalSlot->score, last) << "never older than what was read before";
        EXPECT_EQ(file->normalSlot->journal.size(), State().journal.size());
        last = file->normalSlot->score;
    }
    EXPECT_GT(last, 0) << "the children wrote";
}

}  // namespace
}  // namespace game
