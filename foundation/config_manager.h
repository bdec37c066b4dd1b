// ConfigManager: the scene instance that owns every configuration entry and the configuration
// file. At start it reads the configuration file (the current profile's path and the version text
// of the build that wrote it), wipes the persistent data folder when the version changed and the
// wipe entry's default asks for it, and has the game flow load the profile. It restores entries
// from a profile (ApplySavedValues), resets them for a new one (ApplyDefaults, language from the
// device language) and lists them for saving (BuildSavedValues). Entry changes arrive as change
// texts through NotifyEntryChanged and go out on onEntryChanged.
//
// The boot scene holds the one instance, which stays for the whole run (its object is kept across
// scene loads); the static calls act on it and log the shared missing-instance error when there
// is none. The file is written after a new profile is created and when the application quits; a
// write that fails at quit is logged and sets the exit status 1.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/io/record.h"
#include "platform/io/result.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace game {

// The configuration file's record. A profile path inside the home folder is stored relative to
// it ("profiles/Ann.profile"); files that hold an absolute one (older ones) read as before.
struct ConfigFileData {
    static constexpr std::string_view kRecordType = "ConfigFileData";
    static constexpr int kRecordVersion = 1;
    std::string versionText;
    std::string profilePath;
    ENGINE_RECORD(ConfigFileData, versionText, profilePath)
};

// One saved entry inside the player profile.
struct SavedConfigValue {
    std::string key;
    bool boolValue = false;
    float floatValue = 0.0f;
    int intValue = 0;
    ENGINE_RECORD(SavedConfigValue, key, boolValue, floatValue, intValue)
};

class ConfigManager : public engine::Behaviour {
public:
    // Appended to the persistent data folder path as it stands (that path has no trailing
    // separator, so the name carries it).
    static constexpr const char* configFileName = "/callsign.cfg";
    // GetVersionText without an instance or version text.
    static constexpr const char* kFallbackVersionText = "unknown version";

    std::vector<std::shared_ptr<ConfigEntity>> entries;
    std::shared_ptr<TextObject> versionText;
    engine::Event<std::string> onEntryChanged;
    std::shared_ptr<ConfigEntity> wipeOnVersionChange;
    std::shared_ptr<ConfigEntity> languageEntry;

    template <class V>
    void Fields(V& v) {
        v("entries", entries);
        v("versionText", versionText);
        v("onEntryChanged", onEntryChanged);
        v("wipeOnVersionChange", wipeOnVersionChange);
        v("languageEntry", languageEntry);
    }

    static inline engine::EngineStatic<engine::Ref<ConfigManager>> instance;

    // The configuration file's full path.
    static std::string ConfigFilePath();

    // Reads the configuration file and loads the profile (run by the instance's Start):
    //  - a readable file whose version text equals the build's first-language version text, or
    //    any readable file while the wipe entry's default is false: its profile path is used;
    //  - another version with the wipe default true: one info line naming both versions, then
    //    the persistent data folder is wiped and the profile path stays unset;
    //  - no file and the wipe default true: wipe (first start);
    //  - an unreadable or foreign file (a newer format included): one error line naming the file
    //    and the backup it is renamed to (FileSystem::MoveAside), treated as no profile path
    //    (never a wipe); the quit then writes a fresh file beside the backup.
    // The wipe deletes only what the game writes in that folder: the configuration file and the
    // game's own folders (the key-value store's ...), never other files; it follows no link (a
    // link in the place of the file or of a folder is left, with what it points to).
    // Then GameFlow::ReloadProfile. A missing wipe entry counts as default false.
    static void LoadConfigFile();
    // Writes { the version text's first language, profilePath } by atomic replace. The error
    // value names the file; the old file is then intact. Without an instance: error log, nothing
    // written, an error value.
    static engine::Status SaveConfigFile();
    // The version text in the current language, or kFallbackVersionText.
    static std::string GetVersionText();
    // The version text's first-language text (what the configuration file stores and compares),
    // or kFallbackVersionText.
    static std::string GetStoredVersionText();

    static const std::string& GetProfilePath();
    // Stores the path; the file is not written.
    static void SetProfilePath(std::string path);
    // Logs the new path, stores it and writes the configuration file.
    static engine::Status SetProfilePathAndSave(std::string path);

    // Every entry to its default; then the language entry from the device language: Chinese
    // (simplified or unspecified) 6, Russian 5, Spanish 4, French 3, German 2, Polish 1, any
    // other keeps its default. The language is set with SetInt, so it is announced.
    static void ApplyDefaults();
    // One saved value per entry with persistOnChange, in the order of entries.
    static std::vector<SavedConfigValue> BuildSavedValues();
    // Each entry takes the first saved value with its key (exact comparison) and is marked loaded;
    // an entry without one gets an info line and its defaults. Nothing is announced.
    static void ApplySavedValues(const std::vector<SavedConfigValue>& saved);
    // Raises onEntryChanged with the change text; nothing without an instance.
    static void NotifyEntryChanged(const std::string& text);
    // The current bool of the last bool entry with that key; false with a warning when none
    // matches, false with the missing-instance error without an instance.
    static bool GetBoolSetting(const std::string& key);
    // Saves the current profile without the campaign reset.
    static void SaveCurrentProfile();

    // Designer hook of the same name.
    void SaveCurrentProfileHook() { SaveCurrentProfile(); }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void WipePersistentData();
    static inline engine::EngineStatic<std::string> profilePath;
};

// Designer component that shows a configuration entry on the toggle or slider of its own object:
// a bool entry on the toggle, a float or int entry on the slider. It only writes the control,
// without firing the control's change event (which the scene wires to the entry's setter), so a
// refresh never writes or announces the entry. The "MarkDirty" hook
// makes it refresh at the next frame.
class ConfigEntityBinding : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> entity;
    bool dirty = false;

    template <class V>
    void Fields(V& v) {
        v("entity", entity);
    }

    // Writes the entry's current value to the control (warning when the control is missing).
    void Refresh();
    void MarkDirty() { dirty = true; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Slider> slider_;
    engine::Ref<engine::ui::Toggle> toggle_;
};

}  // namespace game
