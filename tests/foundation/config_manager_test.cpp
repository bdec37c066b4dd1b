#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/config_manager.h"
#include "foundation/profile_data.h"
#include "foundation/save_files.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

// A record of another type with the same fields as the configuration file's.
struct OtherRecord {
    static constexpr std::string_view kRecordType = "OtherRecord";
    static constexpr int kRecordVersion = 1;
    std::string versionText;
    std::string profilePath;
    ENGINE_RECORD(OtherRecord, versionText, profilePath)
};

// The configuration file as a later version of the game writes it.
struct NewerConfigFileData {
    static constexpr std::string_view kRecordType = ConfigFileData::kRecordType;
    static constexpr int kRecordVersion = ConfigFileData::kRecordVersion + 1;
    std::string versionText;
    std::string profilePath;
    ENGINE_RECORD(NewerConfigFileData, versionText, profilePath)
};

class Config : public testing::TextFixture {
protected:
    Config() {
        flag = Entry("flag", ConfigValueType::Bool);
        volume = Entry("volume", ConfigValueType::Float);
        wipe = Entry("wipeOnVersionChange", ConfigValueType::Bool);
        wipe->persistOnChange = false;
        version = Text("version", {"1.0"});
    }

    // The manager on its own object, awake (instance set) but not started.
    ConfigManager& Manager() {
        auto& go = engine::GameObject::Create("Config");
        go.SetActive(false);
        auto& m = go.AddComponent<ConfigManager>();
        m.entries = {language, flag, volume};
        m.versionText = version;
        m.wipeOnVersionChange = wipe;
        m.languageEntry = language;
        m.onEntryChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        go.SetActive(true);
        return m;
    }

    void WriteConfigFile(const std::string& versionText, const std::string& profilePath) {
        ASSERT_TRUE(engine::FileSystem::CreateDirectory(home()));
        ASSERT_TRUE(engine::ObjectSerializer::Write(home() + ConfigManager::configFileName,
                                                    ConfigFileData{versionText, profilePath}));
    }

    // A profile file and a slot folder standing in for the player's data.
    void WritePlayerData() {
        tmp.Write("home/profiles/Player.profile", "p");
        tmp.Write("home/slots/Player/slot_1.slot", "s");
    }
    bool PlayerDataKept() const { return fs::exists(home() + "/profiles/Player.profile") && fs::exists(home() + "/slots/Player/slot_1.slot"); }
    // Everything below the home folder, relative to it and sorted.
    std::vector<std::string> HomeFiles() const {
        std::vector<std::string> left;
        for (const auto& e : fs::recursive_directory_iterator(home())) left.push_back(fs::relative(e.path(), home()).string());
        std::sort(left.begin(), left.end());
        return left;
    }
    // After a wipe the profile load finds no profile and makes the default one: the home folder
    // holds that and nothing else.
    bool OnlyANewProfile() const {
        return HomeFiles() == std::vector<std::string>{"callsign.cfg", "images", "profiles", "profiles/Player.profile",
                                                       "slots"};
    }
    // A readable profile "Ann" and its path, which the configuration file names.
    std::string AnnPath() const { return home() + "/profiles/Ann.profile"; }
    void WriteAnn() {
        ASSERT_TRUE(engine::FileSystem::CreateDirectory(home() + "/profiles"));
        ASSERT_TRUE(engine::ObjectSerializer::Write(AnnPath(), ProfileData{"Ann", "1.0", {}, {}, {}}));
    }

    std::shared_ptr<ConfigEntity> flag, volume, wipe;
    std::shared_ptr<TextObject> version;
    std::vector<std::string> changes;
};

TEST_F(Config, SettersAnnounceChangeTextsOnlyWhenPersisting) {
    Manager();
    flag->SetBool(true);
    language->SetInt(3);
    volume->SetFloat(0.25f);
    engine::Culture::SetCurrent(*engine::Culture::Find("de-DE"));
    volume->SetFloat(0.5f);
    EXPECT_EQ(changes, (std::vector<std::string>{"flag|True", "language|3", "volume|0.25", "volume|0,5"}));

    changes.clear();
    flag->persistOnChange = false;
    flag->SetBool(false);
    EXPECT_FALSE(flag->GetBool());
    EXPECT_TRUE(changes.empty());
}

