// SaveFiles: the static routines that read and write the game's own files in the persistent data
// folder -- one profile file per player profile, one save slot file and one slot picture per
// saved mission and profile, and the campaign file of the current profile -- and the saved form
// of vector lists for the unit snapshots. The game flow decides when to save and load; the
// configuration manager holds the current profile's path.
//
//   <home>/profiles/<name>.profile                 the profile (ProfileData)
//   <home>/slots/<name>/slot_<missionId>.slot      the save slot (ReplayBundle)
//   <home>/images/<name>/picture_<missionId>.png   the slot picture (the drawn map)
//   <home>/profiles/<name>.profile.campaign        the campaign file (CampaignSaveFile)
//
// No file is lost: every write is an atomic replace (a killed writer leaves the last or the
// previous complete file, and its temporary files match none of the names above, so nothing
// lists or reads them); a file that cannot be read is never overwritten (an unreadable profile
// makes LoadProfile create a new one under a free name; an unreadable campaign file is kept aside
// under a backup name before a new container is written).
//
// Safe paths: every path comes from one builder, which takes a profile name only when it is a
// safe file name (IsSafeProfileName) and the path stays inside its folder; otherwise the
// operation logs an error and acts as if the file were missing. The configuration's profile path
// counts only when it names a file directly in the profiles folder, and a profile whose stored
// name is unsafe or differs from its file's name counts as unreadable.
//
// Reads never fail outward: a missing or broken file is a log line and the fallback (a new
// default profile, no slot applied, no picture, no campaign data). Writes log their failures;
// the slot and picture writes also return them, for the game flow to go on without them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mission_save_record.h"
#include "foundation/profile_data.h"
#include "foundation/serializable_vector3.h"
#include "mission/world_snapshot.h"
#include "platform/core/vector.h"
#include "platform/io/record.h"
#include "platform/io/result.h"

namespace engine {
class Sprite;
}

namespace game {

struct CampaignSaveData;
struct CampaignSaveFile;
struct ReplayFrameList;

// The record of a save slot file: its number (checked against the file's name when loading),
// the replay frames and the mission's save record with the world state. The frame list belongs
// to a later folder and is held by value through SnapshotPart.
struct ReplayBundle {
    static constexpr std::string_view kRecordType = "ReplayBundle";
    static constexpr int kRecordVersion = 1;

    int slot = 0;
    SnapshotPart<ReplayFrameList> frames;
    MissionSaveRecord record;

    ReplayBundle();
    ReplayBundle(int slot, const ReplayFrameList& frames, MissionSaveRecord record);
    ReplayBundle(const ReplayBundle&);
    ReplayBundle& operator=(const ReplayBundle&);
    ~ReplayBundle();

    friend void EngineRecordWrite(engine::OrderedJson& out, const ReplayBundle& b);
    friend void EngineRecordRead(const engine::OrderedJson& in, ReplayBundle& b, const std::string& path, int version);
};

class SaveFiles {
public:
    static constexpr const char* profilesFolderName = "profiles";
    static constexpr const char* slotsFolderName = "slots";
    static constexpr const char* imagesFolderName = "images";
    static constexpr const char* slotPrefix = "slot_";
    static constexpr const char* imagePrefix = "picture_";
    static constexpr const char* slotExtension = ".slot";
    static constexpr const char* profileExtension = ".profile";
    static constexpr const char* imageExtension = ".png";
    static constexpr const char* campaignSuffix = ".campaign";
    // Appended to a taken name until it is free.
    static constexpr const char* takenNameSuffix = "_";
    static constexpr const char* kDefaultProfileName = "Player";
    // Longest profile name, in bytes: its files' names stay well inside every file system's limit.
    static constexpr std::size_t kMaxProfileNameBytes = 64;
    // Largest slot picture read.
    static constexpr std::size_t kMaxImageBytes = 32u * 1024u * 1024u;
    // Pixels per world unit of a slot picture when the map shows no sprite.
    static constexpr float kDefaultPixelsPerUnit = 2500.0f;

    // The three folders (no trailing separator), inside the persistent data folder.
    static std::string ProfilesFolder();
    static std::string SlotsFolder();
    static std::string ImagesFolder();

