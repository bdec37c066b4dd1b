// The user-mission content: every palette entry makes an object of its own name (the builder
// searches by name), the two example missions read cleanly and are installed once, and the
// command line plays the crossing to a win with its radio orders and to a loss without.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/editor_mission_file.h"
#include "editor/mission_loader_prefabs.h"
#include "editor/register_types.h"
#include "editor/user_mission_examples.h"
#include "foundation/random_chance_trigger.h"
#include "frontend/mission_selection_menu.h"
#include "mission/mission_stats.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/io/file_system.h"
#include "tests/foundation/text_fixture.h"
#include "tests/support/shell.h"

namespace game {
namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

// The tests read the data folder of the source tree, so a change to a palette, prefab or example
// mission there can change their outcome.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

class UserMissionContent : public testing::TextFixture {
protected:
    // The path goes both to this engine and to the static Application setting. It is set in the
    // constructor because the test bodies load assets and prefabs by relative name.
    UserMissionContent() {
        engine().SetDataPath(kData);
        engine::Application::SetDataPath(kData);
    }
};

TEST_F(UserMissionContent, EveryPaletteEntryMakesAnObjectOfItsNameAndTheChancePrefabDraws) {
    const std::shared_ptr<MissionLoaderPrefabs> palettes = engine::Assets().Load<MissionLoaderPrefabs>("editor/mission_loader_prefabs");
    ASSERT_TRUE(palettes);
    // Adding a unit to the palette or removing one means changing this number too.
    EXPECT_EQ(palettes->unitPrefabs.size(), 9u);
    for (const auto* list : {&palettes->placedObjectPrefabs, &palettes->layeredObjectPrefabs, &palettes->unitPrefabs})
        for (const PaletteEntry& e : *list) {
            // Names the palette entry in a failure message, which would otherwise not tell which
            // turn of the loop broke.
            SCOPED_TRACE(e.prefab);
            std::string error;
            engine::GameObject* made = engine::SceneLoader::InstantiatePrefab(e.prefab, nullptr, error);
            // A failed load returns null and leaves its reason in error. The assertion ends the
            // test here, before the name is read through the pointer.
            ASSERT_TRUE(made) << error;
            EXPECT_EQ(made->name(), e.name);
        }
    std::string error;
    // The chance prefab is a separate field outside the three lists, so the loop above does not
    // reach it. It is checked by its component, not by its name.
    engine::GameObject* chance = engine::SceneLoader::InstantiatePrefab(palettes->chancePrefab, nullptr, error);
    ASSERT_TRUE(chance) << error;
    EXPECT_TRUE(chance->GetComponent<RandomChanceTrigger>());
    // A prefab can produce an object and still report an error on the way; this catches that case.
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(UserMissionContent, TheExamplesReadCleanlyAndAreInstalledOnceOnly) {
    for (const char* folder : {"crossing", "patrol"}) {
        std::vector<std::string> warnings;
        // A read can succeed and still collect warnings, so the result and the warning list are
        // checked separately.
        const engine::Result<EditorMissionData> m = EditorMissionFile::Read(kData + "/missions/" + folder + "/mission.json", &warnings);
        ASSERT_TRUE(m) << m.error();
        EXPECT_TRUE(warnings.empty()) << folder;
        EXPECT_FALSE(m->placedUnits.empty());
    }
    const std::string mine = tmp.str() + "/mine";
    UserMissionExamples::Install(kData + "/missions", mine);
    EXPECT_TRUE(engine::FileSystem::FileExists(mine + "/crossing/mission.json"));
    EXPECT_TRUE(engine::FileSystem::FileExists(mine + "/patrol/mission.json"));
    // Only patrol is removed, while crossing and the target folder remain. The second Install must
    // therefore not copy an example merely because its own folder is absent.
    fs::remove_all(mine + "/patrol");
    UserMissionExamples::Install(kData + "/missions", mine);
    EXPECT_FALSE(fs::exists(mine + "/patrol")) << "a deleted example stays deleted";
}

TEST_F(UserMissionContent, TheMissionListReadsTheEditorsFileLeniently) {
    UseEditorMissionFiles();
    // mapIndex is given as text where a number belongs. The read keeps the other fields and logs
    // one warning that names mapIndex, instead of refusing the mission.
    const std::string path = tmp.Write("home/missions/x/mission.json",
                                       R"({"missionTitle": "X", "missionText": "About X", "startYear": 1990, "mapIndex": "0"})");
    const MissionSelectionMenu& menu = engine::GameObject::Create("Menu").AddComponent<MissionSelectionMenu>();
    const std::shared_ptr<MissionStats> m = menu.ReadUserMission(path, 1000001, language);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isUserMission);
    EXPECT_EQ(m->name->GetText(), "X");
    EXPECT_EQ(m->description->GetText(), "About X");
    EXPECT_EQ(m->userMission.startYear, 1990);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"mapIndex"}), 1);
    // Leniency ends at the root: an array in place of an object gives a null result.
    EXPECT_FALSE(menu.ReadUserMission(tmp.Write("home/missions/y/mission.json", "[]"), 1000002, language));
}

TEST(UserMissionCommandLine, TheCrossingIsWonWithItsRadioOrdersAndLostWithout) {
    const std::string app = CALLSIGN_APP_PATH;
    if (!fs::exists(app)) GTEST_SKIP() << "callsign is not built";
    testing_support::TempDir tmp;
    // The home folder lies inside the temporary folder, so the runs share no files with a real
    // player. The fixed seed makes the outcome repeatable.
    const std::string base = app + " --data " + kData + " --home '" + tmp.str() + "/home' run --user-mission " + kData +
                             "/missions/crossing --seed 1";
    // The two runs differ only in the command file, so the change from won to lost comes from the
    // radio orders.
    const auto won = testing_support::Shell(base + " --commands " + kData + "/commands/crossing.txt");
    ASSERT_EQ(won.status, 0) << won.output;
    EXPECT_NE(won.output.find("ran scene 'user_mission'"), std::string::npos) << won.output;
    EXPECT_NE(won.output.find("result: won"), std::string::npos) << won.output;
    EXPECT_EQ(won.output.find("warning:"), std::string::npos) << won.output;
    const auto lost = testing_support::Shell(base);
    // A lost mission also exits with 0. The status tells whether the run worked, and the result
    // line tells how it ended.
    ASSERT_EQ(lost.status, 0) << lost.output;
    EXPECT_NE(lost.output.find("result: lost"), std::string::npos) << lost.output;
    // The temporary folder has no mission.json at its top level, and the program answers that with
    // exit status 2.
    const auto missing = testing_support::Shell(app + " --data " + kData + " --home '" + tmp.str() +
                                                "/home' run --user-mission " + tmp.str());
    EXPECT_EQ(missing.status, 2) << missing.output;
}

}  // namespace
}  // namespace game