TEST_F(Config, SeparatorNeverAppearsInANumberText) {
    for (const char* culture : {"", "en-US", "de-DE"}) {
        const auto c = engine::Culture::Find(culture);
        for (float v : {-1234567.0f, 0.5f, 1e20f, -3.25e-7f}) {
            for (const char* format : {"", "N2", "R", "E3"})
                EXPECT_EQ(c->Format(v, format).find(kChangeTextSeparator), std::string::npos) << culture << format;
        }
    }
}

TEST_F(Config, SetFloatOnAnIntEntryTruncatesTowardZero) {
    Manager();
    const std::vector<std::pair<float, int>> cases = {{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}, {1e30f, INT_MAX}};
    for (const auto& [in, out] : cases) {
        language->SetFloat(in);
        EXPECT_EQ(language->GetInt(), out) << in;
        EXPECT_EQ(language->GetFloat(), 0.0f);
    }
    EXPECT_EQ(changes.front(), "language|2");
}

TEST_F(Config, SavedValuesRoundTripByKey) {
    Manager();
    flag->currentBool = true;
    volume->currentFloat = 0.7f;
    volume->persistOnChange = false;
    const auto saved = ConfigManager::BuildSavedValues();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].key, "language");
    EXPECT_EQ(saved[1].key, "flag");
    EXPECT_TRUE(saved[1].boolValue);

    // The first of two values with one key wins; unknown keys are dropped; a missing entry gets
    // its defaults with an info line; persistOnChange does not matter; nothing is announced.
    volume->defaultFloat = 0.4f;
    language->currentInt = 9;
    ConfigManager::ApplySavedValues({{"volume", false, 0.9f, 0}, {"volume", false, 0.1f, 0}, {"Flag", true, 0, 0},
                                     {"unknown", true, 1, 1}, {"language", false, 0, 2}});
    EXPECT_FLOAT_EQ(volume->GetFloat(), 0.9f);
    EXPECT_TRUE(volume->loaded);
    EXPECT_EQ(language->GetInt(), 2);
    EXPECT_FALSE(flag->loaded);
    EXPECT_FALSE(flag->GetBool());
    EXPECT_EQ(log.Count(LogLevel::Info, {"flag"}), 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Config, GetBoolSettingTakesTheLastBoolEntryWithTheKey) {
    auto& m = Manager();
    auto second = Entry("flag", ConfigValueType::Bool);
    second->currentBool = true;
    auto notBool = Entry("flag", ConfigValueType::Int);
    m.entries = {flag, second, notBool};
    EXPECT_TRUE(ConfigManager::GetBoolSetting("flag"));
    EXPECT_FALSE(ConfigManager::GetBoolSetting("nope"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"nope"}));
    engine::DestroyImmediate(m.gameObject());
    EXPECT_FALSE(ConfigManager::GetBoolSetting("flag"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"ConfigManager", "GetBoolSetting"}));
}

TEST_F(Config, DefaultsTakeTheLanguageFromTheDevice) {
    using L = engine::SystemLanguage;
    const std::vector<std::pair<L, int>> cases = {
        {L::ChineseSimplified, 6}, {L::Chinese, 6}, {L::ChineseTraditional, 0}, {L::Russian, 5}, {L::Spanish, 4},
        {L::French, 3},          {L::German, 2},  {L::Polish, 1},             {L::English, 0}, {L::Unknown, 0}};
    Manager();
    for (const auto& [device, index] : cases) {
        engine::Culture::SetDeviceLanguage(device);
        flag->currentBool = true;
        language->currentInt = 9;
        ConfigManager::ApplyDefaults();
        EXPECT_EQ(language->GetInt(), index) << engine::Culture::LanguageName(device);
        EXPECT_FALSE(flag->GetBool());
    }
    // Only a device language with an index is set through SetInt, and so announced.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "language|6"), 2);
    EXPECT_EQ(changes.size(), 7u);
}

// ---- The configuration file ------------------------------------------------------------------

TEST_F(Config, StoredProfilePathIsUsedWhenTheVersionMatches) {
    WriteConfigFile("1.0", AnnPath());
    WriteAnn();
    Manager();
    engine().Step();  // Start reads the file
    EXPECT_EQ(ConfigManager::GetProfilePath(), AnnPath());
}

