/*
 * Turns profile names and slot numbers into paths under the persistent data folder, and reads and
 * writes profiles, save slots and slot pictures there. A name has to pass IsSafeProfileName before
 * Build joins it to a folder. The current profile is held in two places, its data in GameFlow and
 * its file path in ConfigManager, and WriteProfile writes only when the two agree. The contents of
 * a slot are left to missionSaveHooks. Failures are logged here and handed back as an error, an
 * empty optional or an unchanged state.
 */
#include "foundation/save_files.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "foundation/campaign_hooks.h"
#include "foundation/config_manager.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/key_binding_manager.h"
#include "foundation/mission_save_hooks.h"
#include "platform/core/debug.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "platform/io/sprite.h"
#include "platform/io/text.h"
#include "platform/io/texture2d.h"

namespace game {

using engine::Debug;
using engine::FileSystem;

namespace {

// Characters no profile name keeps: they separate paths or are refused by some file systems.
constexpr std::u32string_view kRemovedCharacters = U"/\\:*?\"<>|";

// Covers the controls below space, 0x7f, and 0x80 to 0x9f. A space, 0x20, is kept.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

std::string Folder(const char* name) { return FileSystem::Combine(engine::Application::persistentDataPath(), name); }

// The current profile's name, or none with the operation's log line at the given level.
std::optional<std::string> CurrentProfileName(const char* operation, engine::LogLevel level) {
    // The name is copied out, so callers do not depend on the profile staying in place.
    if (const ProfileData* p = GameFlow::GetProfileData()) return p->name;
    const std::string text = fmt::format("SaveFiles.{}: no current profile", operation);
    // Any level other than Warning is logged as an error. The two load methods pass Warning;
    // listing and writing pass Error.
    if (level == engine::LogLevel::Warning) Debug::LogWarning(text);
    else Debug::LogError(text);
    return std::nullopt;
}

// The path of a file of `name` in `folder`, or none with an error when the name is not safe.
std::optional<std::string> Build(const std::string& folder, std::string_view name, std::string_view rest) {
    // The check comes before the join, so a name such as '..' or 'a/b' does not become part of a
    // path.
    if (!SaveFiles::IsSafeProfileName(name)) {
        Debug::LogError(fmt::format("SaveFiles: '{}' is not a usable profile name; its files are not used",
                                    engine::Text::MakeValidUtf8(name)));
        return std::nullopt;
    }
    // The rest is glued to the name first: the extension for a profile, nothing for a slot or
    // picture folder. JoinInside can still refuse, and the caller then gets none.
    engine::Result<std::string> joined = FileSystem::JoinInside(folder, std::string(name) + std::string(rest));
    if (!joined) {
        Debug::LogError("SaveFiles: " + joined.error());
        return std::nullopt;
    }
    return *joined;
}

// A profile as read from its file; a stored name that is unsafe or is not the file's name makes
// the file unreadable (writing it back would put the profile under another's name).
engine::Result<ProfileData> ReadProfile(const std::string& path) {
    engine::Result<ProfileData> read = engine::ObjectSerializer::Read<ProfileData>(path);
    if (!read) return read;
    // The comparison is exact, so a difference in case is enough to refuse: stored 'Pilot' in a
    // file named 'pilot' fails.
    if (!SaveFiles::IsSafeProfileName(read->name) || read->name != SaveFiles::ProfileNameOf(path))
        return engine::Error{fmt::format("'{}': the stored profile name '{}' does not match the file", path,
                                         engine::Text::MakeValidUtf8(read->name))};
    return read;
}

// Taken exactly, or equal to an existing profile's name after NFC and case folding.
bool IsNameTaken(std::string_view name) {
    if (SaveFiles::ProfileExists(name)) return true;
    // Both sides are brought to NFC, so an accented letter stored as one code point equals the
    // same letter followed by a combining mark.
    const std::string wanted = engine::Text::NormalizeNfc(name);
    for (const std::string& file : FileSystem::ListFiles(SaveFiles::ProfilesFolder(), SaveFiles::profileExtension)) {
        // 'Pilot' and 'PILOT' count as the same name, because a file system that ignores case
        // would give both one file.
        if (engine::Text::EqualsIgnoreCase(engine::Text::NormalizeNfc(SaveFiles::ProfileNameOf(file)), wanted))
            return true;
    }
    return false;
}

// A slot number as a file name holds it: optional minus and decimal digits, inside int.
std::optional<int> ParseSlotNumber(std::string_view text) {
    if (text.empty() || text == "-") return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: '12' gives 12 and '-3' gives -3, but '12x' stops at the x
    // and is refused. A number too large for int sets ec and is refused as well.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// ---- Paths -----------------------------------------------------------------------------------

std::string SaveFiles::ProfilesFolder() { return Folder(profilesFolderName); }
std::string SaveFiles::SlotsFolder() { return Folder(slotsFolderName); }
std::string SaveFiles::ImagesFolder() { return Folder(imagesFolderName); }

std::optional<std::string> SaveFiles::ProfilePath(std::string_view name) {
    return Build(ProfilesFolder(), name, profileExtension);
}

std::optional<std::string> SaveFiles::SlotFolder(std::string_view profileName) {
    return Build(SlotsFolder(), profileName, "");
}

std::optional<std::string> SaveFiles::SlotPath(std::string_view profileName, int slot) {
    const std::optional<std::string> folder = SlotFolder(profileName);
    if (!folder) return std::nullopt;
    // Only the folder step can fail. The number adds digits and perhaps a minus, so no second name
    // check is needed.
    return FileSystem::Combine(*folder, fmt::format("{}{}{}", slotPrefix, slot, slotExtension));
}

std::optional<std::string> SaveFiles::ImageFolder(std::string_view profileName) {
    return Build(ImagesFolder(), profileName, "");
}

std::optional<std::string> SaveFiles::ImagePath(std::string_view profileName, int slot) {
    const std::optional<std::string> folder = ImageFolder(profileName);
    if (!folder) return std::nullopt;
    return FileSystem::Combine(*folder, fmt::format("{}{}{}", imagePrefix, slot, imageExtension));
}

std::optional<std::string> SaveFiles::CampaignPath() {
    const std::string& path = ConfigManager::GetProfilePath();
    if (!IsProfilePath(path)) {
        Debug::LogError(fmt::format("SaveFiles: no usable current profile path ('{}'); no campaign file",
                                    engine::Text::MakeValidUtf8(path)));
        return std::nullopt;
    }
    // The suffix follows the whole profile path, extension included, so each profile path has a
    // campaign path of its own.
    return path + campaignSuffix;
}

// A usable name is not empty, not too long, not made of dots alone, and comes out of
// SanitizeProfileName unchanged.
bool SaveFiles::IsSafeProfileName(std::string_view name) {
    // The limit counts UTF-8 bytes, not characters: a letter stored in two bytes counts twice.
    if (name.empty() || name.size() > kMaxProfileNameBytes) return false;
    // Refuses '.', '..' and longer runs of dots, which can stand for a folder or its parent. A
    // name like '.a' passes this step.
    if (name.find_first_not_of('.') == std::string_view::npos) return false;
    for (const unsigned char c : name) {
        // Testing single bytes is enough here, since the bytes of a multi-byte UTF-8 character are
        // all 0x80 or above.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    // Catches the remaining removed characters: 'a:b' is cleaned to 'ab', which differs, so it is
    // refused. SanitizeProfileName must not call back into this method, or the two would recurse.
    return SanitizeProfileName(name) == name;
}

bool SaveFiles::IsProfilePath(std::string_view path) {
    // The folder has to match exactly as text, so a file in a subfolder of the profiles folder is
    // refused.
    if (FileSystem::DirectoryName(path) != ProfilesFolder()) return false;
    const std::string_view file = FileSystem::FileName(path);
    if (!engine::Text::EndsWith(file, profileExtension)) return false;
    // The suffix was found above, so the subtraction cannot wrap. A file named by the extension
    // alone leaves an empty name, which is refused.
    return IsSafeProfileName(file.substr(0, file.size() - std::string_view(profileExtension).size()));
}

// Does no checking: a file name without the profile extension comes back whole.
std::string SaveFiles::ProfileNameOf(std::string_view path) {
    std::string_view file = FileSystem::FileName(path);
    if (engine::Text::EndsWith(file, profileExtension))
        file.remove_suffix(std::string_view(profileExtension).size());
    return std::string(file);
}

// ---- Profiles --------------------------------------------------------------------------------

void SaveFiles::EnsureFolders() {
    for (const std::string& folder : {ProfilesFolder(), SlotsFolder(), ImagesFolder()}) {
        const engine::Status made = FileSystem::CreateDirectory(folder);
        // A folder that cannot be made is logged and the loop goes on; the caller is not told.
        if (!made) Debug::LogError("SaveFiles: " + made.error());
    }
}

bool SaveFiles::ProfileExists(std::string_view name) {
    if (!IsSafeProfileName(name)) return false;
    // Compares listed names instead of asking for the path, so the match is exact even where the
    // file system ignores case.
    for (const std::string& file : FileSystem::ListFiles(ProfilesFolder(), profileExtension)) {
        if (ProfileNameOf(file) == name) return true;
    }
    return false;
}

std::string SaveFiles::SanitizeProfileName(std::string_view name) {
    std::u32string kept;
    // Works on code points, so a multi-byte character is kept or removed whole.
    for (const char32_t c : engine::Text::DecodeUtf8(name)) {
        if (IsControl(c) || kRemovedCharacters.find(c) != std::u32string_view::npos) continue;
        kept.push_back(c);
    }
    std::string result = engine::Text::EncodeUtf8(kept);
    return result.empty() ? DefaultProfileName() : result;
}

// Picks a free name, resets the settings, points ConfigManager at the new file and then writes it.
// A profile is returned even when nothing could be written.
ProfileData SaveFiles::NewProfile(std::string_view requested, bool notify) {
    std::string name(requested);
    if (!IsSafeProfileName(name)) {
        Debug::LogError(fmt::format("SaveFiles.NewProfile: '{}' is not a usable profile name; using '{}'",
                                    engine::Text::MakeValidUtf8(name), kDefaultProfileName));
        name = DefaultProfileName();
    }
    while (IsSafeProfileName(name) && IsNameTaken(name)) name += takenNameSuffix;
    // The loop above ends with a free name, or with one that the added suffixes made unsafe, for
    // example too long. In the second case the path below is none.
    ProfileData profile{name, ConfigManager::GetVersionText(), {}, {}, {}};
    // WriteProfile collects the settings as they stand, so the defaults have to be in place first
    // or the new profile would take over the previous one's values.
    ConfigManager::ApplyDefaults();
    const std::optional<std::string> path = IsSafeProfileName(name) ? ProfilePath(name) : std::nullopt;
    if (!path) {
        Debug::LogError("SaveFiles.NewProfile: no free profile name is left; the new profile is not written");
        return profile;
    }
    Debug::Log("SaveFiles: new profile " + name);
    // Must come before WriteProfile, which refuses to write while the current path belongs to
    // another profile. If saving the path fails, the write is still tried.
    const engine::Status config = ConfigManager::SetProfilePathAndSave(*path);
    if (!config) Debug::LogError("SaveFiles.NewProfile: " + config.error());
    (void)WriteProfile(profile, notify);
    // WriteProfile has logged any error itself and has filled in the saved settings and key
    // bindings through its reference.
    return profile;
}

ProfileData SaveFiles::LoadProfile() {
    EnsureFolders();
    const std::string path = ConfigManager::GetProfilePath();
    std::optional<ProfileData> loaded;
    // An unusable path, an existing file and no file at all are told apart for the log. Only a
    // file that reads well fills loaded; every other case ends in NewProfile.
    if (!path.empty() && !IsProfilePath(path)) {
        Debug::LogError(fmt::format("SaveFiles.LoadProfile: the profile path '{}' is not a file of the profiles folder; "
                                    "it is not used",
                                    engine::Text::MakeValidUtf8(path)));
    } else if (!path.empty() && FileSystem::FileExists(path)) {
        Debug::Log("SaveFiles: loading the profile " + path);
        engine::Result<ProfileData> read = ReadProfile(path);
        if (read) loaded = std::move(*read);
        else Debug::LogError("SaveFiles.LoadProfile: " + read.error() + "; the file is kept and a new profile made");
    } else {
        Debug::Log("SaveFiles: no profile file; making a new profile");
    }
    // An unreadable file is not overwritten by the new profile: it still counts in IsNameTaken, so
    // if it holds the default name the new one gets a suffix.
    ProfileData profile = loaded ? std::move(*loaded) : NewProfile(DefaultProfileName(), false);
    // The managers must receive the profile's values, because the next WriteProfile collects from
    // them and not from the loaded data.
    ConfigManager::ApplySavedValues(profile.savedConfigValues);
    KeyBindingManager::ApplySaved(profile.savedKeyBindings);
    return profile;
}

bool SaveFiles::SelectExistingProfile(std::string_view name) {
    if (!ProfileExists(name)) return false;
    const std::optional<std::string> path = ProfilePath(name);
    if (!path) return false;
    // Only the path changes. The data in GameFlow is still the earlier profile's until the
    // selected one is loaded.
    ConfigManager::SetProfilePath(*path);
    return true;
}

engine::Status SaveFiles::WriteProfile(ProfileData& profile, bool notify) {
    Debug::Log("SaveFiles: writing the profile " + profile.name);
    if (notify) {
        // Done before the settings are collected, so that the collection sees the new value. A
        // null setting is skipped.
        if (const std::shared_ptr<ConfigEntity> mode = campaignHooks->modeSetting()) mode->SetBool(false);
    }
    // The caller's profile is updated before the path check, so it holds the fresh values even
    // when the write fails.
    profile.savedConfigValues = ConfigManager::BuildSavedValues();
    profile.savedKeyBindings = KeyBindingManager::BuildSaved();
    const std::string& path = ConfigManager::GetProfilePath();
    engine::Status written = engine::Status::Ok();
    // Guards the time between SelectExistingProfile and the load, when the path names one profile
    // and the data is another's. Writing then would replace the wrong file.
    if (!IsProfilePath(path) || ProfileNameOf(path) != profile.name) {
        written = engine::Error{fmt::format("the current profile path '{}' is not the file of profile '{}'",
                                            engine::Text::MakeValidUtf8(path), engine::Text::MakeValidUtf8(profile.name))};
    } else {
        written = FileSystem::CreateDirectory(ProfilesFolder());
        if (written) written = engine::ObjectSerializer::Write(path, profile);
    }
    if (!written) {
        Debug::LogError("SaveFiles.WriteProfile: " + written.error());
        return written;
    }
    // Reached only after a successful write; a failed one returns above without notifying.
    if (notify) GameFlow::NotifySaved();
    return written;
}

engine::Status SaveFiles::SaveProfile(bool notify) {
    // Held by reference, so WriteProfile updates the current profile itself and not a copy.
    std::optional<ProfileData>& current = GameFlow::currentProfile.value();
    if (!current) {
        Debug::LogError("SaveFiles.SaveProfile: no current profile; nothing written");
        return engine::Error{"no current profile"};
    }
    return WriteProfile(*current, notify);
}

std::vector<ProfileData> SaveFiles::LoadAllProfiles() {
    std::vector<ProfileData> profiles;
    for (const std::string& file : FileSystem::ListFiles(ProfilesFolder(), profileExtension)) {
        engine::Result<ProfileData> read = ReadProfile(file);
        // A file that cannot be read is logged and left out, so the result can be shorter than the
        // folder's list.
        if (read) profiles.push_back(std::move(*read));
        else Debug::LogError("SaveFiles.LoadAllProfiles: " + read.error());
    }
    return profiles;
}

// ---- Save slots ------------------------------------------------------------------------------

std::vector<int> SaveFiles::ListSlots() {
    std::vector<int> slots;
    const std::optional<std::string> name = CurrentProfileName("ListSlots", engine::LogLevel::Error);
    if (!name) return slots;
    const std::optional<std::string> folder = SlotFolder(*name);
    if (!folder) return slots;
    // The folder is made on a mere listing too. If that fails, the listing is still tried.
    const engine::Status made = FileSystem::CreateDirectory(*folder);
    if (!made) Debug::LogError("SaveFiles.ListSlots: " + made.error());
    const std::string_view prefix = slotPrefix;
    const std::string_view extension = slotExtension;
    for (const std::string& file : FileSystem::ListFiles(*folder)) {
        const std::string_view fileName = FileSystem::FileName(file);
        // Keeps prefix and extension from overlapping. With prefix 'ab' and extension 'bc', the
        // name 'abc' would pass both tests below, and the length 3 - 2 - 2 would wrap to a huge
        // unsigned value.
        if (fileName.size() < prefix.size() + extension.size()) continue;
        if (!engine::Text::StartsWith(fileName, prefix) || !engine::Text::EndsWith(fileName, extension)) continue;
        const std::optional<int> number =
            ParseSlotNumber(fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size()));
        // Names without a valid number between prefix and extension are skipped silently. The
        // numbers keep the order of the file list and are not sorted.
        if (number) slots.push_back(*number);
    }
    return slots;
}

engine::Status SaveFiles::WriteSlot(int slot) {
    Debug::Log(fmt::format("SaveFiles: writing save slot {}", slot));
    const std::optional<std::string> name = CurrentProfileName("WriteSlot", engine::LogLevel::Error);
    if (!name) return engine::Error{"no current profile"};
    const std::optional<std::string> folder = SlotFolder(*name);
    if (!folder) return engine::Error{"no usable slot folder"};
    engine::Status written = FileSystem::CreateDirectory(*folder);
    // The optional can be read without a test: SlotPath gives none only when SlotFolder does, and
    // that has just succeeded for this name.
    if (written) written = missionSaveHooks->writeSlotFile(*SlotPath(*name, slot), slot);
    if (!written) Debug::LogError("SaveFiles.WriteSlot: " + written.error());
    return written;
}

void SaveFiles::LoadSlot(int slot, bool applyRecord) {
    Debug::Log(fmt::format("SaveFiles: loading save slot {}", slot));
    const std::optional<std::string> name = CurrentProfileName("LoadSlot", engine::LogLevel::Warning);
    if (!name) return;
    const std::optional<std::string> path = SlotPath(*name, slot);
    if (!path) return;
    // A missing slot is only a warning, and the hook is not called, so the running game stays as
    // it is.
    if (!FileSystem::FileExists(*path)) {
        Debug::LogWarning(fmt::format("SaveFiles.LoadSlot: no save slot {} ({})", slot, *path));
        return;
    }
    const engine::Status loaded = missionSaveHooks->loadSlotFile(*path, slot, applyRecord);
    if (!loaded) Debug::LogWarning("SaveFiles.LoadSlot: " + loaded.error());
}

engine::Status SaveFiles::WriteSlotImage(int slot, const std::shared_ptr<engine::Sprite>& picture) {
    Debug::Log(fmt::format("SaveFiles: writing the picture of slot {}", slot));
    // No picture counts as success. A picture file already stored for the slot is left in place.
    if (!picture || !picture->texture()) return engine::Status::Ok();
    const std::optional<std::string> name = CurrentProfileName("WriteSlotImage", engine::LogLevel::Error);
    if (!name) return engine::Error{"no current profile"};
    const std::optional<std::string> folder = ImageFolder(*name);
    if (!folder) return engine::Error{"no usable picture folder"};
    engine::Status written = FileSystem::CreateDirectory(*folder);
    if (written) {
        const std::vector<std::uint8_t> png = picture->texture()->EncodeToPNG();
        // An empty encoding becomes an error, so no empty file replaces an earlier picture.
        written = png.empty() ? engine::Status(engine::Error{"the picture could not be encoded"})
                              : FileSystem::WriteAllBytes(*ImagePath(*name, slot), png);
    }
    if (!written) Debug::LogError("SaveFiles.WriteSlotImage: " + written.error());
    return written;
}

void SaveFiles::LoadSlotImage(int slot) {
    Debug::Log(fmt::format("SaveFiles: loading the picture of slot {}", slot));
    const std::optional<std::string> name = CurrentProfileName("LoadSlotImage", engine::LogLevel::Warning);
    if (!name) return;
    const std::optional<std::string> path = ImagePath(*name, slot);
    if (!path) return;
    const std::shared_ptr<engine::Sprite> current = missionSaveHooks->mapPicture();
    // The new picture takes the scale of the one on the map now, or the default when there is
    // none.
    const float pixelsPerUnit = current ? current->pixelsPerUnit() : kDefaultPixelsPerUnit;
    if (!FileSystem::FileExists(*path)) {
        Debug::LogWarning(fmt::format("SaveFiles.LoadSlotImage: no picture for slot {} ({})", slot, *path));
        return;
    }
    // The read is given kMaxImageBytes as its limit; a failed read leaves the map unchanged.
    engine::Result<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(*path, kMaxImageBytes);
    if (!bytes) {
        Debug::LogWarning("SaveFiles.LoadSlotImage: " + bytes.error());
        return;
    }
    auto texture = std::make_shared<engine::Texture2D>();
    // The map is changed only after the bytes have decoded, so each early return keeps the current
    // picture.
    if (!texture->LoadImage(*bytes)) {
        Debug::LogWarning(fmt::format("SaveFiles.LoadSlotImage: '{}' is not a picture; the map keeps its own", *path));
        return;
    }
    const engine::Sprite::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()),
                                    static_cast<float>(texture->height())};
    // The sprite covers the whole texture with its pivot in the middle. At 100 pixels per unit,
    // 512 by 256 pixels make 5.12 by 2.56 units.
    missionSaveHooks->setMapPicture(engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, pixelsPerUnit));
    Debug::Log(fmt::format("SaveFiles: slot {} picture is the map", slot));
}