    // --- Paths: the one builder. Each gives none (with an error logged) for an unsafe name. ---
    static std::optional<std::string> ProfilePath(std::string_view name);
    static std::optional<std::string> SlotFolder(std::string_view profileName);
    static std::optional<std::string> SlotPath(std::string_view profileName, int slot);
    static std::optional<std::string> ImageFolder(std::string_view profileName);
    static std::optional<std::string> ImagePath(std::string_view profileName, int slot);
    // The current profile path + campaignSuffix; none (error logged) when the configuration holds
    // no usable profile path.
    static std::optional<std::string> CampaignPath();
    // Not empty, not only dots, no separator or control character, at most kMaxProfileNameBytes,
    // and unchanged by SanitizeProfileName.
    static bool IsSafeProfileName(std::string_view name);
    // A path that names a file directly in the profiles folder, ending with profileExtension,
    // whose base name is safe: the only profile paths the game reads or writes.
    static bool IsProfilePath(std::string_view path);
    // The base name of such a path ("Ann" of ".../profiles/Ann.profile").
    static std::string ProfileNameOf(std::string_view path);

    // --- Profiles ---
    // Creates the three folders where missing.
    static void EnsureFolders();
    static std::string DefaultProfileName() { return kDefaultProfileName; }
    // A file of the profiles folder has exactly this base name (letter case counts); false for an
    // unsafe name.
    static bool ProfileExists(std::string_view name);
    // The name without control characters and / \ : * ? " < > |; an empty result becomes
    // DefaultProfileName (a campaign passes empty names).
    static std::string SanitizeProfileName(std::string_view name);
    // A new profile under the first free name: the suffix is appended while the name is taken,
    // exactly or after NFC and case folding (so no new profile lands on another's files on a
    // case-insensitive file system). An unsafe name logs an error and takes DefaultProfileName.
    // Every setting goes to its default; the profile becomes the current path (the configuration
    // file is written) and is written with notify.
    static ProfileData NewProfile(std::string_view name, bool notify);
    // The profile at the current path, applied to the settings and key bindings. A missing,
    // unreadable or foreign file, one whose stored name is unsafe or not its file's name, or a
    // path outside the profiles folder, gives a new DefaultProfileName profile (under a free name,
    // so a broken file is never overwritten). Never fails.
    static ProfileData LoadProfile();
    // When a profile of that exact name exists, makes it the current path (not yet written to
    // the configuration file) and returns true.
    static bool SelectExistingProfile(std::string_view name);
    // Refreshes the profile's saved settings and key bindings and writes it to the current
    // profile path, which must be this profile's (else an error, nothing written). With notify:
    // the campaign's mode entry is switched off first and the game flow announces the save after
    // a good write. Failures are logged and returned.
    static engine::Status WriteProfile(ProfileData& profile, bool notify);
    // WriteProfile of the game flow's current profile; without one an error.
    static engine::Status SaveProfile(bool notify);
    // Every readable profile of the profiles folder, in the folder's listing order; each file
    // that fails is one error and skipped.
    static std::vector<ProfileData> LoadAllProfiles();

    // --- Save slots of the current profile ---
    // The slot numbers of the slot files in the profile's slot folder (the folder is created),
    // in listing order; foreign files are not listed. Without a profile: an error, none.
    static std::vector<int> ListSlots();
    // Writes { slot, the replay frames, a save record with the world state } to the slot file.
    static engine::Status WriteSlot(int slot);
    // Reads the slot file: when its number is the one asked for, the frames go to the replay
    // controller and, with applyRecord, the record is applied with the layout-only restore.
    // A missing, unreadable or mismatched file is one warning; nothing is applied.
    static void LoadSlot(int slot, bool applyRecord);
    // Writes the sprite's texture as PNG to the slot picture; nothing for no sprite.
    static engine::Status WriteSlotImage(int slot, const std::shared_ptr<engine::Sprite>& picture);
    // Makes the slot picture the map sprite (pivot at the centre, the map sprite's pixels per
    // unit or kDefaultPixelsPerUnit). A missing, oversized or undecodable file is a warning and
    // the map keeps its sprite.
    static void LoadSlotImage(int slot);
    // Applies a saved record to the running mission (full world restore), raises the mission's
    // loaded event, and lets the mission run: flag 3 off, flag 0 on, flag 1 off, not paused.
    static void RestoreSlotState(const MissionSaveRecord& record);

    // --- Campaign file ---
    // The campaign file's container; none when it is missing (info) or cannot be read (error).
    static std::optional<CampaignSaveFile> LoadCampaignFile();
    // Puts data into the resume slot (second) or the normal slot of the existing container (or a
    // new one) and writes it; the other slot keeps its data. An unreadable file is kept aside
    // under a backup name first. Failures are logged.
    static void SaveCampaignFile(const CampaignSaveData& data, bool second);

    // --- Vectors ---
    // The vectors in their saved form and back, in the same order.
    static std::vector<SerializableVector3> ToSerializableVectors(const std::vector<engine::Vector3>& vectors);
    static std::vector<engine::Vector3> FromSerializableVectors(const std::vector<SerializableVector3>& vectors);
};

}  // namespace game
