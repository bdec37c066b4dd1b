/*
 * Drives the switcher through the map, list, draw and erase views and checks what each view does
 * to the components around it. Requests are flags that the next engine step consumes, whereas the
 * Show and Toggle calls take effect at once. The pen views pass through the pen switch, which
 * writes colour and size to the static PenToolState, and they bring the mission clock down to
 * normal speed. The fixture wires the components first, steps once so that they start, and only
 * then sets the flags under which input is accepted.
 */
#include "app/register_game_types.h"
#include "frontend/hud/hud_view_switcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comms/radio_panel.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "frontend/panel_carousel.h"
#include "frontend/pen_mode_switch.h"
#include "mission/map_cursor_panel.h"
#include "mission/map_pen_drawing.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

using engine::GameObject;

// The engine must stay the first member, because the references after it are bound to objects
// created while the fixture is being initialised. The objects belong to the engine; the fixture
// only refers to them.
class HudViewTest : public ::testing::Test {
protected:
    HudViewTest() {
        RegisterGameTypes();
        clock.normalSpeed = 1;
        clock.fastSpeed = 60;
        radio.radioOpen = true;
        // Draw and erase get different colours and sizes, 3 against 12, so a check of PenToolState
        // can tell which of the two tools wrote last.
        pen.drawColour = engine::Color{1, 0, 0, 1};
        pen.drawSize = 3;
        pen.eraseColour = engine::Color{0, 0, 0, 0};
        pen.eraseSize = 12;
        list.panelRoot = &listRoot;
        switcher.cursorPanel = &cursor;
        switcher.pointList = &list;
        switcher.viewChanged.AddListener([this] { ++changes; });
        engine.Step();
        // Set after the step, so that nothing the components do at their start can undo the flags
        // or the clock speed a test begins with.
        GameStateFlags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
        PanelCarousel::SetOpenFlag(true);
    }
    // The four flags are added up as numbers and exactly one must be set. Two at once give "flags
    // 2" and none gives "flags 0", which match no view name, so a broken exclusion fails the
    // comparison with a readable text.
    std::string View() const {
        const int on = switcher.mapView + switcher.listView + switcher.drawView + switcher.eraseView;
        if (on != 1) return "flags " + std::to_string(on);
        return switcher.mapView ? "map" : switcher.listView ? "list" : switcher.drawView ? "draw" : "erase";
    }
    // Entering a view may itself raise viewChanged, so the count is cleared last and a test sees
    // only the moves made after this call. A name that is none of the four leaves the view alone.
    void Enter(const std::string& view) {
        if (view == "map") switcher.ShowMap();
        if (view == "list") switcher.ShowList();
        if (view == "draw") switcher.ShowDraw();
        if (view == "erase") switcher.ShowErase();
        changes = 0;
    }

    engine::Engine engine;
    MissionClock& clock = GameObject::Create("Clock").AddComponent<MissionClock>();
    RadioPanel& radio = GameObject::Create("Radio").AddComponent<RadioPanel>();
    PenModeSwitch& pen = GameObject::Create("Pen").AddComponent<PenModeSwitch>();
    MapCursorPanel& cursor = GameObject::Create("Cursor").AddComponent<MapCursorPanel>();
    GameObject& listRoot = GameObject::Create("List panel");
    MapPointList& list = GameObject::Create("List").AddComponent<MapPointList>();
    HudViewSwitcher& switcher = GameObject::Create("Views").AddComponent<HudViewSwitcher>();
    int changes = 0;
};

TEST_F(HudViewTest, RequestsOfAFrameMoveBetweenTheViewsAndRaiseTheChangeOutsideTheList) {
    EXPECT_EQ(View(), "map") << "it starts on the map";
    struct Case {
        const char* from;
        const char* request;  // list, map, both, list-blocked, forced-blocked
        const char* to;
    };
    // A list request is a toggle: it opens the list from the other views and goes back to the map
    // from the list. With both requests in one frame the map view leads to the list, and the other
    // three lead to the map. While the open flag is off, plain requests are dropped and only the
    // forced toggle gets through.
    const Case cases[] = {
        {"map", "list", "list"},   {"list", "list", "map"},   {"draw", "list", "list"},  {"erase", "list", "list"},
        {"map", "map", "map"},     {"list", "map", "map"},    {"draw", "map", "map"},    {"erase", "map", "map"},
        {"map", "both", "list"},   {"list", "both", "map"},   {"draw", "both", "map"},   {"erase", "both", "map"},
        {"map", "list-blocked", "map"},     {"draw", "list-blocked", "draw"},
        {"list", "map-blocked", "list"},    {"map", "forced-blocked", "list"},
        {"list", "forced-blocked", "map"},
    };
    for (const Case& c : cases) {
        const std::string request = c.request;
        SCOPED_TRACE(std::string(c.from) + " + " + request);
        Enter(c.from);
        PanelCarousel::SetOpenFlag(request.find("blocked") == std::string::npos);
        if (request == "list" || request == "both" || request == "list-blocked") switcher.RequestListToggle();
        if (request == "map" || request == "both" || request == "map-blocked") switcher.RequestMap();
        if (request == "forced-blocked") switcher.ForceListToggle();
        engine.Step();
        EXPECT_EQ(View(), c.to);
        const bool moved = std::string(c.from) != c.to;
        // A move is reported unless it ends in the list: list to map counts 1, draw to list counts
        // 0, and map to map counts 0 because nothing moved.
        EXPECT_EQ(changes, moved && std::string(c.to) != "list" ? 1 : 0);
        EXPECT_FALSE(switcher.listRequested || switcher.mapRequested) << "requests last one frame";
    }
}