// A home folder copied or moved elsewhere keeps its profile: the file stores the profile's path
// relative to the home folder (an absolute one, as older files hold, still reads as it is).
TEST_F(Config, AMovedHomeFolderKeepsItsProfile) {
    WriteAnn();
    Manager();
    ConfigManager::SetProfilePath(AnnPath());
    ASSERT_TRUE(ConfigManager::SaveConfigFile());
    const auto stored = engine::ObjectSerializer::Read<ConfigFileData>(ConfigManager::ConfigFilePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->profilePath, "profiles/Ann.profile");

    const std::string moved = tmp.str() + "/moved";
    fs::rename(home(), moved);
    engine::Application::SetPersistentDataPath(moved);
    ConfigManager::LoadConfigFile();
    EXPECT_EQ(ConfigManager::GetProfilePath(), moved + "/profiles/Ann.profile");

    // A stored relative path that climbs out of the home folder is refused.
    ASSERT_TRUE(engine::ObjectSerializer::Write(moved + ConfigManager::configFileName,
                                                ConfigFileData{"1.0", "../home/profiles/Ann.profile"}));
    log.Clear();
    ConfigManager::LoadConfigFile();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"../home/profiles/Ann.profile"}));
    EXPECT_NE(ConfigManager::GetProfilePath(), moved + "/../home/profiles/Ann.profile");
}

