// The mission scripts that reach other subsystems: the scene-load buttons, the grid-square
// preset of the radio panel, the map-label hook and the campaign object forwarder, and how scene
// files set them up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/register_game_types.h"
#include "comms/radio_panel.h"
#include "frontend/map_point_list.h"
#include "frontend/panel_carousel.h"
#include "mission/grid_square.h"
#include "mission/mission_asset_forwarder.h"
#include "mission/mission_hook.h"
#include "mission/mission_manager.h"
#include "mission/mission_starter.h"
#include "mission/mission_stats.h"
#include "mission/scene_load_buttons.h"
#include "mission_rig.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// A radio panel that keeps the squares handed to it.
class RecordingPanel : public RadioPanel {
public:
    std::vector<GridSquare> squares;

protected:
    void WriteGridSquare(const GridSquare& square) override { squares.push_back(square); }
};

// A map point list that keeps the labels asked of it: (template name, from the list).
class RecordingList : public MapPointList {
public:
    std::vector<std::pair<std::string, bool>> spawned;
    void SpawnMapLabel(GameObject& labelTemplate, bool fromList) override {
        spawned.emplace_back(labelTemplate.name(), fromList);
    }
};

// Counts how often a bound event is raised. The listener holds the counter's address, so a counter
// must stay where it is after Bind and outlive the last raise of the event.
struct Counter {
    int n = 0;
    void Bind(engine::Event<>& e) {
        e.AddListener([this] { ++n; });
    }
};

