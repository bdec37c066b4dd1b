// Names in content that become paths -- prefab names and scene names -- stay inside their
// folders by the rule asset paths follow: one that climbs out or is absolute fails its file with
// an error naming the field, and a prefab name that slips through at run time makes nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/register_game_types.h"
#include "mission/mission_stats.h"
#include "mission/unit_spawner.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"

namespace game {
namespace {

// Serves both as the engine's data path and as the prefix of the absolute names below, so those
// cases count on CALLSIGN_SOURCE_DIR being an absolute path.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

struct NameCase {
    const char* name;
    std::string component;  // the component's JSON
    const char* field;      // what the error names ("" when the file reads)
};

// Each case wraps one component in a scene text held in memory and reads it. An empty field means
// the read must succeed; otherwise it must fail and say where the bad name is.
TEST(ContentNames, PrefabAndSceneNamesInScenesStayInsideTheirFolders) {
    engine::Engine engine;
    engine.SetDataPath(kData);
    RegisterGameTypes();
    // This spells out the same prefab the first case names, so its refusal comes from being
    // absolute and not from naming some other prefab.
    const std::string absolute = kData + "/prefabs/units/enemy_rifles";
    // The climbing case puts a good name first, so prefabs[1] in the error shows that later
    // elements are checked and that the index is that of the bad one. A name ending in .json is
    // refused although it stays inside the folder.
    const std::vector<NameCase> cases = {
        {"prefab inside", R"({"type": "UnitSpawner", "prefabs": ["units/enemy_rifles"]})", ""},
        {"prefab climbing out", R"({"type": "UnitSpawner", "prefabs": ["units/enemy_rifles", "../../x/enemy_rifles"]})",
         "UnitSpawner.prefabs[1]"},
        {"prefab absolute", R"({"type": "UnitSpawner", "prefabs": [")" + absolute + R"("]})", "UnitSpawner.prefabs[0]"},
        {"prefab file", R"({"type": "UnitSpawner", "prefabs": ["units/enemy_rifles.json"]})", "UnitSpawner.prefabs[0]"},
        {"menu scene", R"({"type": "GameFlow", "menuSceneName": "menu"})", ""},
        {"menu scene absolute", R"({"type": "GameFlow", "menuSceneName": ")" + kData + R"(/scenes/menu.json"})",
         "GameFlow.menuSceneName"},
        {"menu scene climbing out", R"({"type": "GameFlow", "menuSceneName": "../scenes/menu"})", "GameFlow.menuSceneName"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene("names", "names.json");
        std::string error;
        const bool read = engine::SceneLoader::ReadText(
            R"({"objects": [ {"name": "Holder", "components": [ )" + c.component + "]}]}", "names.json", scene, error);
        EXPECT_EQ(read, *c.field == '\0') << error;
        if (*c.field == '\0') continue;
        for (const char* k : {"names.json", "'Holder'", c.field}) EXPECT_NE(error.find(k), std::string::npos) << error;
    }
}

TEST(ContentNames, AMissionsSceneNamesAreNamesOfTheScenesFolder) {
    engine::Engine engine;
    engine.SetDataPath(kData);
    RegisterGameTypes();
    // The last name is relative and does not climb, yet it is refused: a scene name starts below
    // the scenes folder and must not repeat it.
    const struct {
        std::string sceneName;
        bool reads;
    } cases[] = {{"demo_mission", true}, {kData + "/scenes/demo_mission.json", false}, {"/etc/passwd", false},
                 {"../scenes/demo_mission", false}, {"scenes/demo_mission", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneName);
        std::string error;
        // The counter gives each case its own asset path, names1 to names5, so no case meets an
        // asset of an earlier one.
        const std::string path = "missions/names" + std::to_string(++n);
        const auto asset = engine::Assets().LoadFromText(
            path,
            R"({"type": "MissionStats", "missionId": 9, "sceneEntries": [ {"sceneName": "demo_mission"}, {"sceneName": ")" +
                c.sceneName + R"("} ]})",
            path + ".json", &error);
        EXPECT_EQ(asset != nullptr, c.reads) << error;
        if (!c.reads) {
            EXPECT_NE(error.find("sceneEntries[1].sceneName"), std::string::npos) << error;
        }
    }
}

TEST(ContentNames, APrefabNameOutsideThePrefabsFolderMakesNothingAtRunTime) {
    engine::LogCapture log;
    engine::Engine engine;
    engine.SetDataPath(kData);
    RegisterGameTypes();
    engine::GameObject& parent = engine::GameObject::Create("Units");
    // The third name would resolve back into the prefabs folder, but a ".." step in it is enough
    // for refusal.
    for (const std::string& name : {kData + "/prefabs/units/enemy_rifles", std::string("../prefabs/units/enemy_rifles"),
                                    std::string("units/../units/enemy_rifles")}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(engine::SceneLoader::InstantiatePrefab(name, &parent.transform(), error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    EXPECT_EQ(parent.transform().childCount(), 0);
    std::string error;
    // The same prefab by its plain name is made under the same parent, so the refusals above come
    // from the form of the names and not from a missing prefab.
    EXPECT_NE(engine::SceneLoader::InstantiatePrefab("units/enemy_rifles", &parent.transform(), error), nullptr) << error;
}

}  // namespace
}  // namespace game
