// The campaign screens' content: the soldier detail prefab shows a template soldier with every
// widget bound, and its pop-ups fill from the live campaign; every campaign mission has an
// opening briefing whose captions come in both languages.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/campaign_commands.h"
#include "campaign/soldier_detail_panel.h"
#include "mission/mission_stats.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Runs the campaign screens against the game's real data folder instead of assets built in the
// test. The fixture points the engine at that folder, makes a profile and instantiates the manager
// prefab, in that order, before a test starts a campaign or loads a mission. One test fills the
// soldier panel and its pop-ups from the live campaign and reads the log for errors; the other
// loads the mission assets and checks their briefings.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

class CampaignScreensContent : public testing::SaveFixture {
protected:
    CampaignScreensContent() {
        engine().SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        // An EXPECT, because googletest's fatal ASSERT macros cannot be used in a constructor; a
        // failure here still lets the test body run.
        EXPECT_TRUE(engine::InstantiatePrefab(CampaignCommands::kManagerPrefab));
    }
    std::string Errors() const {
        std::string out;
        for (const auto& e : log.entries())
            if (e.level == LogLevel::Error) out += e.text + "\n";
        return out;
    }
};

TEST_F(CampaignScreensContent, TheDetailPrefabShowsATemplateSoldier) {
    CampaignManager::SetActive(true);
    CampaignManager::NewCampaign();
    ASSERT_TRUE(CampaignManager::GetState());
    // Set before the panel is filled; the order button is expected to be active in this state.
    CampaignManager::instance->awaitingNextDay = true;
    const auto soldier = CampaignManager::GetState()->units.front()->soldiers.front();
    std::string error;
    engine::GameObject* made = engine::SceneLoader::InstantiatePrefab("campaign/soldier_detail", nullptr, error);
    ASSERT_TRUE(made) << error;
    SoldierDetailPanel* panel = made->GetComponent<SoldierDetailPanel>();
    ASSERT_TRUE(panel);
    // Drops what loading the prefab logged, so the error checks below cover only filling the panel
    // and opening its pop-ups.
    log.Clear();
    panel->SetSoldier(soldier, 1);
    EXPECT_FALSE(log.Has(LogLevel::Error)) << Errors();
    // The row holds a limited number of characters, so the full name goes through the same
    // shortening before it is compared.
    EXPECT_EQ(panel->nameText->text, FitToRow(CampaignManager::GetSoldierName(*soldier, true), SoldierDetailPanel::kRowChars));
    EXPECT_FALSE(panel->rankTitleText->text.empty());
    EXPECT_EQ(panel->badgeSlots.size(), 3u);
    EXPECT_TRUE(panel->orderButton->gameObject().activeSelf());
    panel->OpenPerkChoice();
    EXPECT_TRUE(panel->perkPanel->activeSelf());
    // The perk pop-up holds one child for each trait asset of the manager.
    EXPECT_EQ(panel->perkContent->childCount(), static_cast<int>(CampaignManager::GetTraitAssets().size()));
    panel->OpenTransferChoice();
    EXPECT_TRUE(panel->transferPanel->activeSelf());
    EXPECT_FALSE(log.Has(LogLevel::Error)) << Errors();
}

TEST_F(CampaignScreensContent, EveryCampaignMissionOpensWithABriefingInBothLanguages) {
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const auto m = engine::Assets().Load<MissionStats>("missions/campaign_" + std::to_string(id));
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->briefingVideo.HasVideo());
        EXPECT_TRUE(std::filesystem::exists(kData + "/" + m->briefingVideo.clip));
        ASSERT_TRUE(m->briefingVideo.captions);
        // The exact size matters: with an empty list the loop below would check nothing and pass.
        ASSERT_EQ(m->briefingVideo.captions->texts.size(), 2u);
        for (const std::string& text : m->briefingVideo.captions->texts)
            EXPECT_GE(BriefingVideo::SplitCaptions(text).size(), 3u);
    }
}

}  // namespace
}  // namespace game
