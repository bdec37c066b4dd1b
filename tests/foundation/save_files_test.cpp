/*
 * Checks SaveFiles against real files under a temporary home folder: which names and paths it
 * accepts, how profiles, slots, pictures and campaign files are written and read back, and what
 * becomes of input that can't be read. Most tests plant bytes on disk, clear the log, make one
 * call, then compare the result, the log counts and the bytes still on disk. The calls share
 * state: the configuration's profile path names the current profile's file, and
 * GameFlow::currentProfile decides whose slots are used. Creating a profile sets the path, but the
 * tests assign currentProfile themselves, so slot and campaign tests do that first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_save_file.h"
#include "foundation/game_flow.h"
#include "foundation/key_binding_manager.h"
#include "foundation/save_files.h"
#include "mission/replay_bundle.h"
#include "mission/replay_controller.h"
#include "mission/replay_frame.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "platform/io/record_json.h"
#include "platform/io/sprite.h"
#include "platform/io/texture2d.h"
#include <unistd.h>
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

// A record named as a profile but with the name stored as a number.
struct ProfileWithNumberName {
    // Borrowing ProfileData's type name makes the difference lie in the name field, a number where
    // ProfileData holds text, and not in the record's label.
    static constexpr std::string_view kRecordType = ProfileData::kRecordType;
    static constexpr int kRecordVersion = 1;
    int name = 7;
    std::string versionText;
    std::vector<SavedConfigValue> savedConfigValues;
    SavedKeyBindings savedKeyBindings;
    std::vector<MissionSaveRecord> progress;
    ENGINE_RECORD(ProfileWithNumberName, name, versionText, savedConfigValues, savedKeyBindings, progress)
};

// Records named as a slot file and a campaign file, with a field of another type.
struct SlotWithTextNumber {
    // Labelled as a ReplayBundle, so the text in slot is what has to be refused, not the type
    // name.
    static constexpr std::string_view kRecordType = ReplayBundle::kRecordType;
    static constexpr int kRecordVersion = 1;
    std::string slot = "3";
    ENGINE_RECORD(SlotWithTextNumber, slot)
};
struct CampaignWithNumberSlots {
    static constexpr std::string_view kRecordType = CampaignSaveFile::kRecordType;
    static constexpr int kRecordVersion = 1;
    // Numbers stand where CampaignSaveFile holds optional campaign data, under that record's own
    // type name.
    int normalSlot = 1;
    int resumeSlot = 2;
    ENGINE_RECORD(CampaignWithNumberSlots, normalSlot, resumeSlot)
};

// Every cut of a good file, seeded garbage, a foreign record and mistyped fields.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> BadFiles(const std::vector<std::uint8_t>& good,
                                                                        std::vector<std::uint8_t> mistyped) {
    // Each entry pairs a label for SCOPED_TRACE with the bytes. A good file of 100 bytes gives 103
    // entries: cuts of 0 to 99 bytes, then garbage, the foreign record and the mistyped one. The
    // first cut is an empty file, and the whole file is not among them.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> bad;
    for (std::size_t n = 0; n < good.size(); ++n)
        bad.emplace_back("cut at " + std::to_string(n), std::vector<std::uint8_t>(good.begin(), good.begin() + n));
    // The fixed seed gives the same garbage in every run, so a failure can be repeated.
    std::mt19937 rng(29);
    std::vector<std::uint8_t> garbage(300);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
    bad.emplace_back("garbage", garbage);
    // This one is well formed and complete; it is just of another record type, so decoding alone
    // isn't enough to refuse it.
    bad.emplace_back("foreign record", engine::ObjectSerializer::ToBytes(ConfigFileData{"1.0", "x"}));
    bad.emplace_back("mistyped fields", std::move(mistyped));
    return bad;
}

class SaveFilesTest : public testing::SaveFixture {};

TEST_F(SaveFilesTest, SanitisingAndSafeNames) {
    // Sanitising drops characters and keeps the rest in order; when nothing is left, as with
    // "/\\|", the result is "Player". Control characters must be judged as whole UTF-8 characters:
    // the pair c2 85 is one control character and goes, while c3 ab is a letter and stays, though
    // both have bytes above 7f.
    const std::vector<std::pair<std::string, std::string>> sanitised = {
        {"Ann", "Ann"},        {"A/B\\C:D*E?F\"G<H>I|J", "ABCDEFGHIJ"}, {"\x01T\x7fom\n", "Tom"},
        {"Zo\xc3\xab", "Zo\xc3\xab"}, {"", "Player"},                    {"/\\|", "Player"},
        {"a\xc2\x85z", "az"},  // C1 control (next line)
    };
    for (const auto& [in, out] : sanitised) EXPECT_EQ(SaveFiles::SanitizeProfileName(in), out) << in;

    // Unlike sanitising, this check changes nothing and just accepts or refuses. Names made of
    // dots alone are refused, but a leading dot is fine, as in ".hidden". The length limit lies
    // between 64, accepted, and 65, refused.
    const std::vector<std::pair<std::string, bool>> safe = {
        {"Ann", true},  {"Zo\xc3\xab", true}, {".hidden", true}, {"", false},        {".", false},
        {"..", false},  {"...", false},       {"a/b", false},    {"a\\b", false},    {"a\x01", false},
        {"a:b", false}, {std::string(64, 'x'), true},            {std::string(65, 'x'), false},
    };
    // The three path builders must agree with IsSafeProfileName: an unsafe name gives an empty
    // optional, not a path. That is why other tests may dereference SlotPath("Ann", ...) without a
    // check.
    for (const auto& [name, ok] : safe) {
        EXPECT_EQ(SaveFiles::IsSafeProfileName(name), ok) << name;
        EXPECT_EQ(SaveFiles::ProfilePath(name).has_value(), ok) << name;
        EXPECT_EQ(SaveFiles::SlotPath(name, 1).has_value(), ok) << name;
        EXPECT_EQ(SaveFiles::ImagePath(name, 1).has_value(), ok) << name;
    }
    // Paths the configuration may hold: only a file directly in the profiles folder counts.
    const std::string folder = SaveFiles::ProfilesFolder();
    EXPECT_TRUE(SaveFiles::IsProfilePath(folder + "/Ann.profile"));
    // The refused paths cover a subfolder, a step up with "..", other folders, another extension
    // and the empty string. Without the ".profile" ending, "..profile" leaves the name "." and
    // ".profile" leaves an empty name, both unsafe in the table above.
    for (const std::string& p : {folder + "/sub/Ann.profile", folder + "/../Ann.profile", home() + "/Ann.profile",
                                 std::string("/p/Ann.profile"), folder + "/Ann.slot", folder + "/..profile",
                                 folder + "/.profile", std::string()})
        EXPECT_FALSE(SaveFiles::IsProfilePath(p)) << p;
}

TEST_F(SaveFilesTest, NewProfileTakesTheFirstFreeNameAndMakesItCurrent) {
    struct Case {
        const char* name;
        std::vector<std::string> existing;
        std::string requested;
        std::string created;
    };
    // An underscore is added until the name is free: with "Ann" and "Ann_" taken, "Ann" becomes
    // "Ann__". A name also counts as taken if it differs only in letter case or in Unicode form: e
    // followed by the combining accent cc 81 is the same letter as the single character c3 a9. The
    // new name keeps the form that was asked for.
    const std::vector<Case> cases = {
        {"free", {}, "Ann", "Ann"},
        {"taken", {"Ann"}, "Ann", "Ann_"},
        {"taken twice", {"Ann", "Ann_"}, "Ann", "Ann__"},
        {"taken in another letter case", {"ann"}, "Ann", "Ann_"},
        {"taken in another normal form", {"Ame\xcc\x81lie"}, "Am\xc3\xa9lie", "Am\xc3\xa9lie_"},
        {"asked for in another normal form", {"Am\xc3\xa9lie"}, "Ame\xcc\x81lie", "Ame\xcc\x81lie_"},
        {"unsafe: the default name", {}, "..", "Player"},
        {"unsafe and the default taken", {"Player"}, "a/b", "Player_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Profiles left by the case before would count as taken and add underscores, so each case
        // starts with no home folder.
        fs::remove_all(home());
        // The content "x" is no readable profile. The file's presence alone takes the name.
        for (const std::string& e : c.existing) tmp.Write("home/profiles/" + e + ".profile", "x");
        const ProfileData p = SaveFiles::NewProfile(c.requested, false);
        EXPECT_EQ(p.name, c.created);
        // The configuration must already point at the new file, as the read below uses that path.
        EXPECT_EQ(ConfigManager::GetProfilePath(), SaveFiles::ProfilesFolder() + "/" + c.created + ".profile");
        const auto stored = engine::ObjectSerializer::Read<ProfileData>(ConfigManager::GetProfilePath());
        ASSERT_TRUE(stored) << stored.error();
        EXPECT_EQ(stored->name, c.created);
        EXPECT_EQ(stored->versionText, "1.0");
        // The files that held the taken names must come through unchanged.
        for (const std::string& e : c.existing)
            EXPECT_EQ(engine::FileSystem::ReadAllText(SaveFiles::ProfilesFolder() + "/" + e + ".profile").value(), "x");
    }
    // ProfileExists itself is exact.
    EXPECT_TRUE(SaveFiles::ProfileExists("Player_"));
    // "Player_" is left from the last case. Its lower-case form isn't found, whereas NewProfile's
    // search for a free name does ignore letter case.
    EXPECT_FALSE(SaveFiles::ProfileExists("player_"));
}

TEST_F(SaveFilesTest, AProfileRoundTripsWithItsSettingsKeysAndProgress) {
    Bindings();
    GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
    flag->SetBool(true);
    speed->SetPrimaryKey(engine::KeyCode::F);  // a rebind saves the profile
    MissionSaveRecord entry;
    entry.missionId = 4;
    entry.score = 700;
    entry.runningScore = 650;
    GameFlow::currentProfile.value()->progress.push_back(entry);
    ASSERT_TRUE(SaveFiles::SaveProfile(false));

    // Both live values are moved away from the saved ones, so the checks below pass only if
    // LoadProfile really puts them back.
    flag->SetBool(false);
    // Sets the field directly: SetPrimaryKey would save the profile and replace the stored F with
    // G.
    speed->primary = engine::KeyCode::G;
    const ProfileData loaded = SaveFiles::LoadProfile();
    EXPECT_EQ(loaded.name, "Ann");
    EXPECT_TRUE(flag->GetBool());
    EXPECT_EQ(speed->primary, engine::KeyCode::F) << "the stored key is given back";
    ASSERT_EQ(loaded.progress.size(), 1u);
    EXPECT_EQ(loaded.progress[0], entry);
    // The key is stored as the text "f" under the binding's name, not as a number.
    EXPECT_EQ(loaded.savedKeyBindings.primaryKeys.at("speed"), "f");
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(SaveFilesTest, AnUnreadableProfileIsKeptAndANewOneMadeUnderAFreeName) {
    SaveFiles::EnsureFolders();
    const std::string path = SaveFiles::ProfilesFolder() + "/Player.profile";
    const std::vector<std::uint8_t> good = engine::ObjectSerializer::ToBytes(ProfileData{"Player", "1.0", {}, {}, {}});
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> bad;
    for (std::size_t n = 0; n < good.size(); ++n)
        bad.emplace_back("cut at " + std::to_string(n), std::vector<std::uint8_t>(good.begin(), good.begin() + n));
    std::mt19937 rng(11);
    std::vector<std::uint8_t> garbage(200);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
    bad.emplace_back("garbage", garbage);
    bad.emplace_back("foreign record", engine::ObjectSerializer::ToBytes(ConfigFileData{"1.0", path}));
    bad.emplace_back("wrong field type", engine::ObjectSerializer::ToBytes(ProfileWithNumberName{}));
    // The last two entries decode without trouble but are still refused: the name inside must fit
    // the file it was read from, here "Player".
    bad.emplace_back("another's name", engine::ObjectSerializer::ToBytes(ProfileData{"Ann", "1.0", {}, {}, {}}));
    bad.emplace_back("unsafe name", engine::ObjectSerializer::ToBytes(ProfileData{"../Player", "1.0", {}, {}, {}}));
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        // The round before left a Player_.profile behind. If it stayed, the next new profile would
        // be "Player__" and the name check would fail.
        fs::remove_all(SaveFiles::ProfilesFolder());
        SaveFiles::EnsureFolders();
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(path, bytes));
        // LoadProfile takes no path; it reads the file the configuration names.
        ConfigManager::SetProfilePath(path);
        log.Clear();
        const ProfileData p = SaveFiles::LoadProfile();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Has(LogLevel::Error, {"Player.profile"}));
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(path).value(), bytes) << "never overwritten";
        // The unreadable file still takes the name "Player", so the replacement goes to the next
        // free one and the configuration follows it.
        EXPECT_EQ(p.name, "Player_");
        EXPECT_EQ(ConfigManager::GetProfilePath(), SaveFiles::ProfilesFolder() + "/Player_.profile");
    }
}

TEST_F(SaveFilesTest, AProfilePathOutsideTheProfilesFolderIsNotUsed) {
    const std::string outside = tmp.Write("elsewhere/Ann.profile", "");
    // The file holds a valid profile whose name fits, so its location is the only ground for
    // refusing it.
    ASSERT_TRUE(engine::ObjectSerializer::Write(outside, ProfileData{"Ann", "1.0", {}, {}, {}}));
    ConfigManager::SetProfilePath(outside);
    const ProfileData p = SaveFiles::LoadProfile();
    // The outside profile is not copied in either: the result is a new one under the default name,
    // not "Ann".
    EXPECT_EQ(p.name, "Player");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Writing refuses a path that is not the profile's own file.
    ConfigManager::SetProfilePath(outside);
    ProfileData ann{"Ann", "1.0", {}, {}, {}};
    EXPECT_FALSE(SaveFiles::WriteProfile(ann, false));
    // This path is inside the profiles folder, but its file name is Bob's while the profile is
    // Ann's, so the write must fail and create nothing.
    ConfigManager::SetProfilePath(SaveFiles::ProfilesFolder() + "/Bob.profile");
    EXPECT_FALSE(SaveFiles::WriteProfile(ann, false));
    EXPECT_FALSE(fs::exists(SaveFiles::ProfilesFolder() + "/Bob.profile"));
}

TEST_F(SaveFilesTest, ANotifiedWriteSwitchesTheCampaignModeOffAndAnnouncesTheSave) {
    auto& campaign = engine::GameObject::Create("Campaign").AddComponent<CampaignManager>();
    campaign.campaignModeEntry = Entry("campaignMode", ConfigValueType::Bool);
    campaign.campaignModeEntry->currentBool = true;
    std::vector<std::string> saved;
    Flow().onSaved.AddListener([&](const std::string& t) { saved.push_back(t); });
    ProfileData ann = SaveFiles::NewProfile("Ann", false);
    EXPECT_TRUE(campaign.campaignModeEntry->GetBool()) << "a write without notify leaves it";
    EXPECT_TRUE(saved.empty());
    ASSERT_TRUE(SaveFiles::WriteProfile(ann, true));
    EXPECT_FALSE(campaign.campaignModeEntry->GetBool());
    // Exactly one announcement: NewProfile's unnotified write added none.
    EXPECT_EQ(saved, std::vector<std::string>{GameFlow::kSavedText});

    // A failed write announces nothing and keeps the old file.
    const auto before = engine::FileSystem::ReadAllBytes(ConfigManager::GetProfilePath()).value();
    // Taking away write permission stops new files being made in the folder, but would not stop an
    // existing file being overwritten in place. The write fails here because it needs to create a
    // file first. Read and search rights stay on.
    fs::permissions(SaveFiles::ProfilesFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    const engine::Status failed = SaveFiles::WriteProfile(ann, true);
    // Restored before any check, so that the folder can be written and cleaned up again whatever
    // the outcome.
    fs::permissions(SaveFiles::ProfilesFolder(), fs::perms::owner_all);
    // Root is not held back by permission bits, so the write would succeed and the checks would
    // not apply.
    if (::geteuid() != 0) {
        EXPECT_FALSE(failed);
        EXPECT_EQ(saved.size(), 1u);
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(ConfigManager::GetProfilePath()).value(), before);
    }
}

TEST_F(SaveFilesTest, AllProfilesSkipsTheUnreadableOnes) {
    SaveFiles::NewProfile("Bo", false);
    // Created after "Bo" but expected before it: the list is ordered by name, not by creation.
    SaveFiles::NewProfile("Al", false);
    tmp.Write("home/profiles/Broken.profile", "garbage");
    tmp.Write("home/profiles/notes.txt", "not a profile");
    log.Clear();
    std::vector<std::string> names;
    for (const ProfileData& p : SaveFiles::LoadAllProfiles()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Al", "Bo"}));
    // One error, for Broken.profile. The text file is passed over silently because of its
    // extension.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"Broken.profile"}));
}

TEST_F(SaveFilesTest, ListSlotsNamesOnlyTheSlotFilesOfTheCurrentProfile) {
    // With no current profile there is no folder to look in: the answer is an empty list and a
    // logged error.
    EXPECT_TRUE(SaveFiles::ListSlots().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, {"ListSlots"}));
    GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
    // Just the first three names count. The number may be negative but must be the whole text
    // between "slot_" and ".slot": no letters, no space, not empty. 99999999999 is beyond a 32-bit
    // int and is skipped, not cut down. The last two names look like temporary files and must not
    // show up as slots.
    for (const char* name : {"slot_1.slot", "slot_12.slot", "slot_-3.slot", "slot_x.slot", "slot_.slot", "slot_1.slotx",
                             "slot_99999999999.slot", "slot_ 4.slot", "picture_1.png", "slot.slot",
                             ".slot_5.slot.tmp123-1", "slot_6.slot.tmp"})
        tmp.Write(std::string("home/slots/Ann/") + name, "x");
    tmp.Write("home/slots/Bob/slot_7.slot", "x");
    EXPECT_EQ(SaveFiles::ListSlots(), (std::vector<int>{-3, 1, 12}));
}

// Adds a current profile, Ann, and a live ReplayController to the fixture. LoadSlot puts frames
// into that controller and WriteSlot takes them from it, so the tests set replay->frames before a
// call and look at it after.
class SlotFiles : public testing::SaveFixture {
protected:
    SlotFiles() {
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        replay = &engine::GameObject::Create("Replay").AddComponent<ReplayController>();
    }
    std::string SlotPath(int slot) const { return *SaveFiles::SlotPath("Ann", slot); }
    // Frames one minute apart, so that each differs: Frames(3) gives 04:00, 04:01 and 04:02. Two
    // lists of the same count compare equal. The count must stay at 60 or below, as i is used as
    // the minute.
    static ReplayFrameList Frames(int count) {
        ReplayFrameList list;
        for (int i = 0; i < count; ++i) {
            ReplayFrame f;
            f.dateTime = *engine::DateTime::Create(1983, 6, 12, 4, i);
            list.frames.push_back(f);
        }
        return list;
    }
    // Not owned here; the component belongs to the game object made in the constructor.
    ReplayController* replay = nullptr;
};

TEST_F(SlotFiles, LoadSlotTakesOnlyAWholeSlotOfTheRightNumber) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(*SaveFiles::SlotFolder("Ann")));
    // Two frames in the file against one in memory: the frame count after LoadSlot tells whether
    // the file was applied.
    const std::vector<std::uint8_t> good = engine::ObjectSerializer::ToBytes(ReplayBundle(3, Frames(2), {}));
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> bytes;  // none: no file
        bool applied;
    };
    std::vector<Case> cases = {
        {"no file", std::nullopt, false},
        {"garbage", std::vector<std::uint8_t>{1, 2, 3}, false},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 5), false},
        {"another slot's number", engine::ObjectSerializer::ToBytes(ReplayBundle(4, Frames(2), {})), false},
        {"a profile, not a slot", engine::ObjectSerializer::ToBytes(ProfileData{"Ann", "1.0", {}, {}, {}}), false},
        {"the slot", good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the case without bytes, which must find no file at all.
        fs::remove(SlotPath(3));
        if (c.bytes) {
            ASSERT_TRUE(engine::FileSystem::WriteAllBytes(SlotPath(3), *c.bytes));
        }
        replay->frames = Frames(1);
        log.Clear();
        SaveFiles::LoadSlot(3, false);
        EXPECT_EQ(replay->frames->frames.size(), c.applied ? 2u : 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.applied ? 0 : 1);
        EXPECT_FALSE(log.Has(LogLevel::Error)) << "without applyRecord the record is not applied";
    }
    // With applyRecord the record goes to the mission manager (here: its missing-instance error).
    SaveFiles::LoadSlot(3, true);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"MissionManager.ApplySaveRecord"}));
}

// A slot carries the checksum of its content: one changed after it was written is refused with
// one warning naming the file, and a slot from before checksums (format version 1) reads as
// it always did.
TEST_F(SlotFiles, ASlotThatDoesNotMatchItsChecksumIsRefusedAndOneWithoutIsRead) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(*SaveFiles::SlotFolder("Ann")));
    ReplayBundle changed(3, Frames(2), {});
    // The bundle has its checksum from construction, when frame 1 was at 04:01. Moving the frame
    // to 09:00 afterwards leaves the checksum stale, which is what the reader must notice.
    changed.frames->frames[1].dateTime = *engine::DateTime::Create(1983, 6, 12, 9, 0);
    engine::OrderedJson old = engine::record::WriteFields(ReplayBundle(3, Frames(2), {}));
    // erase returns the number of fields removed, so 1 proves that a checksum was there to take
    // out.
    ASSERT_EQ(old.erase("checksum"), 1u);
    // The third case goes through Encode, which takes the version as an argument, so the record is
    // marked as version 1 to go with its absent checksum.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool applied;
    } cases[] = {
        {"as written", engine::ObjectSerializer::ToBytes(ReplayBundle(3, Frames(2), {})), true},
        {"changed after", engine::ObjectSerializer::ToBytes(changed), false},
        {"without a checksum", engine::ObjectSerializer::Encode(ReplayBundle::kRecordType, 1, old), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(SlotPath(3), c.bytes));
        replay->frames = Frames(1);
        log.Clear();
        SaveFiles::LoadSlot(3, false);
        EXPECT_EQ(replay->frames->frames.size(), c.applied ? 2u : 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.applied ? 0 : 1);
        if (!c.applied) {
            EXPECT_TRUE(log.Has(LogLevel::Warning, {SlotPath(3), "checksum"}));
        }
    }
}

TEST_F(SlotFiles, EveryBrokenSlotIsOneWarningAndLeavesTheFramesAndTheFile) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(*SaveFiles::SlotFolder("Ann")));
    for (const auto& [what, bytes] :
         BadFiles(engine::ObjectSerializer::ToBytes(ReplayBundle(3, Frames(2), {})),
                  engine::ObjectSerializer::ToBytes(SlotWithTextNumber{}))) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(SlotPath(3), bytes));
        replay->frames = Frames(1);
        log.Clear();
        // The record is asked for here. Applying it with no mission manager would log an error, so
        // the absence of errors below shows that a broken file's record goes nowhere.
        SaveFiles::LoadSlot(3, true);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_FALSE(log.Has(LogLevel::Error)) << "no record applied";
        EXPECT_EQ(replay->frames, Frames(1));
        // Listing goes by file name alone, so a slot with broken content still appears.
        EXPECT_EQ(SaveFiles::ListSlots(), std::vector<int>{3});
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(SlotPath(3)).value(), bytes);
    }
}

TEST_F(SlotFiles, WriteSlotStoresTheFramesAndReportsAFailure) {
    replay->frames = Frames(3);
    ASSERT_TRUE(SaveFiles::WriteSlot(2));
    const auto stored = engine::ObjectSerializer::Read<ReplayBundle>(SlotPath(2));
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(stored->slot, 2);
    EXPECT_EQ(*stored->frames, Frames(3));
    EXPECT_EQ(SaveFiles::ListSlots(), std::vector<int>{2});

    // A slot folder that cannot be made: an error value, logged.
    tmp.Write("home/slots/Bob", "a file where the folder goes");
    // The slot folder follows the current profile's name, so this alone redirects the next write.
    GameFlow::currentProfile.value()->name = "Bob";
    log.Clear();
    EXPECT_FALSE(SaveFiles::WriteSlot(2));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SlotFiles, APictureThatIsNotAnImageLeavesTheMapAsItIs) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(*SaveFiles::ImageFolder("Ann")));
    const std::string path = *SaveFiles::ImagePath("Ann", 1);
    // An empty file is tried as well as wrong content; both give one warning.
    for (const std::string& content : {std::string("not a picture"), std::string()}) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, content));
        log.Clear();
        SaveFiles::LoadSlotImage(1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Has(LogLevel::Warning, {"picture_1.png"}));
    }
    // Empty pictures write nothing; a texture is written as PNG.
    EXPECT_TRUE(SaveFiles::WriteSlotImage(2, nullptr));
    EXPECT_FALSE(fs::exists(*SaveFiles::ImagePath("Ann", 2)));
    auto texture = std::make_shared<engine::Texture2D>(4, 2);
    // The sprite covers the whole 4 by 2 texture, so the picture read back must be 4 wide.
    ASSERT_TRUE(SaveFiles::WriteSlotImage(2, engine::Sprite::Create(texture, {0, 0, 4, 2}, {0.5f, 0.5f})));
    const auto read = engine::Texture2D::LoadFromFile(*SaveFiles::ImagePath("Ann", 2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 4);
}

TEST_F(SaveFilesTest, EveryBrokenCampaignFileIsOneErrorAndNoDataAndIsLeftAsItIs) {
    GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
    const std::string path = ConfigManager::GetProfilePath() + SaveFiles::campaignSuffix;
    CampaignSaveFile good;
    good.normalSlot = CampaignSaveData{};
    // One unit puts nested data into the file, so some of the cuts fall inside it.
    good.normalSlot->units.resize(1);
    for (const auto& [what, bytes] : BadFiles(engine::ObjectSerializer::ToBytes(good),
                                              engine::ObjectSerializer::ToBytes(CampaignWithNumberSlots{}))) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(path, bytes));
        log.Clear();
        // An unreadable campaign file gives an empty optional, the same as a missing one; the
        // logged error is what tells them apart.
        EXPECT_FALSE(SaveFiles::LoadCampaignFile<CampaignSaveFile>());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Has(LogLevel::Error, {".campaign"}));
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(path).value(), bytes);
    }
}

TEST_F(SaveFilesTest, TheCampaignFileKeepsTheOtherSlotAndAnUnreadableFileAside) {
    GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
    const std::string path = ConfigManager::GetProfilePath() + SaveFiles::campaignSuffix;
    EXPECT_FALSE(SaveFiles::LoadCampaignFile<CampaignSaveFile>());
    EXPECT_FALSE(log.Has(LogLevel::Error)) << "a missing file is no error";

    CampaignSaveData first;
    first.score = 10;
    CampaignSaveData second;
    second.score = 20;
    // The flag picks the slot: false writes normalSlot, true writes resumeSlot. Each save must
    // carry over the slot it doesn't write, so after both calls the file holds scores 10 and 20.
    SaveFiles::SaveCampaignFile<CampaignSaveFile>(first, false);
    SaveFiles::SaveCampaignFile<CampaignSaveFile>(second, true);
    auto loaded = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->normalSlot, first);
    EXPECT_EQ(loaded->resumeSlot, second);

    ASSERT_TRUE(engine::FileSystem::WriteAllText(path, "garbage"));
    log.Clear();
    EXPECT_FALSE(SaveFiles::LoadCampaignFile<CampaignSaveFile>());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(engine::FileSystem::ReadAllText(path).value(), "garbage") << "a read never replaces it";
    log.Clear();
    // Saving needs the old file for its other slot. As that can't be read, it is set aside under
    // the ".unreadable" suffix with one error, and a new file takes its place.
    SaveFiles::SaveCampaignFile<CampaignSaveFile>(second, true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, {".unreadable"}));
    EXPECT_EQ(engine::FileSystem::ReadAllText(path + ".unreadable").value(), "garbage");
    loaded = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    ASSERT_TRUE(loaded);
    // The normal slot with score 10 was lost when the file was overwritten with garbage, so the
    // new file holds just the slot saved now.
    EXPECT_FALSE(loaded->normalSlot);
    EXPECT_EQ(loaded->resumeSlot, second);
}

}  // namespace
}  // namespace game
