// The demo mission's HUD as its scene file wires it: the clock, the views with their buttons and
// keys, the map point list, the unit panels opened from the units' markers and the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "foundation/vellrh_event.h"
#include "frontend/hud/clock_speed_panel.h"
#include "frontend/hud/hud_view_switcher.h"
#include "frontend/map_point_list_item.h"
#include "frontend/mission_summary_panel.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "mission/mission_end_trigger.h"
#include "mission/objective_marker.h"
#include "mission/objective_tracker.h"
#include "frontend/panel_carousel.h"
#include "mission/map_point_key.h"
#include "mission/map_point_registry.h"
#include "mission/map_token.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "mission/pointer_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/application.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "units/unit_controller.h"
#include "tests/support/scene_path.h"

namespace game {
namespace {

class DemoHud : public testing::Test {
protected:
    void SetUp() override {
        engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        RegisterGameTypes();
        std::string error;
        ASSERT_TRUE(engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error)) << error;
    }
    // The object at the path, active or not, below an active root.
    static engine::GameObject& Object(const std::string& path) {
        engine::GameObject* go = testing_support::FindByPath(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    static void Click(const std::string& path) { Object(path).GetComponent<engine::ui::Button>()->onClick.Invoke(); }
    static bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
    static std::string TextAt(const std::string& path) { return Object(path).GetComponent<engine::ui::Text>()->text; }
    void Raise(const std::string& channel) { engine::Assets().Load<VellrhEvent>(channel)->Raise(); }
    // Texts of the labels of a list's rows, in order.
    static std::vector<std::string> RowLabels(engine::Transform& rows) {
        std::vector<std::string> labels;
        for (int i = 0; i < rows.childCount(); ++i) {
            if (auto* item = rows.GetChild(i).gameObject().GetComponent<MapPointListItem>())
                labels.push_back(item->label ? item->label->text : "(no label)");
        }
        return labels;
    }

    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(DemoHud, TheClockPanelIsWiredAndShowsTheMissionsDate) {
    engine.Step(2);
    const ClockSpeedPanel* panel = Object("Hud/Clock").GetComponent<ClockSpeedPanel>();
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

// Map input waits for the camera's blend from the briefing view to the map view; then the view
// keys (their event channels) and the HUD's buttons switch the views, the pen views holding the
// map for the pen. The buttons work although the click that pressed them was over the UI.
TEST_F(DemoHud, TheCameraBlendOpensMapInputAndKeysAndButtonsSwitchTheViews) {
    engine.Step(2);
    EXPECT_FALSE(PanelCarousel::IsOpen()) << "still blending";
    engine.StepSeconds(1.0f);
    ASSERT_TRUE(PanelCarousel::IsOpen());
    const HudViewSwitcher& views = *Object("Hud/Views").GetComponent<HudViewSwitcher>();
    ASSERT_TRUE(views.mapView);

    Raise("events/view_list");
    engine.Step();
    EXPECT_TRUE(views.listView);
    EXPECT_TRUE(Active("Hud/Map points/Panel"));
    Raise("events/view_draw");
    engine.Step();
    EXPECT_TRUE(views.drawView);
    EXPECT_FALSE(Active("Hud/Map points/Panel"));
    EXPECT_TRUE(MapToken::IsInteractionBlocked()) << "the pen holds the map";

    PointerManager::pointerOverUi = true;  // the click on a HUD button began over the UI
    Click("Hud/Views/Map");
    engine.Step();
    EXPECT_TRUE(views.mapView);
    EXPECT_FALSE(MapToken::IsInteractionBlocked());
    Click("Hud/Views/Erase");
    EXPECT_TRUE(views.eraseView);
    EXPECT_TRUE(MapToken::IsInteractionBlocked());
    Click("Hud/Views/Points");
    engine.Step();
    EXPECT_TRUE(views.listView);
    Click("Hud/Views/Draw");
    EXPECT_TRUE(views.drawView);
    Click("Hud/Views/Draw");
    EXPECT_TRUE(views.mapView) << "a second press leaves the pen view";
}

TEST_F(DemoHud, TheMapPointListShowsTheDemosCategoriesAndPutsLabelsOnTheMap) {
    engine.StepSeconds(1.0f);
    Click("Hud/Views/Points");
    engine.Step();
    engine::Transform& rows = Object("Hud/Map points/Panel/Rows").transform();
    ASSERT_EQ(RowLabels(rows), (std::vector<std::string>{"Landing zones", "Places", "Terrain", "Tactical"}));

    // Each category lists its point types; the tactical one ends with the arrow under its fixed
    // name.
    const std::size_t items[] = {1, 4, 3, 4};
    for (int c = 0; c < 4; ++c) {
        const MapPointListItem& row = *rows.GetChild(c).gameObject().GetComponent<MapPointListItem>();
        ASSERT_TRUE(row.subList);
        EXPECT_EQ(RowLabels(row.subList->transform()).size(), items[c]) << c;
    }
    EXPECT_EQ(RowLabels(rows.GetChild(3).gameObject().GetComponent<MapPointListItem>()->subList->transform()).back(),
              "Arrow");
    engine::GameObject& landing = rows.GetChild(0).gameObject();
    landing.GetComponent<engine::ui::Button>()->onClick.Invoke();
    MapPointListItem& landingRow = *landing.GetComponent<MapPointListItem>();
    EXPECT_TRUE(landingRow.subList->activeSelf());

    engine::Transform& tokens = Object("Mission/Map/Tokens").transform();
    const int before = tokens.childCount();
    landingRow.subList->transform().GetChild(0).gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
    engine.Step();
    EXPECT_EQ(tokens.childCount(), before + 1);
}

// A click on a unit's marker opens that unit's panel alone, filled from the unit on the next
// frame; its close button hides it.
TEST_F(DemoHud, AUnitsMarkerOpensItsInfoPanel) {
    engine.StepSeconds(1.0f);
    auto clickMarker = [](const std::string& unit) {
        engine::GameObject& token = Object("Mission/Units/" + unit + "/Visual/Token");
        EXPECT_TRUE(token.CompareTag(PointerManager::kClickableTag));
        token.GetComponent<MapClickable>()->Activate();
    };
    clickMarker("Alpha 1-1");
    engine.Step();
    ASSERT_TRUE(Active("Hud/Unit panels/Alpha 1-1"));
    EXPECT_EQ(TextAt("Hud/Unit panels/Alpha 1-1/Callsign"), "Alpha 1-1");
    EXPECT_NE(TextAt("Hud/Unit panels/Alpha 1-1/State value"), "");
    EXPECT_NE(TextAt("Hud/Unit panels/Alpha 1-1/Morale value"), "");
    EXPECT_TRUE(Active("Hud/Unit panels/Alpha 1-1/Stamina icon"));

    clickMarker("Hotel 9");
    engine.Step();
    EXPECT_FALSE(Active("Hud/Unit panels/Alpha 1-1"));
    ASSERT_TRUE(Active("Hud/Unit panels/Hotel 9"));
    EXPECT_TRUE(Active("Hud/Unit panels/Hotel 9/Fuel icon")) << "the helicopter shows its fuel";
    EXPECT_FALSE(Active("Hud/Unit panels/Hotel 9/Stamina icon"));
    Click("Hud/Unit panels/Hotel 9/Close");
    EXPECT_FALSE(Active("Hud/Unit panels/Hotel 9"));
}

// The end of the mission opens the summary: the result in its colour, stars as the run's outcome
// counts them, the preset played, and the continue label, in the current language.
TEST_F(DemoHud, TheSummaryOpensWhenTheMissionEnds) {
    struct Case {
        bool won;
        const char* result;
        int stars;
    } cases[] = {{true, "texts/mission_demo_won", 5}, {false, "texts/mission_demo_lost", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        std::string error;
        ASSERT_TRUE(engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error)) << error;
        engine.StepSeconds(1.0f);
        EXPECT_FALSE(Active("Hud/Summary/Panel"));
        c.won ? MissionManager::FinishWon() : MissionManager::FinishLost();
        ASSERT_TRUE(Active("Hud/Summary/Panel"));
        const MissionSummaryPanel& summary = *Object("Hud/Summary").GetComponent<MissionSummaryPanel>();
        EXPECT_EQ(summary.resultText->text, engine::Assets().Load<TextObject>(c.result)->GetText());
        EXPECT_EQ(summary.resultText->color, c.won ? summary.wonColour : summary.lostColour);
        EXPECT_EQ(TextAt("Hud/Summary/Panel/Mission"), "Bridge at Dawn");
        int shown = 0;
        for (int k = 1; k <= 5; ++k) shown += Active("Hud/Summary/Panel/Stars/Star " + std::to_string(k));
        EXPECT_EQ(shown, c.stars) << "score " << MissionManager::GetScore();
        EXPECT_EQ(TextAt("Hud/Summary/Panel/Preset name"), "Regular");
        EXPECT_EQ(TextAt("Hud/Summary/Panel/Continue/Label"), "Continue");
    }
    const auto language = engine::Assets().Load<ConfigEntity>("config/language");
    language->SetInt(1);
    Object("Hud/Summary").GetComponent<MissionSummaryPanel>()->RefreshIfShown();
    EXPECT_EQ(TextAt("Hud/Summary/Panel/Preset name"), "Regularny");
    EXPECT_EQ(TextAt("Hud/Summary/Panel/Continue/Label"), "Dalej");
    language->SetInt(0);
}

// The composer lists the operators, numbered, and under them every unit of ours without a radio,
// greyed and unnumbered: the player sees why such a unit cannot be ordered, and the numbers the
// keys pick stay the operators'.
TEST_F(DemoHud, TheComposerListsOurUnitsWithoutARadioUnderTheOperators) {
    engine.StepSeconds(1.0f);
    RadioPanel& panel = *RadioPanel::instance;
    panel.OpenComposer();
    engine::Transform& rows = Object("Radio panel/Panel/View/Operators").transform();
    std::vector<std::string> noRadio;
    int operators = 0;
    for (int i = 0; i < rows.childCount(); ++i) {
        engine::GameObject& row = rows.GetChild(i).gameObject();
        if (row.GetComponent<UnitListEntry>()) {
            EXPECT_TRUE(noRadio.empty()) << "an operator after a unit without a radio";
            ++operators;
            continue;
        }
        noRadio.push_back(row.GetComponentInChildren<engine::ui::Text>(true)->text);
    }
    EXPECT_EQ(operators, 4);
    EXPECT_EQ(panel.operatorRows.size(), 4u);
    for (const char* unit : {"HOTEL 9 - NO RADIO", "ROMEO 5 - NO RADIO", "ECHO 3 - NO RADIO", "CHARLIE 6 - NO RADIO"})
        EXPECT_NE(std::find(noRadio.begin(), noRadio.end(), unit), noRadio.end()) << unit;
    for (const std::string& text : noRadio) EXPECT_EQ(text.find("ENEMY"), std::string::npos) << text;
    EXPECT_EQ(noRadio.size(), 4u);
}

// The panel's lamps tell what becomes of an order: composing while the composer is open, sending
// from Send until the order reaches its unit, on air while anything is read out.
TEST_F(DemoHud, ThePanelsLampsFollowAnOrderFromTheComposerToItsUnit) {
    engine.StepSeconds(1.0f);
    RadioPanel& panel = *RadioPanel::instance;
    // Whatever the mission says at its start is over first.
    for (int i = 0; i < 60 * 60 && RadioPanel::IsBusy(); ++i) engine.Step();
    ASSERT_FALSE(RadioPanel::IsBusy());
    engine.Step();
    EXPECT_FALSE(Active("Radio panel/Panel/Composing"));
    EXPECT_FALSE(Active("Radio panel/Panel/On air"));
    panel.OpenComposer();
    for (int n : {1, 1, 1}) panel.SelectByNumber(n);
    engine.Step();
    EXPECT_TRUE(Active("Radio panel/Panel/Composing"));
    EXPECT_FALSE(Active("Radio panel/Panel/Sending"));
    panel.FinishComposer();
    engine.Step();
    EXPECT_FALSE(Active("Radio panel/Panel/Composing"));
    EXPECT_TRUE(Active("Radio panel/Panel/Sending"));
    EXPECT_TRUE(Active("Radio panel/Panel/On air")) << "the read-back plays";
    for (int i = 0; i < 60 * 60 && RadioPanel::IsSendingOrder(); ++i) engine.Step();
    ASSERT_FALSE(RadioPanel::IsSendingOrder());
    engine.Step();
    EXPECT_FALSE(Active("Radio panel/Panel/Sending")) << "delivered";
}

// A finished objective stays listed and says how it ended: ticked when done, crossed when its
// firing loses the mission.
TEST_F(DemoHud, AFinishedObjectiveIsTickedOrCrossedInTheList) {
    engine.StepSeconds(2.0f);
    engine::Transform* root = ObjectiveTracker::GetRoot();
    ASSERT_TRUE(root);
    const auto entryOf = [](const MissionEndTrigger& objective) -> engine::GameObject* {
        for (ObjectiveMarker* m : Object("Hud/Objectives list/Entries").GetComponentsInChildren<ObjectiveMarker>(true))
            if (m->objective.get() == &objective) return &m->gameObject();
        return nullptr;
    };
    for (const ObjectiveMode mode : {ObjectiveMode::Loss, ObjectiveMode::Win}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MissionEndTrigger* objective = nullptr;
        for (int i = 0; i < root->childCount() && !objective; ++i) {
            auto* o = root->GetChild(i).gameObject().GetComponent<MissionEndTrigger>();
            if (o && o->mode == mode && o->gameObject().activeSelf()) objective = o;
        }
        ASSERT_TRUE(objective);
        engine::GameObject* entry = entryOf(*objective);
        ASSERT_TRUE(entry);
        const std::string before = entry->GetComponent<engine::ui::Text>()->text;
        objective->Fire();
        engine.StepSeconds(1.0f);
        ASSERT_EQ(entryOf(*objective), entry) << "still listed";
        EXPECT_EQ(entry->GetComponent<engine::ui::Text>()->text,
                  (mode == ObjectiveMode::Loss ? "\u2717 " : "\u2713 ") + before);
    }
}

// The map shows a unit's marker exactly while the unit is visible: the enemy's units start
// hidden (the player learns of them from reports, which place tokens), ours shown, and a unit made
// visible or hidden shows or hides its marker.
TEST_F(DemoHud, UnitMarkersFollowTheUnitsVisibility) {
    engine.StepSeconds(1.0f);
    int enemies = 0;
    for (UnitController* unit : Object("Mission/Units").GetComponentsInChildren<UnitController>(true)) {
        SCOPED_TRACE(unit->gameObject().name());
        const bool enemy = unit->GetStats()->GetSide() != 0;
        enemies += enemy;
        EXPECT_EQ(unit->IsVisible(), !enemy);
        EXPECT_EQ(unit->visual->activeInHierarchy(), unit->IsVisible());
    }
    EXPECT_GE(enemies, 6);
    UnitController& scouts = *Object("Mission/Units/Enemy Scouts").GetComponent<UnitController>();
    scouts.SetVisible(true);
    EXPECT_TRUE(Object("Mission/Units/Enemy Scouts/Visual/Token").activeInHierarchy());
    scouts.SetVisible(false);
    EXPECT_FALSE(Object("Mission/Units/Enemy Scouts/Visual/Token").activeInHierarchy());
}

// Between the radio's messages the mission has its ambient sound: a quiet loop through the music
// group that keeps playing for the whole mission, long after one pass of its clip.
TEST_F(DemoHud, TheAmbientLoopPlaysQuietlyThroughTheMusicGroup) {
    engine.StepSeconds(3.0f);
    const auto* ambient = Object("Audio/SoundtrackA1").GetComponent<engine::audio::AudioSource>();
    ASSERT_TRUE(ambient && ambient->clip);
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_EQ(ambient->outputAudioMixerGroup, "Music");
    EXPECT_LT(ambient->volume, 0.5f);
    engine.StepSeconds(5.0f * ambient->clip->length());
    EXPECT_TRUE(ambient->isPlaying()) << "still on after five passes of the clip";
}

// Every map point of the demo has its name written on the map beside it, in the radio's words,
// and a point that moves or goes takes its name along or away.
TEST_F(DemoHud, TheMapPointsNamesAreWrittenBesideThem) {
    engine.StepSeconds(1.0f);
    const auto names = [] {
        std::vector<engine::TextRenderer*> shown;
        for (engine::TextRenderer* t : Object("Mission/Map").GetComponentsInChildren<engine::TextRenderer>())
            if (t->gameObject().name() == "Map point name") shown.push_back(t);
        return shown;
    };
    EXPECT_EQ(static_cast<int>(names().size()), MapPointRegistry::CountActivePoints());
    EXPECT_GE(names().size(), 10u);
    const MapPointKey bridge{MapPointType::Bridge, 1};
    const auto named = [&](const std::string& text) -> engine::TextRenderer* {
        for (engine::TextRenderer* t : names())
            if (t->text == text) return t;
        return nullptr;
    };
    engine::TextRenderer* label = named("Bridge");
    ASSERT_TRUE(label);
    const auto beside = [&] {
        const engine::Vector3 d = label->transform().position() - *MapPointRegistry::GetPosition(bridge);
        return std::abs(d.x) < 0.2f && std::abs(d.z) < 0.2f;
    };
    EXPECT_TRUE(beside());
    EXPECT_TRUE(named("Forest 2")) << "a second point of a type takes its number";
    MapPointRegistry::MovePoint(bridge, {0.5f, 0.0f, 0.5f});
    engine.Step();
    EXPECT_TRUE(beside()) << "the name follows its point";
    const std::size_t before = names().size();
    MapPointRegistry::RemovePoint(bridge);
    engine.Step(2);
    EXPECT_EQ(names().size(), before - 1);
    EXPECT_FALSE(named("Bridge"));
}

}  // namespace
}  // namespace game
