/*
 * Tests the HUD clock panel by wiring a real panel, clock and radio in code instead of loading a
 * scene. The fixture gives the panel its texts, weekday names, graphics and indicators, and each
 * test then drives it directly or through engine frames. The date tests call the panel's update
 * themselves, while the speed test starts the clock with Begin and lets a frame refresh the
 * display.
 */
#include "app/register_game_types.h"
#include "frontend/hud/clock_speed_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comms/radio_panel.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game {
namespace {

std::shared_ptr<TextObject> Name(const char* words) {
    auto t = std::make_shared<TextObject>();
    t->AddText(words);
    return t;
}

class ClockSpeedPanelTest : public ::testing::Test {
protected:
    ClockSpeedPanelTest() {
        RegisterGameTypes();
        clock.normalSpeed = 1;
        clock.fastSpeed = 60;
        radio.radioOpen = true;
        panel.yearText = &Text("Year");
        panel.monthText = &Text("Month");
        panel.dayText = &Text("Day");
        panel.weekdayText = &Text("Weekday");
        panel.hourText = &Text("Hour");
        panel.minuteText = &Text("Minute");
        panel.mondayName = Name("Monday");
        panel.tuesdayName = Name("Tuesday");
        panel.wednesdayName = Name("Wednesday");
        panel.thursdayName = Name("Thursday");
        panel.fridayName = Name("Friday");
        panel.saturdayName = Name("Saturday");
        panel.sundayName = Name("Sunday");
        panel.normalGraphic = &engine::GameObject::Create("NormalButton").AddComponent<engine::ui::Image>();
        panel.fastGraphic = &engine::GameObject::Create("FastButton").AddComponent<engine::ui::Image>();
        panel.normalIndicator = &normalOn;
        panel.fastIndicator = &fastOn;
        // The two colours must differ, since the tests tell locked from unlocked by colour alone.
        panel.unlockedColour = engine::Color::white();
        panel.lockedColour = engine::Color::red();
    }
    static engine::ui::Text& Text(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::ui::Text>();
    }
    std::string Shown() const {
        // The separators are added here, so the panel's texts hold only the bare values. All six
        // text pointers must be set before this is called.
        return panel.yearText->text + "-" + panel.monthText->text + "-" + panel.dayText->text + " " +
               panel.weekdayText->text + " " + panel.hourText->text + ":" + panel.minuteText->text;
    }
    void Begin() {
        engine.Step();
        GameStateFlags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
    }

    // Members initialise in declaration order, so the engine has to stay above the objects created
    // in it; it is also destroyed after the references below.
    engine::Engine engine;
    MissionClock& clock = engine::GameObject::Create("Clock").AddComponent<MissionClock>();
    RadioPanel& radio = engine::GameObject::Create("Radio").AddComponent<RadioPanel>();
    ClockSpeedPanel& panel = engine::GameObject::Create("ClockPanel").AddComponent<ClockSpeedPanel>();
    engine::GameObject& normalOn = engine::GameObject::Create("NormalOn");
    engine::GameObject& fastOn = engine::GameObject::Create("FastOn");
};

TEST_F(ClockSpeedPanelTest, ShowsTheDateAndTimeWithTwoDigitsAndTheWeekdayName) {
    struct Case {
        int y, mo, d, h, mi;
        std::string shown;
    };
    // Month, day, hour and minute are padded to two digits, but the year is not: 8:05 on 9 March
    // gives "03-09" and "08:05", while year 1 stays "1".
    for (const Case& c : {Case{2026, 3, 9, 8, 5, "2026-03-09 Monday 08:05"},
                          Case{2026, 3, 8, 23, 59, "2026-03-08 Sunday 23:59"},
                          Case{1944, 6, 6, 0, 0, "1944-06-06 Tuesday 00:00"},
                          Case{1, 12, 31, 12, 30, "1-12-31 Monday 12:30"}}) {
        MissionClock::SetCurrentTime(*engine::DateTime::Create(c.y, c.mo, c.d, c.h, c.mi, 0));
        // Called directly with no frame in between, so the clock cannot move on from the time just
        // set.
        panel.UpdateClockTexts();
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(ClockSpeedPanelTest, WeekdayNamesRunSundayToSaturdayAndAnythingElseIsEmpty) {
    EXPECT_EQ(panel.GetWeekdayName(0), "Sunday");
    EXPECT_EQ(panel.GetWeekdayName(1), "Monday");
    EXPECT_EQ(panel.GetWeekdayName(6), "Saturday");
    EXPECT_EQ(panel.GetWeekdayName(7), "");
    EXPECT_EQ(panel.GetWeekdayName(-1), "");
    // An unassigned name gives the same empty string as an index outside 0 to 6.
    panel.sundayName = nullptr;
    EXPECT_EQ(panel.GetWeekdayName(0), "");
    panel.yearText = nullptr;  // a missing text is skipped
    panel.UpdateClockTexts();
}

TEST_F(ClockSpeedPanelTest, TheSpeedDisplayFollowsTheRunStateAndTheLock) {
    // Stopped: nothing changes.
    fastOn.SetActive(true);
    // Both indicators are on beforehand, so an update that chose either speed would turn one off
    // and be noticed.
    panel.UpdateSpeedDisplay();
    EXPECT_TRUE(normalOn.activeSelf());
    EXPECT_TRUE(fastOn.activeSelf());

    Begin();
    panel.SetFastSpeed();
    ASSERT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
    // Nothing calls the panel here; the frame itself must refresh the indicators.
    engine.Step();
    EXPECT_TRUE(fastOn.activeSelf());
    EXPECT_FALSE(normalOn.activeSelf());
    EXPECT_EQ(panel.fastGraphic->color, engine::Color::white());

    panel.SetNormalSpeed();
    MissionClock::ResumeNormalSpeed();  // normal speed, locked
    engine.Step();
    EXPECT_TRUE(normalOn.activeSelf());
    EXPECT_FALSE(fastOn.activeSelf());
    // The lock colours only the graphic of the speed in use, so the fast one stays white.
    EXPECT_EQ(panel.normalGraphic->color, engine::Color::red());
    EXPECT_EQ(panel.fastGraphic->color, engine::Color::white());
    panel.SetFastSpeed();  // refused while locked
    // Checked without a step, because the refusal must leave the run state untouched at once.
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
}

}  // namespace
}  // namespace game
