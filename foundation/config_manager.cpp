#include "foundation/config_manager.h"

#include <filesystem>

#include <fmt/format.h>

#include "foundation/game_flow.h"
#include "foundation/key_value_store.h"
#include "foundation/missing_instance.h"
#include "foundation/save_files.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/application.h"
#include "platform/io/culture.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"

namespace game {


namespace {

constexpr const char* kManager = "ConfigManager";

// The folders the game makes in the persistent data folder: profiles, save slots and their
// pictures, user missions, news, the key-value store. The wipe removes these and the
// configuration file, nothing else; a new folder of the game's is listed here.
constexpr const char* kOwnFolders[] = {"/profiles", "/slots", "/images", "/missions", "/news",
                                       KeyValueStore::kFolderName};

// The profile path as the configuration file stores it: relative to the home folder when it is
// inside it, so a copied or moved home folder keeps its profile; any other path as it is.
std::string StoredProfilePath(const std::string& path) {
    std::string home = engine::Application::persistentDataPath();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (!home.empty() && path.size() > home.size() + 1 && path.compare(0, home.size(), home) == 0 &&
        path[home.size()] == '/')
        return path.substr(home.size() + 1);
    return path;
}

// The stored profile path as the game uses it: a relative one inside the home folder (an old
// file's absolute one as it is); none, with the error, for a relative one that would leave it.
engine::Result<std::string> ProfilePathFromFile(const std::string& stored) {
    if (stored.empty() || stored.front() == '/') return stored;
    return engine::FileSystem::JoinInside(engine::Application::persistentDataPath(), stored);
}

bool WipeDefault(const ConfigManager& m) { return m.wipeOnVersionChange && m.wipeOnVersionChange->defaultBool; }

}  // namespace

std::string ConfigManager::ConfigFilePath() { return engine::Application::persistentDataPath() + configFileName; }

void ConfigManager::Awake() {
    instance = this;
    // The settings live for the whole run: loading a mission must not take the manager (and the
    // write of the file at quit) with the boot scene.
    engine::DontDestroyOnLoad(transform().root().gameObject());
}

void ConfigManager::Start() { LoadConfigFile(); }

void ConfigManager::OnApplicationQuit() {
    if (instance.get() != this) return;
    const engine::Status written = SaveConfigFile();
    if (!written) {
        engine::Debug::LogError(written.error());
        engine::Application::SetExitCode(1);
    }
}

void ConfigManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ConfigManager::LoadConfigFile() {
    ConfigManager* m = instance.get();
    if (!m) {
        LogMissingInstance(kManager, "LoadConfigFile");
        return;
    }
    const std::string path = ConfigFilePath();
    // Only a file read well sets the profile path; a path from an earlier load does not survive.
    profilePath->clear();
    if (engine::FileSystem::FileExists(path)) {
        // The read takes the whole file and closes it before anything below may wipe the folder.
        engine::Result<ConfigFileData> data = engine::ObjectSerializer::Read<ConfigFileData>(path);
        if (!data) {
            // Kept under another name before the quit writes a new file: a file from a newer
            // version, or one damaged by a byte, still holds the profile path.
            const engine::Result<std::string> aside = engine::FileSystem::MoveAside(path);
            engine::Debug::LogError("ConfigManager: configuration file unreadable, starting without a profile path: " +
                                    data.error() +
                                    (aside ? "; the file is kept as " + *aside
                                           : "; it could not be kept aside (" + aside.error() + ")"));
        } else {
            const std::string build = GetStoredVersionText();
            if (data->versionText == build || !WipeDefault(*m)) {
                engine::Debug::Log(fmt::format("ConfigManager: configuration of version '{}' read from {}", data->versionText, path));
                const engine::Result<std::string> profile = ProfilePathFromFile(data->profilePath);
                if (profile) profilePath = *profile;
                else engine::Debug::LogError("ConfigManager: " + path + ": the profile path is refused: " + profile.error());
            } else {
                engine::Debug::Log(fmt::format("ConfigManager: the data was written by version '{}'; this is version '{}', "
                                               "so the saved data is cleared",
                                               data->versionText, build));
                WipePersistentData();
            }
        }
    } else if (WipeDefault(*m)) {
        WipePersistentData();
    }
    GameFlow::ReloadProfile();
}

void ConfigManager::WipePersistentData() {
    engine::Debug::Log("ConfigManager: clearing the persistent data folder");
    if (!instance) {
        LogMissingInstance(kManager, "WipePersistentData");
        return;
    }
    // Only what the game writes there: the folder may be a player's own (--home), holding files
    // the game never made.
    // Only what is there itself, never through a link: a link in the game's place is left as it
    // is, with what it points to.
    const auto is = [](const std::string& path, std::filesystem::file_type type) {
        std::error_code ec;
        return std::filesystem::symlink_status(path, ec).type() == type && !ec;
    };
    const std::string& home = engine::Application::persistentDataPath();
    const std::string config = ConfigFilePath();
    if (is(config, std::filesystem::file_type::regular)) {
        const engine::Status deleted = engine::FileSystem::DeleteFile(config);
        if (!deleted) engine::Debug::Log("ConfigManager: could not delete a file: " + deleted.error());
    }
    for (const char* name : kOwnFolders) {
        std::string folder = home + name;
        // Without a trailing '/', which would make the look at it follow a link.
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (!is(folder, std::filesystem::file_type::directory)) continue;
        const engine::DeleteReport report = engine::FileSystem::DeleteContents(folder);
        for (const auto& failure : report.fileFailures) engine::Debug::Log("ConfigManager: could not delete a file: " + failure);
        if (report.folderFailure) {
            engine::Debug::LogError("ConfigManager: clearing stopped at a folder: " + *report.folderFailure);
            continue;
        }
        const engine::Status removed = engine::FileSystem::DeleteDirectory(folder);
        if (!removed) engine::Debug::LogError("ConfigManager: clearing stopped at a folder: " + removed.error());
    }
}

engine::Status ConfigManager::SaveConfigFile() {
    if (!instance) {
        LogMissingInstance(kManager, "SaveConfigFile");
        return engine::Error{"ConfigManager.SaveConfigFile: no instance; nothing written"};
    }
    // The engine's persistent folder always exists; ours may be new (first start, --home).
    const engine::Status folder = engine::FileSystem::CreateDirectory(engine::Application::persistentDataPath());
    if (!folder) return folder;
    const ConfigFileData data{GetStoredVersionText(), StoredProfilePath(profilePath)};
    return engine::ObjectSerializer::Write(ConfigFilePath(), data);
}

std::string ConfigManager::GetVersionText() {
    const ConfigManager* m = instance.get();
    if (!m || !m->versionText) return kFallbackVersionText;
    return m->versionText->GetText();
}

std::string ConfigManager::GetStoredVersionText() {
    const ConfigManager* m = instance.get();
    if (!m || !m->versionText) return kFallbackVersionText;
    return m->versionText->GetFirstText();
}

const std::string& ConfigManager::GetProfilePath() { return profilePath; }

void ConfigManager::SetProfilePath(std::string path) { profilePath = std::move(path); }

engine::Status ConfigManager::SetProfilePathAndSave(std::string path) {
    engine::Debug::Log("ConfigManager: current profile is now " + path);
    profilePath = std::move(path);
    return SaveConfigFile();
}

void ConfigManager::ApplyDefaults() {
    ConfigManager* m = instance.get();
    if (!m) {
        LogMissingInstance(kManager, "ApplyDefaults");
        return;
    }
    for (const auto& e : m->entries) {
        if (e) e->ResetToDefault();
    }
    if (!m->languageEntry) return;
    using engine::SystemLanguage;
    const SystemLanguage device = engine::Culture::DeviceLanguage();
    engine::Debug::Log(fmt::format("ConfigManager: device language {}", engine::Culture::LanguageName(device)));
    std::optional<int> index;
    switch (device) {
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::Chinese: index = 6; break;
        case SystemLanguage::Russian: index = 5; break;
        case SystemLanguage::Spanish: index = 4; break;
        case SystemLanguage::French: index = 3; break;
        case SystemLanguage::German: index = 2; break;
        case SystemLanguage::Polish: index = 1; break;
        default: break;
    }
    if (index) m->languageEntry->SetInt(*index);
}

std::vector<SavedConfigValue> ConfigManager::BuildSavedValues() {
    std::vector<SavedConfigValue> out;
    const ConfigManager* m = instance.get();
    if (!m) {
        LogMissingInstance(kManager, "BuildSavedValues");
        return out;
    }
    for (const auto& e : m->entries) {
        if (e && e->persistOnChange) out.push_back({e->key, e->currentBool, e->currentFloat, e->currentInt});
    }
    return out;
}

void ConfigManager::ApplySavedValues(const std::vector<SavedConfigValue>& saved) {
    const ConfigManager* m = instance.get();
    if (!m) {
        LogMissingInstance(kManager, "ApplySavedValues");
        return;
    }
    for (const auto& e : m->entries) {
        if (e) e->loaded = false;
    }
    for (const auto& e : m->entries) {
        if (!e) continue;
        for (const auto& s : saved) {
            if (s.key == e->key) {
                e->ApplySaved(s.boolValue, s.intValue, s.floatValue);
                break;
            }
        }
    }
    for (const auto& e : m->entries) {
        if (e && !e->loaded) {
            engine::Debug::Log("ConfigManager: setting '" + e->key + "' not in the profile; using its default");
            e->ResetToDefault();
        }
    }
}

void ConfigManager::NotifyEntryChanged(const std::string& text) {
    if (ConfigManager* m = instance.get()) m->onEntryChanged.Invoke(text);
}

bool ConfigManager::GetBoolSetting(const std::string& key) {
    const ConfigManager* m = instance.get();
    if (!m) {
        LogMissingInstance(kManager, "GetBoolSetting");
        return false;
    }
    const ConfigEntity* found = nullptr;
    for (const auto& e : m->entries) {
        if (e && e->valueType == ConfigValueType::Bool && e->key == key) found = e.get();
    }
    if (!found) {
        engine::Debug::LogWarning("ConfigManager.GetBoolSetting: no bool setting '" + key + "'");
        return false;
    }
    return found->currentBool;
}

void ConfigManager::SaveCurrentProfile() {
    // The settings stay as they are in play; a failed write is said once and the old file stays.
    if (const engine::Status saved = SaveFiles::SaveProfile(false); !saved)
        engine::Debug::LogWarning("ConfigManager: the profile was not saved: " + saved.error());
}

// ---------------------------------------------------------------------------------------------

void ConfigEntityBinding::Awake() {
    slider_ = GetComponent<engine::ui::Slider>();
    toggle_ = GetComponent<engine::ui::Toggle>();
}

void ConfigEntityBinding::Start() { Refresh(); }

void ConfigEntityBinding::Update() {
    if (!dirty) return;
    Refresh();
    dirty = false;
}

void ConfigEntityBinding::Refresh() {
    if (!entity) {
        engine::Debug::LogWarning("ConfigEntityBinding on '" + gameObject().path() + "': no entry");
        return;
    }
    if (entity->valueType == ConfigValueType::Bool) {
        if (toggle_) {
            toggle_->SetIsOnWithoutNotify(entity->currentBool);
        } else {
            engine::Debug::LogWarning("ConfigEntityBinding on '" + gameObject().path() + "': no toggle for '" +
                                      entity->key + "'");
        }
        return;
    }
    if (!slider_) {
        engine::Debug::LogWarning("ConfigEntityBinding on '" + gameObject().path() + "': no slider for '" + entity->key +
                                  "'");
        return;
    }
    slider_->SetValueWithoutNotify(entity->valueType == ConfigValueType::Float ? entity->currentFloat
                                                                : static_cast<float>(entity->currentInt));
}

}  // namespace game
