// The manager's mission routing (a new campaign, slot 0, slot 1, slot 1 empty, the extra id, an
// inactive campaign, a restart), the status queries, the single instance across scene loads,
// and the lookups, pools, journal numbering and tuning getters.
#include <gtest/gtest.h>

#include "foundation/game_state_flags.h"
#include "platform/io/file_system.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::CampaignFixture;

// Checks how the campaign manager picks the source of a mission's state, and what its queries and
// lookups return with a live state, without one and without a manager. The routing table relies on
// a score marker: the template starts at 0, slot 0 is saved with 10 and slot 1 with 11, so the
// score found after a start names the source. WriteFile lays those slots down afresh and leaves no
// state behind, and a listener counts the manager's refusals. The remaining tests start a mission
// themselves and change the live state directly.
class CampaignRouting : public CampaignFixture {
protected:
    CampaignRouting() { Manager().onCampaignUnavailable.AddListener([this] { ++unavailable; }); }

    // A file whose slot 0 has score 10 and whose slot 1 (when asked for) has score 11.
    void WriteFile(bool withResume) {
        // The old file has to go first, because a slot 1 left by an earlier case would turn
        // "continuing without slot 1" into an ordinary resume.
        const std::string path = *SaveFiles::CampaignPath();
        if (engine::FileSystem::FileExists(path)) {
            EXPECT_TRUE(engine::FileSystem::DeleteFile(path));
        }
        // An earlier case may have ended with the manager inactive, and an inactive manager gives
        // StartMission no state to write the score into.
        Manager().isActive = true;
        CampaignManager::StartMission(1);
        State().score = 10;
        // The argument picks the slot: false writes slot 0, true writes slot 1. The score is
        // changed between the two saves so that the slots can be told apart.
        CampaignManager::Save(false);
        if (withResume) {
            State().score = 11;
            CampaignManager::Save(true);
        }
        // Without this the state just saved would still be live, and a start that loads nothing
        // would look like a success.
        CampaignManager::ClearState();
        log.Clear();
    }
    // Counts the calls of onCampaignUnavailable. It is set back to 0 after WriteFile, so that only
    // the start under test is counted.
    int unavailable = 0;
};

// Each case prepares the file, sets the active flag, starts or continues a mission and then reads
// score, mission id, refusals and errors. For example, mission 3 started with both slots present
// gives 10, while continuing it gives 11. Mission 1 started the same way gives 0, since a new
// campaign ignores the file.
TEST_F(CampaignRouting, EachMissionStartRoutesToItsSource) {
    struct Case {
        const char* name;
        bool active;
        bool resumeSlot;
        bool continueSaved;  // LoadMissionSlot, else StartMission
        int missionId;
        std::optional<int> score;  // none: no state
        // Read only when a state is expected; the 0 in the cases without one is a filler.
        int missionAfter;
    };
    const Case cases[] = {
        {"new campaign: the template, never the file", true, true, false, 1, 0, 1},
        {"a later mission: slot 0", true, true, false, 3, 10, 3},
        {"ids below the first: slot 0", true, true, false, 0, 10, 0},
        {"continuing: slot 1", true, true, true, 3, 11, 3},
        {"continuing the first mission: slot 1", true, true, true, 1, 11, 1},
        {"continuing without slot 1: slot 0", true, false, true, 3, 10, 3},
        {"the extra id: slot 0", true, true, false, 6969, 10, 6969},
        {"another id past the last: none", true, true, false, 10, std::nullopt, 0},
        {"continuing the extra id: none", true, true, true, 6969, std::nullopt, 0},
        {"inactive: none", false, true, false, 3, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.resumeSlot);
        // Set after WriteFile, which needs an active manager for its own start and saves.
        Manager().isActive = c.active;
        unavailable = 0;
        if (c.continueSaved)
            CampaignManager::LoadMissionSlot(c.missionId);
        else
            CampaignManager::StartMission(c.missionId);
        // Fatal on purpose: the checks below read the state when a score is expected, so a missing
        // state must end the test here.
        ASSERT_EQ(Manager().currentState.has_value(), c.score.has_value());
        if (c.score) {
            EXPECT_EQ(State().score, *c.score);
            EXPECT_EQ(State().currentMissionId, c.missionAfter);
            // Compares pointers: after each route the selection must be the very object in the
            // unit list, not an equal copy of it.
            EXPECT_EQ(State().selectedUnit, State().units.front());
            EXPECT_TRUE(Manager().isActive);
            EXPECT_EQ(unavailable, 0);
            EXPECT_FALSE(log.Has(LogLevel::Error));
        } else {
            // A refused start fires the event once and switches the campaign off. An active
            // campaign logs one error as well, while an inactive one stays silent.
            EXPECT_EQ(unavailable, 1);
            EXPECT_FALSE(Manager().isActive);
            EXPECT_EQ(log.Count(LogLevel::Error), c.active ? 1 : 0) << "an inactive campaign is no error";
        }
        // The id is stored even when the start is refused, for example 10 with no state, so a
        // restart repeats the last request and not the last success.
        EXPECT_EQ(*CampaignManager::storedMissionId, c.missionId);
    }
}

