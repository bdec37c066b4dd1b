/*
 * Starts the boot scene on the real data folder with a temporary home folder, then checks the
 * files left behind, the logged errors and the loaded texts. RunBoot does one whole start and quit
 * in an engine of its own and hands back a BootRun, so a test can call it again on the same home
 * folder and see how a start copes with what the last one left. The other two tests drive an
 * engine directly through a second scene load, and run the built program as a separate process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/register_game_types.h"
#include "foundation/config_manager.h"
#include "foundation/localization_importer.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

struct BootRun {
    std::vector<engine::LogEntry> log;
    std::vector<std::string> title;  // the game title's texts after the import
    std::vector<std::string> languages;

    int Count(LogLevel level) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.level == level; }));
    }
};

// One run of the game's boot scene, as a fresh start of the program would do it.
BootRun RunBoot(const std::string& home) {
    BootRun run;
    // Declared outside the block, so it outlives the engine and also catches what is logged while
    // the engine is torn down.
    engine::LogCapture log;
    {
        engine::Engine engine;
        engine.SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        engine::Application::SetPersistentDataPath(home);
        // The profile path is static and outlives an engine: without this, a second run in the
        // same process would begin with the path of the first.
        ConfigManager::SetProfilePath("");
        engine::Application::SetTemporaryCachePath(std::string(CALLSIGN_TEST_CACHE) + "/callsign");
        RegisterGameTypes();
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning BootRun can't do.
        EXPECT_TRUE(engine::SceneManager::LoadScene("boot"));
        engine.Step(5);
        engine.SendApplicationQuit();
        // Copied out while the engine still exists, since the block's end destroys it.
        run.title = engine::Assets().Load<TextObject>("texts/game_title")->texts;
        run.languages = engine::Assets().Load<LocalizationImporter>("localisation/importer")->GetLanguageNames();
    }
    run.log = log.entries();
    engine::Application::ResetToDefaults();
    return run;
}

// Lists files and folders at every depth by bare name, so profiles/Player.profile shows up as
// "Player.profile". Iteration order is unspecified, hence the sort; it compares bytes, which puts
// capitals before lower case.
std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a first start leaves in the home folder: the configuration, the default profile and the
// (empty) slot and picture folders.
const std::vector<std::string> kFirstStartFiles = {"Player.profile", "callsign.cfg", "images", "profiles", "slots"};

TEST(BootScene, KeepsOneConfigurationFileAndSurvivesAGarbledOne) {
    testing_support::TempDir tmp;
    const std::string home = tmp.str() + "/home";
    // The second pass starts on the files of the first and must end with the same list: no second
    // profile and no file set aside.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const BootRun run = RunBoot(home);
        EXPECT_EQ(run.Count(LogLevel::Error), 0);
        EXPECT_EQ(Files(home), kFirstStartFiles);
        // The literal is split after \x82 because a hex escape takes in every hex digit that
        // follows, and the "a" of "awczy" is one.
        EXPECT_EQ(run.title, (std::vector<std::string>{"Callsign", "Znak wywo\xc5\x82" "awczy"}));
        EXPECT_EQ(run.languages, (std::vector<std::string>{"English", "Polski"}));
    }

    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string garbage(64, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    tmp.Write("home/callsign.cfg", garbage);
    const BootRun garbled = RunBoot(home);
    EXPECT_EQ(garbled.Count(LogLevel::Error), 1);
    EXPECT_EQ(garbled.title.size(), 2u);
    // Without the profile path the default profile is made anew, under a free name: the old one
    // stays as it was.
    EXPECT_EQ(Files(home), (std::vector<std::string>{"Player.profile", "Player_.profile", "callsign.cfg",
                                                     "callsign.cfg.unreadable", "images", "profiles", "slots"}));
    EXPECT_EQ(engine::FileSystem::ReadAllText(home + "/callsign.cfg.unreadable").value(), garbage);
    EXPECT_EQ(RunBoot(home).Count(LogLevel::Error), 0);  // the quit wrote a good file again
}

TEST(BootScene, TheSettingsStayAcrossSceneLoadsAndAreWrittenAtQuit) {
    testing_support::TempDir tmp;
    const std::string home = tmp.str() + "/home";
    engine::LogCapture log;
    {
        engine::Engine engine;
        engine.SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        engine::Application::SetPersistentDataPath(home);
        RegisterGameTypes();
        engine.RegisterSceneBuilder("mission", [](engine::Scene&) { engine::GameObject::Create("Map"); });
        ASSERT_TRUE(engine::SceneManager::LoadScene("boot"));
        engine.Step();
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission"));  // as play loads the mission
        engine.Step();
        // The manager has to survive the scene change, because the quit below writes the
        // configuration file only while an instance exists.
        EXPECT_TRUE(ConfigManager::instance);
        engine.SendApplicationQuit();
    }
    engine::Application::ResetToDefaults();
    EXPECT_EQ(Files(home), kFirstStartFiles);
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST(BootScene, TheProgramRunsTheBootSceneWithAHomeFolder) {
    const std::string app = CALLSIGN_APP_PATH;
    if (!fs::exists(app)) GTEST_SKIP() << "callsign is not built";
    testing_support::TempDir tmp;
    const std::string home = tmp.str() + "/home";
    // The shell discards all output, so the exit status and the files in the home folder are the
    // only evidence of how the run went.
    const std::string command = "XDG_CACHE_HOME=" + std::string(CALLSIGN_TEST_CACHE) + " " + app + " --data " + kData +
                                " --home " + home + " run boot >/dev/null 2>&1";
    for (int i = 0; i < 2; ++i) ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Files(home), kFirstStartFiles);
}

}  // namespace
}  // namespace game
