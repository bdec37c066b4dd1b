// The campaign's content under data/assets/campaign/ and its manager prefab: the template state
// the game starts from, statuses that carry the flags their rules test, and a new campaign that
// saves and loads without a complaint. Then the command line's `campaign new` and `show`.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "campaign/campaign_commands.h"
#include "platform/core/scene_loader.h"
#include "tests/campaign/campaign_fixture.h"
#include "tests/support/shell.h"

namespace game {
namespace {

using engine::LogLevel;

// CALLSIGN_SOURCE_DIR has to reach the compiler as a string literal. The fixture and the command
// line test share this path, so both work on the same assets.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// Works on the real manager prefab, so a failure here can come from an edited asset as well as
// from code. Google Test builds a new fixture for each test, so each one gets its own manager and
// profile.
class CampaignContent : public testing::SaveFixture {
protected:
    CampaignContent() {
        engine().SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        // A fatal assertion returns from its function and cannot stand in a constructor, so a
        // failed load is merely recorded here. The tests therefore assert manager before they use
        // it.
        EXPECT_TRUE(engine::InstantiatePrefab(CampaignCommands::kManagerPrefab));
        manager = CampaignManager::instance.get();
    }
    CampaignManager* manager = nullptr;
};

TEST_F(CampaignContent, TheTemplateHoldsThreeUnitsOfNamedSoldiersTiedToBattleUnitTypes) {
    ASSERT_TRUE(manager && manager->campaignDatabase);
    EXPECT_FALSE(log.Has(LogLevel::Error));
    const CampaignState& t = manager->campaignDatabase->templateState;
    ASSERT_EQ(t.units.size(), 3u);
    // Declared outside the loop so that an id used in two different units is caught as well;
    // statIds starts empty for each unit.
    std::set<int> soldierIds;
    for (const auto& unit : t.units) {
        SCOPED_TRACE(unit->name);
        EXPECT_GE(unit->soldiers.size(), 6u);
        EXPECT_LE(unit->soldiers.size(), 7u);
        ASSERT_TRUE(unit->battleStats && unit->battleStats->unitStats) << "tied to a battle unit type";
        ASSERT_TRUE(unit->statsTemplate);
        std::set<int> statIds;
        for (const auto& d : unit->statsTemplate->stats) statIds.insert(d.statId);
        // The set drops duplicates and is sorted, so rbegin is the largest id. With no negative
        // ids, 29 distinct values up to 28 can only be 0 to 28 without a gap.
        EXPECT_EQ(statIds.size(), 29u);
        EXPECT_EQ(*statIds.rbegin(), 28);
        for (const auto& s : unit->soldiers) {
            EXPECT_TRUE(soldierIds.insert(s->id).second) << "soldier ids are unique";
            EXPECT_GE(CampaignManager::GetFirstNameIndex(s->firstName), 0);
            EXPECT_GE(CampaignManager::GetLastNameIndex(s->lastName), 0);
            ASSERT_TRUE(s->rank && s->portrait);
            EXPECT_EQ(s->firstName->texts.size(), 2u) << "names in both languages";
        }
    }
    // Ids handed out later continue from this counter, so it has to cover the template's soldiers:
    // with 20 soldiers numbered from 1 it must stand at 20.
    EXPECT_EQ(t.soldierCounter, static_cast<int>(soldierIds.size()));
    EXPECT_EQ(t.glossary.size(), 3u);
    EXPECT_EQ(manager->rankAssets.size(), 4u);
    int chain = 0;
    // The last rank has to link to null to end this walk. A link broken after the second rank
    // would give a chain of 2 although four assets are listed.
    for (auto r = manager->rankAssets.front(); r; r = r->nextRank) ++chain;
    EXPECT_EQ(chain, 4) << "private up to lieutenant";
    int perks = 0;
    for (const auto& trait : manager->traitAssets) perks += trait->countsAsPerk;
    EXPECT_GE(perks, 5);
    // Several events may share a kind, since the set keeps each value once; what counts is that no
    // kind from 0 to 5 lacks an event and that no other kind appears.
    std::set<int> kinds;
    for (const auto& e : manager->journalEvents) kinds.insert(e->kind);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(manager->introEvent);
    for (const auto& portrait : manager->portraits) EXPECT_TRUE(portrait->layer1 && portrait->layer4);
}

TEST_F(CampaignContent, EachStatusCarriesTheFlagItsRulesTest) {
    ASSERT_TRUE(manager);
    const CampaignManager& m = *manager;
    EXPECT_TRUE(m.deathStatus->isDeath);
    EXPECT_TRUE(m.careStatus->inCare);
    EXPECT_TRUE(m.severeWoundStatus->needsCare);
    EXPECT_TRUE(m.woundStatus->startsCare);
    EXPECT_TRUE(m.orderStatus->isOrder);
    EXPECT_TRUE(m.orderEndStatus->endsOrder);
    EXPECT_TRUE(m.courseStatus->isCourse);
    EXPECT_TRUE(m.dischargeStatus->leavesService);
    EXPECT_TRUE(m.lowConditionStatus->isLowCondition);
    EXPECT_TRUE(m.sicknessStatus->sicknessStage1);
    EXPECT_TRUE(m.severeSicknessStatus->sicknessStage2);
    EXPECT_TRUE(m.battleStatus->battleCareMark);
    EXPECT_TRUE(m.surplusStatus->isSurplus);
    ASSERT_EQ(m.levelTraits.size(), 3u);
    // Position and level are tied: index 0 holds level 1 and index 2 holds level 3, so reordering
    // the list in the prefab fails here.
    for (std::size_t i = 0; i < m.levelTraits.size(); ++i) EXPECT_EQ(m.levelTraits[i]->level, static_cast<int>(i) + 1);
    // Just the signs are fixed here, so the amounts can be tuned in the content without touching
    // this test.
    EXPECT_GT(CampaignManager::GetLowConditionThreshold(), 0.0f);
    EXPECT_LT(CampaignManager::GetWoundChange(), 0.0f);
}

TEST_F(CampaignContent, ANewCampaignSavesAndLoadsWithoutAComplaint) {
    ASSERT_TRUE(manager);
    CampaignManager::SetActive(true);
    CampaignManager::StartMission(1);
    ASSERT_TRUE(manager->currentState);
    // Taken before the second StartMission, which replaces the current state with one loaded from
    // the file.
    const CampaignSaveData saved = manager->currentState->ToSaveData();
    CampaignManager::Save(false);
    CampaignManager::StartMission(2);
    ASSERT_TRUE(manager->currentState);
    // Only the units are compared: the saved data also holds the mission id, which is 1 in the
    // first state and 2 in this one.
    EXPECT_EQ(manager->currentState->ToSaveData().units, saved.units);
    EXPECT_FALSE(log.Has(LogLevel::Warning));
    EXPECT_FALSE(log.Has(LogLevel::Error));
    // Stat values are worked out again after a load, so a sight value of zero would mean the third
    // unit came back without its stats.
    const CampaignStat& sight = *manager->currentState->units[2]->stats.GetStat(20);
    EXPECT_GT(sight.value, 0.0f);
}

// Uses no fixture because the program runs as its own process; the temporary home folder is all
// that links the three calls.
TEST(CampaignCommandLine, NewWritesACampaignAndShowListsItsUnitsAndSoldiers) {
    namespace fs = std::filesystem;
    const std::string app = CALLSIGN_APP_PATH;
    if (!fs::exists(app)) GTEST_SKIP() << "callsign is not built";
    testing_support::TempDir tmp;
    const std::string base = app + " --data " + kData + " --home '" + tmp.str() + "/home' campaign ";
    // Run before any campaign exists in the new home folder, so show has to fail with status 2
    // instead of listing the template.
    const auto none = testing_support::Shell(base + "show");
    EXPECT_EQ(none.status, 2) << none.output;
    const auto made = testing_support::Shell(base + "new");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("unit 1 Rifle platoon"), std::string::npos) << made.output;
    // The space after the number keeps an id such as 200 from matching.
    EXPECT_NE(made.output.find("soldier 20 "), std::string::npos) << made.output;
    const auto shown = testing_support::Shell(base + "show");
    ASSERT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find("unit 3 Recon team"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("soldier 1 Sgt George Kowalski"), std::string::npos) << shown.output;
}

}  // namespace
}  // namespace game
