#include <gtest/gtest.h>

#include <string>

#include "foundation/register_game_types.h"
#include "frontend/hud/clock_speed_panel.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"

namespace game {
namespace {

TEST(DemoHud, TheClockPanelIsWiredAndShowsTheMissionsDate) {
    engine::Engine engine;
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error)) << error;
    engine.Step(2);
    engine::GameObject* clock = engine::GameObject::Find("Hud/Clock");
    ASSERT_TRUE(clock);
    const ClockSpeedPanel* panel = clock->GetComponent<ClockSpeedPanel>();
    ASSERT_TRUE(panel);
    for (const auto* text : {&panel->yearText, &panel->monthText, &panel->dayText, &panel->weekdayText,
                             &panel->hourText, &panel->minuteText})
        ASSERT_TRUE(*text);
    ASSERT_TRUE(panel->normalGraphic && panel->fastGraphic && panel->normalIndicator && panel->fastIndicator);
    for (int day = 0; day < 7; ++day) EXPECT_NE(panel->GetWeekdayName(day), "") << day;
    EXPECT_EQ(panel->yearText->text + "-" + panel->monthText->text + "-" + panel->dayText->text + " " +
                  panel->weekdayText->text,
              "1983-06-12 Sunday");
    EXPECT_TRUE(panel->normalIndicator->activeSelf());
    EXPECT_FALSE(panel->fastIndicator->activeSelf());
}

}  // namespace
}  // namespace game