TEST_F(CampaignRouting, ARestartReplaysTheStoredIdAndAMissingFileStartsFresh) {
    CampaignManager::StartMission(5);
    EXPECT_EQ(State().currentMissionId, 5) << "no file: the template state at mission 5";
    EXPECT_EQ(State().score, 0);
    State().score = 3;
    // The special id stands for the stored one, here 5. Nothing was saved, so the template is
    // built again and the score of 3 is lost.
    CampaignManager::StartMission(CampaignManager::kStoredMissionId);
    EXPECT_EQ(State().currentMissionId, 5);
    EXPECT_EQ(State().score, 0) << "the restart rebuilds the state";
}

// Mission 9 is the last: at 9 the campaign is not before its last mission but still within it, and
// at 8 it is before it. Opening the screen also raises flag 5, and closing it lowers the flag
// again.
TEST_F(CampaignRouting, StatusQueriesFollowTheStateAndTheLastMission) {
    EXPECT_FALSE(CampaignManager::IsBeforeLastMission());
    EXPECT_TRUE(CampaignManager::IsScreenOpened()) << "no state: true";
    CampaignManager::StartMission(9);
    EXPECT_FALSE(CampaignManager::IsBeforeLastMission());
    EXPECT_TRUE(CampaignManager::IsWithinCampaign());
    State().currentMissionId = 8;
    EXPECT_TRUE(CampaignManager::IsBeforeLastMission());
    EXPECT_EQ(CampaignManager::GetCurrentMissionId(), 8);
    EXPECT_FALSE(CampaignManager::IsScreenOpened());
    Manager().SetCampaignScreenOpen(true);
    EXPECT_TRUE(CampaignManager::IsScreenOpened());
    EXPECT_TRUE(GameStateFlags::GetFlag5());
    Manager().SetCampaignScreenOpen(false);
    EXPECT_FALSE(GameStateFlags::GetFlag5());
    State().currentMissionId = 9;
    CampaignManager::Save(false);
    EXPECT_TRUE(CampaignManager::IsSavedAtLastMission());
    CampaignManager::ClearState();
    EXPECT_EQ(CampaignManager::GetCurrentMissionId(), 0);
    // The call at mission 8 logged nothing; only the one without a state gives 0 together with an
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error, {"GetCurrentMissionId"}), 1);
}

// The live state decides which manager stays the instance. The first keeps its place while it
// holds one, and after ClearState the next manager added replaces it.
TEST_F(CampaignRouting, ASecondManagerLeavesTheOneWithALiveStateInPlace) {
    CampaignManager::StartMission(1);
    CampaignManager* first = CampaignManager::instance.get();
    engine::GameObject::Create("Mission campaign").AddComponent<CampaignManager>();
    EXPECT_EQ(CampaignManager::instance.get(), first);
    EXPECT_TRUE(first->currentState) << "the live state survives the mission scene's manager";
    CampaignManager::ClearState();
    auto& second = engine::GameObject::Create("Next").AddComponent<CampaignManager>();
    EXPECT_EQ(CampaignManager::instance.get(), &second) << "without a live state the newest takes over";
}