void SaveFiles::RestoreSlotState(const MissionSaveRecord& record) {
    // Runs before the flags are set, so the values below stand whatever the hook did to them.
    missionSaveHooks->restoreSavedGame(record);
    GameStateFlags::SetFlag3(false);
    GameStateFlags::SetFlag0(true);
    GameStateFlags::SetFlag1(false);
    GameStateFlags::SetPaused(false);
    Debug::Log("SaveFiles: saved game restored");
}

// ---- Campaign file ---------------------------------------------------------------------------

std::optional<std::string> SaveFiles::CampaignFileToRead() {
    EnsureFolders();
    const std::optional<std::string> path = CampaignPath();
    // None has two meanings for the caller: no usable path, logged as an error by CampaignPath, or
    // simply no file yet, logged as plain information.
    if (!path) return std::nullopt;
    if (!FileSystem::FileExists(*path)) {
        Debug::Log("SaveFiles: no campaign file " + *path);
        return std::nullopt;
    }
    Debug::Log("SaveFiles: reading the campaign file " + *path);
    return path;
}

std::optional<std::string> SaveFiles::CampaignFileToWrite(bool second) {
    // The argument changes only this log line. Both slots share one file, so the path is the same
    // for either.
    Debug::Log(fmt::format("SaveFiles: saving the campaign into its {} slot", second ? "resume" : "normal"));
    EnsureFolders();
    return CampaignPath();
}