class MissionScriptTest : public ::testing::Test {
protected:
    MissionScriptTest() { RegisterGameTypes(); }
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(MissionScriptTest, LoadButtonsFireFirstAndHandOnlyANamedSceneToTheGameFlow) {
    auto& buttons = GameObject::Create("Buttons").AddComponent<SceneLoadButtons>();
    Counter loaded;
    loaded.Bind(buttons.onLoad);
    buttons.LoadScene();
    EXPECT_EQ(loaded.n, 1);
    EXPECT_FALSE(log.Has(LogLevel::Error)) << "no scene name: the event alone";

    buttons.sceneName = "Briefing";
    buttons.LoadScene();
    EXPECT_EQ(loaded.n, 2);
    // No game flow instance in this scene, so the game flow's own missing-instance error shows the call.
    EXPECT_EQ(log.Count(LogLevel::Error, {"GameFlow", "LoadScene"}), 1);

    // A second object with its own counter separates the load at start from the manual loads
    // above: the step starts both components, yet loadOnStart is set on this one alone.
    auto& onStart = GameObject::Create("OnStart").AddComponent<SceneLoadButtons>();
    onStart.loadOnStart = true;
    Counter started;
    started.Bind(onStart.onLoad);
    engine.Step(1);
    EXPECT_EQ(started.n, 1) << "loadOnStart loads when the component starts";
    EXPECT_EQ(loaded.n, 2) << "without loadOnStart, start loads nothing";
}

TEST_F(MissionScriptTest, DirectLoadReplacesTheOpenScenesOnlyWhenItHasAName) {
    // The two scenes are built in code under their names, so the test can see a real replacement
    // of one by the other without scene files.
    engine.RegisterSceneBuilder("Mission", [](engine::Scene&) { GameObject::Create("Buttons").AddComponent<SceneLoadButtons>(); });
    engine.RegisterSceneBuilder("Menu", [](engine::Scene&) { GameObject::Create("MenuRoot"); });
    engine::SceneManager::LoadScene("Mission");
    auto* buttons = GameObject::Find("Buttons")->GetComponent<SceneLoadButtons>();
    Counter direct, loaded;
    direct.Bind(buttons->onDirectLoad);
    loaded.Bind(buttons->onLoad);
    // This name must play no part in a direct load: with directSceneName still empty, the next
    // call may not fall back on it.
    buttons->sceneName = "Briefing";

    buttons->LoadSceneDirect();
    EXPECT_EQ(direct.n, 0) << "no direct scene name: not even the event";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Mission");

    buttons->directSceneName = "Menu";
    // The Mission scene goes away in this call, and the component with it, so the buttons pointer
    // must not be used afterwards. The counters belong to the test and can still be read.
    buttons->LoadSceneDirect();
    EXPECT_EQ(direct.n, 1);
    EXPECT_EQ(loaded.n, 0) << "the direct load does not go through the game flow";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Mission"), nullptr) << "the open scenes are replaced";
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(MissionScriptTest, StarterHandsTheRadioPanelItsSquareColumnAndRowAsSet) {
    auto& panel = GameObject::Create("Radio").AddComponent<RecordingPanel>();
    // The panel made itself the shared instance when it was added. The starter finds its panel
    // through that pointer, so the rest of the test means nothing if this fails.
    ASSERT_EQ(RadioPanel::instance.get(), &panel);
    auto& starter = GameObject::Create("Starter").AddComponent<MissionStarter>();
    starter.column = 142;
    starter.row = 365;
    // A different square, 7 and 7, with the switch off: had it been handed over as well, the list
    // would hold two squares.
    auto& off = GameObject::Create("Off").AddComponent<MissionStarter>();
    off.column = off.row = 7;
    off.applyOnStart = false;
    engine.Step(1);
    ASSERT_EQ(panel.squares.size(), 1u) << "applyOnStart is on by default; off hands nothing";
    EXPECT_EQ(panel.squares[0].column, 142);
    EXPECT_EQ(panel.squares[0].row, 365);

    // The panel object still exists; just the shared pointer is cleared. The new starter would
    // apply by default, so the unchanged count of 1 shows that it finds no panel, and also that
    // the first starter does not hand its square over again on a later frame.
    RadioPanel::instance = nullptr;
    GameObject::Create("Alone").AddComponent<MissionStarter>();
    engine.Step(1);
    EXPECT_EQ(panel.squares.size(), 1u);
    EXPECT_FALSE(log.Has(LogLevel::Error)) << "without a radio panel nothing happens";
}

TEST_F(MissionScriptTest, HookSpawnsTheLabelWithListAndObjectWhileMapInputIsOpen) {
    struct Case {
        const char* name;
        bool mapInputOpen;
        bool withList;
        bool withObject;
        bool spawns;
        bool error;
    };
    // The two blocked rows differ in whether the references are set, and neither may log: the
    // closed map input is decided before missing references are reported.
    const Case cases[] = {
        {"both set", true, true, true, true, false},
        {"no list", true, false, true, false, true},
        {"no object", true, true, false, false, true},
        {"map input blocked", false, true, true, false, false},
        {"blocked and nothing set", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The flag is shared state rather than part of an object made here, so it is set anew for
        // each case, and before the step in which the hook starts and reads it.
        PanelCarousel::SetOpenFlag(c.mapInputOpen);
        auto& list = GameObject::Create("List").AddComponent<RecordingList>();
        auto& bridge = GameObject::Create("Bridge");
        auto& hook = GameObject::Create("Hook").AddComponent<MissionHook>();
        if (c.withList) hook.labelList = &list;
        if (c.withObject) hook.labelledObject = &bridge;
        engine.Step(1);
        using Spawned = std::vector<std::pair<std::string, bool>>;
        const Spawned expected = c.spawns ? Spawned{{"Bridge", false}} : Spawned{};
        EXPECT_EQ(list.spawned, expected) << "the labelled object, not from the list";
        EXPECT_EQ(log.Has(LogLevel::Error, {"MissionHook"}), c.error);
        // A second frame with the same setup; a hook that spawned per frame would now have two
        // entries.
        engine.Step(1);
        EXPECT_EQ(list.spawned.size(), c.spawns ? 1u : 0u) << "once, at start";
        engine::DestroyImmediate(hook.gameObject());
    }
}

// A mission manager that holds the settings only: play never begins.
struct SettingsOnlyMission : MissionManager {
    // Left empty so that the frame steps below do not start a mission; the forwarder needs no more
    // than the stats held by the manager.
    void Start() override {}
};

TEST_F(MissionScriptTest, ForwarderHandsTheCampaignObjectToItsDisplayAndShowsItOnlyWhenThereIsOne) {
    auto& mission = GameObject::Create("Mission").AddComponent<SettingsOnlyMission>();
    mission.missionStats = std::make_shared<MissionStats>();
    MissionManager::instance = &mission;
    const auto campaignObject = std::make_shared<engine::Asset>();
    struct Case {
        const char* name;
        bool withDisplay;
        bool withCampaignObject;
    };
    const Case cases[] = {
        {"no display", false, true},
        {"no campaign object: the display stays off", true, false},
        {"a campaign object: the display is switched on", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission.missionStats->campaignObject = c.withCampaignObject ? campaignObject : nullptr;
        auto& displayObject = GameObject::Create("Display");
        // Switched off before the step, so an active display afterwards is the forwarder's doing.
        displayObject.SetActive(false);
        auto& display = displayObject.AddComponent<CampaignObjectDisplay>();
        auto& forwarder = GameObject::Create("Forwarder").AddComponent<MissionAssetForwarder>();
        // Without this link the display exists but the forwarder does not know it, so it must end
        // as it began: no campaign object and switched off.
        if (c.withDisplay) forwarder.display = &display;
        engine.Step(1);
        EXPECT_EQ(display.campaignObject, c.withDisplay && c.withCampaignObject ? campaignObject : nullptr);
        EXPECT_EQ(displayObject.activeSelf(), c.withDisplay && c.withCampaignObject);
        EXPECT_FALSE(log.Has(LogLevel::Error));
        engine::DestroyImmediate(forwarder.gameObject());
        engine::DestroyImmediate(displayObject);
    }
}

// Field names and designer hooks as scene files use them.
TEST_F(MissionScriptTest, SceneFilesSetUpTheScriptsAndBindTheButtonHooks) {
    RegisterGameTypes();
    // The list type belongs to this test, so the game's own registration does not cover it; the
    // scene file can name it once it is registered here.
    engine::TypeRegistry::Get().RegisterComponent<RecordingList>("RecordingList");
    testing_support::TempDir data;
    // References are given by object name: labelList resolves to a component on List,
    // labelledObject to the object itself. The buttons have an empty sceneName, so loading at
    // start raises onLoad and leaves the game flow alone; the hook on onLoad then calls
    // LoadSceneDirect on the same component, which loads Menu.
    data.Write("scenes/mission.json", R"({"objects": [
        {"name": "List", "components": [{"type": "RecordingList"}]},
        {"name": "Bridge"},
        {"name": "Hook", "components": [{"type": "MissionHook", "labelList": "List", "labelledObject": "Bridge"}]},
        {"name": "Starter", "components": [{"type": "MissionStarter", "column": 142, "row": 365, "applyOnStart": false}]},
        {"name": "Buttons", "components": [{"type": "SceneLoadButtons", "sceneName": "", "directSceneName": "Menu",
            "loadOnStart": true,
            "onLoad": [{"target": "Buttons", "component": "SceneLoadButtons", "hook": "LoadSceneDirect"}]}]}
    ]})");
    engine.SetDataPath(data.str());
    engine.RegisterSceneBuilder("Menu", [](engine::Scene&) { GameObject::Create("MenuRoot"); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission"));

    // The pointers into the mission scene are good up to the step below, which replaces that
    // scene.
    const auto* hook = GameObject::Find("Hook")->GetComponent<MissionHook>();
    EXPECT_EQ(hook->labelList.get(), GameObject::Find("List")->GetComponent<MapPointList>());
    EXPECT_EQ(hook->labelledObject.get(), GameObject::Find("Bridge"));
    const auto* starter = GameObject::Find("Starter")->GetComponent<MissionStarter>();
    EXPECT_EQ(starter->column, 142);
    EXPECT_EQ(starter->row, 365);
    // True by default, so false shows that the value was read from the file.
    EXPECT_FALSE(starter->applyOnStart);

    engine.Step(1);  // the buttons start, load, and their onLoad call loads the menu at once
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
}

}  // namespace
}  // namespace game
