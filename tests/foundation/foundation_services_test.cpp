// The services the foundation declares for the folders above it: before a folder registers, each
// call does what the owner's call does without its instance (the same error, nothing done), and
// each engine starts with them unfilled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/save_files.h"
#include "frontend/panel_carousel.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"

namespace game {
namespace {

using engine::LogLevel;

// The texts of the error lines, in order.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.entries()) {
        if (e.level == LogLevel::Error) out.push_back(e.text);
    }
    return out;
}

TEST(FoundationServices, UnfilledTheyLogTheOwnersMissingInstanceAndDoNothing) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_FALSE(GameFlow::FindMission(4));
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "CampaignMissionList.FindMissionById: no CampaignMissionList instance in the scene",
                               "MissionSelectionMenu.FindMissionById: no MissionSelectionMenu instance in the scene",
                               "QuickBattleSetupScreen.FindMission: no QuickBattleSetupScreen instance in the scene"}));
    log.Clear();
    GameFlow::RestartMission();
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "CampaignManager.ClearState: no CampaignManager instance in the scene",
                               "CampaignManager.StartMission: no CampaignManager instance in the scene",
                               "GameFlow.RestartMission: no current mission to restart"}));
    log.Clear();
    SaveFiles::RestoreSlotState(MissionSaveRecord{});
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "MissionManager.ApplySaveRecord: no MissionManager instance in the scene"}));
    EXPECT_TRUE(GameStateFlags::GetFlag0()) << "the saved game still lets the mission run";
    // No pointer over the UI and nothing hovered: only the closed map view blocks, and the editor
    // passes it.
    EXPECT_TRUE(GameStateFlags::IsMapInputBlocked());
    GameStateFlags::SetFlag7(true);
    EXPECT_FALSE(GameStateFlags::IsMapInputBlocked());
}

TEST(FoundationServices, EachEngineStartsWithThemUnfilled) {
    engine::Engine engine;
    RegisterGameTypes();
    PanelCarousel::SetOpenFlag(true);
    EXPECT_FALSE(GameStateFlags::IsMapInputBlocked()) << "the front end answers for the open map view";
    {
        engine::Engine fresh;
        PanelCarousel::SetOpenFlag(true);
        EXPECT_TRUE(GameStateFlags::IsMapInputBlocked()) << "a new engine has no front end registered";
    }
    EXPECT_FALSE(GameStateFlags::IsMapInputBlocked()) << "the outer engine keeps its services";
}

}  // namespace
}  // namespace game