TEST_F(Config, VersionChangeWipesOnlyWhenTheWipeDefaultIsOn) {
    struct Case {
        const char* name;
        bool fileExists;
        const char* stored;
        bool wipeDefault;
        bool wiped;
        // The profile the load ends with: the stored one, or a new default one (suffixed where
        // the player's old "Player" profile is kept).
        const char* profile;
    };
    const std::vector<Case> cases = {
        {"first start, wipe on", false, "", true, true, "Player"},
        {"first start, wipe off", false, "", false, false, "Player_"},
        {"letter case differs, wipe on", true, "1.0-RC", true, true, "Player"},
        {"version differs, wipe off", true, "0.9", false, false, "Ann"},
        {"same version, wipe on", true, "1.0", true, false, "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home());
        WritePlayerData();
        WriteAnn();
        version->texts = {"1.0-rc"};
        if (c.fileExists) WriteConfigFile(c.stored, AnnPath());
        if (c.fileExists && std::string(c.stored) == "1.0") version->texts = {"1.0"};
        wipe->defaultBool = c.wipeDefault;
        wipe->currentBool = !c.wipeDefault;  // only the default decides
        ConfigManager::SetProfilePath("");
        log.Clear();
        auto& m = Manager();
        ConfigManager::LoadConfigFile();
        EXPECT_EQ(c.wiped, OnlyANewProfile());
        EXPECT_EQ(!c.wiped, PlayerDataKept());
        EXPECT_EQ(ConfigManager::GetProfilePath(), home() + "/profiles/" + c.profile + ".profile");
        if (c.wiped && c.fileExists) {
            EXPECT_TRUE(log.Has(LogLevel::Info, {c.stored, "1.0-rc"}));
        }
        EXPECT_FALSE(log.Has(LogLevel::Error));
        engine::DestroyImmediate(m.gameObject());
    }
}

TEST_F(Config, ALanguageChangeIsNeverAVersionChange) {
    version->texts = {"1.0", "1.0 (pl)"};
    language->currentInt = 1;
    wipe->defaultBool = true;
    auto& m = Manager();
    WriteAnn();
    ConfigManager::SetProfilePath(AnnPath());
    ASSERT_TRUE(ConfigManager::SaveConfigFile());
    EXPECT_EQ(ConfigManager::GetVersionText(), "1.0 (pl)");
    const auto stored = engine::ObjectSerializer::Read<ConfigFileData>(ConfigManager::ConfigFilePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->versionText, "1.0");

    language->currentInt = 0;
    WritePlayerData();
    ConfigManager::SetProfilePath("");
    ConfigManager::LoadConfigFile();
    EXPECT_TRUE(PlayerDataKept());
    EXPECT_EQ(ConfigManager::GetProfilePath(), AnnPath());
    (void)m;
}

TEST_F(Config, TheWipeRemovesOnlyWhatTheGameWrites) {
    // --home may point at a player's own folder: files and folders the game never made stay.
    WritePlayerData();
    tmp.Write("home/kvstore/default.kvs", "k");
    tmp.Write("home/notes.txt", "mine");
    tmp.Write("home/photos/summer.png", "mine");
    WriteConfigFile("0.9", "/p/Ann.profile");
    wipe->defaultBool = true;
    Manager();
    ConfigManager::LoadConfigFile();
    // The player's own files stay; the profile load after the wipe makes the default profile.
    EXPECT_EQ(HomeFiles(), (std::vector<std::string>{"callsign.cfg", "images", "notes.txt", "photos", "photos/summer.png",
                                                     "profiles", "profiles/Player.profile", "slots"}));
}

TEST_F(Config, TheWipeFollowsNoLink) {
    // The game's folders and its configuration file may be links to places elsewhere: the wipe
    // leaves the links, and what they point to, as they are.
    const std::string outside = tmp.str() + "/outside";
    tmp.Write("outside/slots/Player/slot_1.slot", "mine");
    tmp.Write("outside/kvstore/other.kvs", "mine");
    tmp.Write("outside/other.cfg", "mine");
    WritePlayerData();
    fs::remove_all(home() + "/slots");
    fs::create_directory_symlink(outside + "/slots", home() + "/slots");
    fs::create_directory_symlink(outside + "/kvstore", home() + "/kvstore");
    WriteConfigFile("0.9", "/p/Ann.profile");
    fs::rename(home() + ConfigManager::configFileName, outside + "/old.cfg");
    fs::create_symlink(outside + "/old.cfg", home() + ConfigManager::configFileName);
    wipe->defaultBool = true;
    Manager();
    ConfigManager::LoadConfigFile();
    for (const char* kept : {"slots/Player/slot_1.slot", "kvstore/other.kvs", "other.cfg", "old.cfg"})
        EXPECT_TRUE(fs::is_regular_file(outside + "/" + kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(home() + "/slots"));
    EXPECT_TRUE(fs::is_symlink(home() + "/kvstore"));
    EXPECT_FALSE(fs::exists(home() + "/profiles/Player.profile.unreadable"));
}

TEST_F(Config, UnreadableFileLogsOneErrorNeverWipesAndIsKeptAside) {
    // A valid file cut at every length, a foreign record and plain garbage.
    const std::vector<std::uint8_t> good = engine::ObjectSerializer::ToBytes(ConfigFileData{"0.9", "/p/Ann.profile"});
    std::vector<std::vector<std::uint8_t>> bad;
    for (std::size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    bad.push_back(engine::ObjectSerializer::ToBytes(OtherRecord{"0.9", "/p/Ann.profile"}));
    bad.push_back({0xde, 0xad, 0xbe, 0xef, 0x00, 0xff, 0x13});
    wipe->defaultBool = true;
    auto& m = Manager();
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        fs::remove_all(home() + "/profiles");  // the profile the last round made
        WritePlayerData();
        const std::string path = ConfigManager::ConfigFilePath();
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(path, bad[i]));
        ConfigManager::SetProfilePath("/p/stale.profile");  // from an earlier load: not kept
        log.Clear();
        ConfigManager::LoadConfigFile();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Has(LogLevel::Error, {ConfigManager::configFileName + 1}));
        EXPECT_TRUE(PlayerDataKept());
        // Without a profile path the load makes a new default profile under a free name, which
        // writes a fresh configuration file.
        EXPECT_TRUE(SaveFiles::IsProfilePath(ConfigManager::GetProfilePath())) << ConfigManager::GetProfilePath();
        EXPECT_NE(ConfigManager::GetProfilePath(), home() + "/profiles/Player.profile");
        EXPECT_TRUE(engine::ObjectSerializer::Read<ConfigFileData>(path));
        // Renamed, whole, before anything was written over it; the error says where.
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(path + ".unreadable").value(), bad[i]);
        EXPECT_TRUE(log.Has(LogLevel::Error, {"callsign.cfg.unreadable"}));
        fs::remove(path + ".unreadable");
    }
    (void)m;
}