// True means the old file has been moved and a new one may be written; on false the caller must
// not write.
bool SaveFiles::KeepCampaignFileAside(const std::string& path, const std::string& readError) {
    // Writing a new container would lose the other slot: the old file is kept aside.
    const engine::Result<std::string> aside = FileSystem::MoveAside(path);
    if (!aside) {
        Debug::LogError("SaveFiles.SaveCampaignFile: " + readError + "; it cannot be kept aside (" + aside.error() +
                        "), so nothing is written");
        return false;
    }
    Debug::LogError("SaveFiles.SaveCampaignFile: " + readError + "; the file is kept as " + *aside);
    return true;
}

void SaveFiles::LogCampaignError(const char* operation, const std::string& error) {
    Debug::LogError(fmt::format("SaveFiles.{}: {}", operation, error));
}

// ---- Vectors ---------------------------------------------------------------------------------

std::vector<SerializableVector3> SaveFiles::ToSerializableVectors(const std::vector<engine::Vector3>& vectors) {
    std::vector<SerializableVector3> result;
    // Order and count are kept, so an index means the same vector on both sides of the conversion.
    result.reserve(vectors.size());
    for (const engine::Vector3& v : vectors) result.emplace_back(v);
    return result;
}

// The reverse of ToSerializableVectors, again one result for each element; an empty list gives an
// empty list.
std::vector<engine::Vector3> SaveFiles::FromSerializableVectors(const std::vector<SerializableVector3>& vectors) {
    std::vector<engine::Vector3> result;
    result.reserve(vectors.size());
    for (const SerializableVector3& v : vectors) result.push_back(v.ToVector3());
    return result;
}

}  // namespace game
