// The demo mission's settings asset as shipped in data/: it loads, names its texts and scores
// with thresholds a real run can tell apart.
#include <gtest/gtest.h>

#include <string>

#include "app/register_game_types.h"
#include "mission/mission_stats.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"
#include "platform/io/date_time.h"

namespace game {
namespace {

TEST(DemoMissionStats, TheAssetLoadsWithItsTextsADateAndIncreasingStarThresholds) {
    engine::Engine engine;
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    // The radio tables are read from the streaming-assets folder of the same data.
    engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    std::string error;
    const auto stats = engine::Assets().Load<MissionStats>("missions/demo", &error);
    ASSERT_TRUE(stats) << error;
    EXPECT_GT(stats->missionId, 0);
    ASSERT_TRUE(stats->name && stats->description && stats->summaryTitle && stats->summarySubtitle);
    EXPECT_EQ(stats->name->GetFirstText(), "Bridge at Dawn");
    EXPECT_TRUE(engine::DateTime::Create(stats->startYear, stats->startMonth, stats->startDay, stats->startHour,
                                         stats->startMinute));
    const int thresholds[] = {stats->starThreshold1, stats->starThreshold2, stats->starThreshold3,
                              stats->starThreshold4, stats->starThreshold5};
    for (int i = 1; i < 5; ++i) EXPECT_LT(thresholds[i - 1], thresholds[i]);
    // A flawless run keeps the whole initial score and earns every star; heavy losses earn few.
    EXPECT_EQ(stats->CountStars(stats->FinalScore({stats->initialScore, 0, 0, 0, 0, 3600})), 5);
    EXPECT_LE(stats->CountStars(stats->FinalScore({stats->initialScore, 20, 20, 0, 0, 3600})), 1);
    ASSERT_EQ(stats->sceneEntries.size(), 1u);
    EXPECT_EQ(stats->sceneEntries[0].sceneName, "demo_mission");
}

}  // namespace
}  // namespace game