TEST_F(Config, AFileOfANewerFormatIsNeverOverwritten) {
    const std::string path = ConfigManager::ConfigFilePath();
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(home()));
    ASSERT_TRUE(engine::ObjectSerializer::Write(path, NewerConfigFileData{"2.0", "/p/Ann.profile"}));
    const auto newer = engine::FileSystem::ReadAllBytes(path).value();
    Manager();
    ConfigManager::LoadConfigFile();
    ASSERT_TRUE(ConfigManager::SaveConfigFile());  // what the quit does
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(path + ".unreadable").value(), newer);
    EXPECT_TRUE(engine::ObjectSerializer::Read<ConfigFileData>(path));
}

TEST_F(Config, WriteFailureComesBackAsAnErrorValue) {
    Manager();
    // The persistent "folder" is a file: nothing can be written below it.
    tmp.Write("blocked", "x");
    engine::Application::SetPersistentDataPath(tmp.str() + "/blocked");
    const engine::Status s = ConfigManager::SaveConfigFile();
    EXPECT_FALSE(s);
    EXPECT_NE(s.error().find("blocked"), std::string::npos);
    EXPECT_EQ(engine::FileSystem::ReadAllText(tmp.str() + "/blocked").value(), "x");
    engine::Application::SetPersistentDataPath(home());
}

TEST_F(Config, TheFileIsWrittenWhenTheApplicationQuitsAndNeverWithoutAnInstance) {
    auto& m = Manager();
    ConfigManager::SetProfilePath("/p/Bo.profile");
    engine::DestroyImmediate(m.gameObject());
    EXPECT_FALSE(fs::exists(ConfigManager::ConfigFilePath())) << "unloading the scene is not quitting";
    auto& again = Manager();
    ConfigManager::SetProfilePath("/p/Bo.profile");
    engine().SendApplicationQuit();
    engine::DestroyImmediate(again.gameObject());
    const auto stored = engine::ObjectSerializer::Read<ConfigFileData>(ConfigManager::ConfigFilePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->profilePath, "/p/Bo.profile");
    EXPECT_EQ(stored->versionText, "1.0");

    fs::remove(ConfigManager::ConfigFilePath());
    EXPECT_FALSE(ConfigManager::SaveConfigFile());
    EXPECT_FALSE(ConfigManager::SetProfilePathAndSave("/p/Cy.profile"));
    EXPECT_FALSE(fs::exists(ConfigManager::ConfigFilePath()));
    EXPECT_EQ(ConfigManager::GetProfilePath(), "/p/Cy.profile");
    EXPECT_EQ(ConfigManager::GetVersionText(), ConfigManager::kFallbackVersionText);
    EXPECT_EQ(log.Count(LogLevel::Error, {"ConfigManager", "SaveConfigFile"}), 2);
}

TEST_F(Config, SavingTheCurrentProfileGoesToTheSaveFiles) {
    Manager();
    ConfigManager::SaveCurrentProfile();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"SaveFiles.SaveProfile"}));
}

// ---- Binding an entry to a control ----------------------------------------------------------

TEST_F(Config, BindingShowsTheEntryWithoutWritingIt) {
    auto& go = engine::GameObject::Create("Row");
    go.SetActive(false);
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    auto& slider = go.AddComponent<engine::ui::Slider>();
    slider.maxValue = 10.0f;
    auto& binding = go.AddComponent<ConfigEntityBinding>();
    int fired = 0;
    toggle.onValueChanged.AddListener([&](bool v) { flag->SetBool(v); ++fired; });
    slider.onValueChanged.AddListener([&](float) { ++fired; });
    binding.entity = flag;
    toggle.SetIsOnWithoutNotify(false);
    flag->currentBool = true;
    go.SetActive(true);
    engine().Step();
    EXPECT_TRUE(toggle.isOn());

    binding.entity = language;
    language->currentInt = 4;
    binding.MarkDirty();
    engine().Step();
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    binding.entity = volume;
    volume->currentFloat = 2.5f;
    binding.Refresh();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(binding.dirty);

    engine::DestroyImmediate(slider);
    binding.Refresh();
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"slider", "volume"}));
}

}  // namespace
}  // namespace game