TEST_F(HudViewTest, EachViewSetsTheListCursorAndPenAndThePenViewsForceNormalSpeed) {
    switcher.ShowList();
    EXPECT_TRUE(listRoot.activeSelf());
    EXPECT_TRUE(cursor.holdPosition) << "the cursor panel stays where it is over the list";
    EXPECT_TRUE(cursor.held);

    // The clock is set to fast before each pen view, so finding it at normal speed afterwards can
    // only come from entering that view.
    MissionClock::SetFastSpeed();
    ASSERT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
    switcher.ToggleDraw();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_FALSE(listRoot.activeSelf());
    EXPECT_FALSE(cursor.holdPosition);
    EXPECT_TRUE(pen.drawOn);
    EXPECT_EQ(PenToolState::penColour.value(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(PenToolState::brushSize.value(), 3);

    MissionClock::SetFastSpeed();
    // Goes straight from draw to erase: the draw mode has to be switched off on the way, and the
    // brush size changes from 3 to 12.
    switcher.ToggleErase();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_FALSE(pen.drawOn);
    EXPECT_TRUE(pen.eraseOn);
    EXPECT_EQ(PenToolState::brushSize.value(), 12);

    MissionClock::SetFastSpeed();
    // Toggling the active tool again leads to the map, not back to the draw view that came before
    // it.
    switcher.ToggleErase();
    EXPECT_EQ(View(), "map");
    EXPECT_FALSE(pen.eraseOn);
    EXPECT_FALSE(cursor.held) << "the map releases the cursor panel";
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kFast) << "leaving a pen view keeps the speed";

    PanelCarousel::SetOpenFlag(false);
    switcher.ToggleDrawButton();
    switcher.ToggleEraseButton();
    EXPECT_EQ(View(), "map") << "the pen buttons wait for map input";
}

// A mission manager that holds the settings only: play never begins.
struct SettingsOnlyMission : MissionManager {
    void Start() override {}
};

TEST_F(HudViewTest, ThePenSwitchCountsDrawEntriesForTheReportAndLogsWithoutAnInstance) {
    auto& mission = GameObject::Create("Mission").AddComponent<SettingsOnlyMission>();
    mission.missionStats = std::make_shared<MissionStats>();
    mission.missionStats->name = std::make_shared<TextObject>();
    // The report is built from this object's name, its type in brackets, a percent sign and the
    // count, hence "demo_name (TextObject)%2" after two draw entries with one erase between them.
    mission.missionStats->name->name = "demo_name";
    MissionManager::instance = &mission;
    std::string report;
    pen.onReport.AddListener([&](const std::string& text) { report = text; });
    PenModeSwitch::EnterDraw();
    PenModeSwitch::EnterErase();
    PenModeSwitch::EnterDraw();
    pen.ReportDrawCount();
    EXPECT_EQ(report, "demo_name (TextObject)%2") << "erasing is not counted";

    // Takes away the instance the static calls work through; the fixture's pen reference must not
    // be used from here on. The new switch has not been stepped yet, so the four calls below find
    // no instance, and each logs one error.
    engine::DestroyImmediate(pen.gameObject());
    auto& fresh = GameObject::Create("Pen again").AddComponent<PenModeSwitch>();
    // 7 is neither the draw size nor the erase size, so a write by one of the calls below would
    // show.
    PenToolState::brushSize = 7;
    engine::LogCapture log;
    PenModeSwitch::EnterDraw();
    PenModeSwitch::ExitDraw();
    PenModeSwitch::EnterErase();
    PenModeSwitch::ExitErase();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"PenModeSwitch"}), 4);
    EXPECT_EQ(PenToolState::brushSize.value(), 7);
    // Lets the new switch start. Its count is 0, so the draw entry that failed before this step
    // was not counted either.
    engine.Step();
    fresh.onReport.AddListener([&](const std::string& text) { report = text; });
    fresh.ReportDrawCount();
    EXPECT_EQ(report, "demo_name (TextObject)%0") << "a new scene's switch counts from 0";
}

}  // namespace
}  // namespace game