TEST_F(CampaignRouting, LookupsAndJournalNumbers) {
    CampaignManager::StartMission(1);
    log.Clear();
    EXPECT_EQ(CampaignManager::FindSoldier(0), nullptr);
    EXPECT_EQ(CampaignManager::FindGlossaryAsset(0), nullptr);
    EXPECT_EQ(CampaignManager::FindTraitAsset(0), nullptr);
    EXPECT_EQ(CampaignManager::FindPortrait(0), nullptr);
    EXPECT_TRUE(log.entries().empty()) << "id 0 is none without a log line";
    EXPECT_EQ(CampaignManager::FindTraitAsset(marksman->id), marksman);
    EXPECT_EQ(CampaignManager::FindSoldier(99), nullptr);
    EXPECT_EQ(CampaignManager::FindRank(99), nullptr);
    // One error for each unknown id 99; the id 0 lookups above added none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // The counter is raised before it is returned: from 1 it gives 2 and 3, and the journal entry
    // below takes 4 from the same counter.
    EXPECT_EQ(CampaignManager::NextJournalNumber(), 2) << "the template's counter is 1";
    EXPECT_EQ(CampaignManager::NextJournalNumber(), 3);
    CampaignManager::AddJournalEntry(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(State().journal.back().entryNumber, 4);
    EXPECT_EQ(State().journal.back().event, Manager().journalEvents[0]) << "the first event of kind 0";

    EXPECT_EQ(CampaignManager::GetFirstNameIndex(firstNames[2]), 2);
    EXPECT_EQ(CampaignManager::GetLastName(9), nullptr);
    QX_SoldierSO& jan = *Soldier(1);
    jan.nickname = "Lucky";
    EXPECT_EQ(CampaignManager::GetSoldierName(jan, true), "Jan 'Lucky' Novak");
    EXPECT_EQ(CampaignManager::GetSoldierName(jan, false), "Jan Novak");
    Unit(1)->customName = "Hawks";
    EXPECT_EQ(CampaignManager::GetUnitDisplayName(*Unit(1), true), "Unit 1 'Hawks'");

    // The draws 0.0 and 1.0 take the two ends of the range that can be picked, giving portraits 2
    // and 3.
    scripted->queue = {0.0f, 1.0f};
    EXPECT_EQ(CampaignManager::PickRandomPortrait()->id, 2) << "from the pick start on";
    EXPECT_EQ(CampaignManager::PickRandomPortrait()->id, 3);
    EXPECT_EQ(CampaignManager::GetUnitTargetSize(2, -1), 4);
}

// Tags compare as lists whose order does not matter but whose repeats do: {1} and {1, 1} differ,
// while two empty lists match.
TEST_F(CampaignRouting, UnitsWithTheSameTagsInAnyOrderAreCompatible) {
    QX_UnitSO a, b;
    const struct {
        std::vector<int> x, y;
        bool compatible;
    } cases[] = {{{1, 2}, {2, 1}, true}, {{1, 2}, {1, 3}, false}, {{}, {}, true}, {{1}, {1, 1}, false}};
    for (const auto& c : cases) {
        a.perkTags = c.x;
        b.perkTags = c.y;
        EXPECT_EQ(CampaignManager::AreUnitsCompatible(a, b), c.compatible);
    }
}

TEST_F(CampaignRouting, TuningIsTheEntriesDefaultAndEachGetterHasItsFallback) {
    EXPECT_FLOAT_EQ(CampaignManager::GetWoundChange(), -0.2f) << "the default, not the profile's value";
    EXPECT_FLOAT_EQ(CampaignManager::GetLevelLossFactor(1), 0.9f);
    EXPECT_FLOAT_EQ(CampaignManager::GetLevelLossFactor(4), 1.0f) << "past the array";
    EXPECT_FLOAT_EQ(CampaignManager::GetAuraRadius(), 400.0f);
    // The argument is added to the draw and 0.5 is enough to pass: 0.5 passes with 0, 0.49 fails,
    // and 0.25 passes with 0.25.
    scripted->queue = {0.5f, 0.49f, 0.25f};
    EXPECT_TRUE(CampaignManager::RollChance(0.0f));
    EXPECT_FALSE(CampaignManager::RollChance(0.0f));
    EXPECT_TRUE(CampaignManager::RollChance(0.25f));

    // From here on there is no manager, and each getter must return its own fallback instead of
    // reading through a missing instance.
    engine::Destroy(Manager().gameObject());
    engine().Step();
    log.Clear();
    EXPECT_FLOAT_EQ(CampaignManager::GetLevelLossFactor(0), 1.0f);
    EXPECT_TRUE(log.entries().empty()) << "level 0 asks for no instance";
    EXPECT_FLOAT_EQ(CampaignManager::GetConditionLossFactor(), 1.0f);
    EXPECT_FLOAT_EQ(CampaignManager::GetAuraRadius(), 0.0f);
    EXPECT_EQ(CampaignManager::GetWoundStatus(), nullptr);
    EXPECT_FALSE(CampaignManager::RollChance(1.0f));
    // One error each from the condition factor, the aura radius, the wound status and the roll.
    // The roll fails even with a chance of 1.0, because without an instance the answer is false.
    EXPECT_EQ(log.Count(LogLevel::Error, {"instance"}), 4);
}

}  // namespace
}  // namespace game
