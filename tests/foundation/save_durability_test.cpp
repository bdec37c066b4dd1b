// The save files survive a writer killed at any moment: a forked child writes the profile, a
// save slot, the campaign file and the configuration file in a loop, and the parent kills it at
// seeded random times. Every file then reads as its last or previous complete version, and the
// temporary files of the killed writes are listed nowhere.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "campaign/campaign_save_file.h"
#include "foundation/game_flow.h"
#include "foundation/save_files.h"
#include "mission/replay_bundle.h"
#include "mission/replay_frame.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

class SaveDurability : public testing::SaveFixture {
protected:
    SaveDurability() {
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        EXPECT_TRUE(engine::FileSystem::CreateDirectory(*SaveFiles::SlotFolder("Ann")));
        WriteOnce(0);
    }

    // Version k of each file carries k: the profile's and the slot's score, the campaign's. The
    // writes go in turn, profile, slot, campaign, configuration, from step `from` of version k.
    [[noreturn]] void WriteForever(int k, int from) {
        for (;; ++k, from = 0) WriteOnce(k, from);
    }

    void WriteOnce(int k, int from = 0) {
        if (from <= 0) {
            ProfileData& profile = *GameFlow::currentProfile.value();
            profile.progress.assign(1, MissionSaveRecord{});
            profile.progress[0].missionId = 1;
            profile.progress[0].score = k;
            (void)SaveFiles::WriteProfile(profile, false);
        }
        if (from <= 1) {
            MissionSaveRecord record;
            record.score = k;
            (void)engine::ObjectSerializer::Write(*SaveFiles::SlotPath("Ann", 1), ReplayBundle(1, {}, record));
        }
        if (from <= 2) {
            CampaignSaveData campaign;
            campaign.score = k;
            SaveFiles::SaveCampaignFile<CampaignSaveFile>(campaign, false);
        }
        (void)ConfigManager::SaveConfigFile();
    }

    struct Versions {
        int profile = 0;
        int slot = 0;
        int campaign = 0;
    };

    // Reads every file as the game does; each must read.
    Versions Read() {
        Versions v;
        const std::vector<ProfileData> profiles = SaveFiles::LoadAllProfiles();
        EXPECT_EQ(profiles.size(), 1u) << "only Ann is listed";
        if (!profiles.empty() && !profiles[0].progress.empty()) v.profile = profiles[0].progress[0].score;
        const auto slot = engine::ObjectSerializer::Read<ReplayBundle>(*SaveFiles::SlotPath("Ann", 1));
        EXPECT_TRUE(slot) << slot.error();
        if (slot) v.slot = slot->record.score;
        EXPECT_EQ(SaveFiles::ListSlots(), std::vector<int>{1});
        const std::optional<CampaignSaveFile> campaign = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
        EXPECT_TRUE(campaign && campaign->normalSlot);
        if (campaign && campaign->normalSlot) v.campaign = campaign->normalSlot->score;
        EXPECT_TRUE(engine::ObjectSerializer::Read<ConfigFileData>(ConfigManager::ConfigFilePath()));
        return v;
    }
};

TEST_F(SaveDurability, AKilledWriterLeavesTheLastOrThePreviousVersionOfEveryFile) {
    std::mt19937 rng(2718);
    std::uniform_int_distribution<int> microseconds(200, 60000);
    Versions last;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The next child goes on where the last one was killed, as one writer would.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (last.profile > last.slot) WriteForever(last.profile, 1);
            if (last.slot > last.campaign) WriteForever(last.slot, 2);
            WriteForever(last.campaign + 1, 0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        log.Clear();
        const Versions v = Read();
        EXPECT_FALSE(log.Has(LogLevel::Error));
        // The writes go profile, slot, campaign in turn: the files hold k, then k or k - 1.
        const int newest = std::max({v.profile, v.slot, v.campaign});
        const int oldest = std::min({v.profile, v.slot, v.campaign});
        EXPECT_LE(newest - oldest, 1) << v.profile << " " << v.slot << " " << v.campaign;
        EXPECT_GE(v.slot, v.campaign);
        EXPECT_GE(v.profile, v.slot);
        if (round > 0) {
            EXPECT_GE(oldest, std::min({last.profile, last.slot, last.campaign}));
        }
        last = v;
    }
    EXPECT_GT(last.profile, 0) << "the children wrote";
}

}  // namespace
}  // namespace game
