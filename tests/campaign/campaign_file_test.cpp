// The campaign state and its file: a changed state saved and loaded into a fresh clone field by
// field, the two slots written independently, a soldier in exactly one place after a load, a
// unit record of the older format, and damaged files (one error naming the file, the file kept
// aside, the profile untouched, the template state used).
#include <gtest/gtest.h>

#include <random>

#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::CampaignFixture;

// Adds to the campaign fixture a view of the disk (the path, the parsed file, the backups) and one
// state changed widely enough that a field lost in saving or loading shows up as a difference.
class CampaignFileTest : public CampaignFixture {
protected:
    std::string Path() const { return *SaveFiles::CampaignPath(); }
    // Reads the disk at each call, so a result held from before a save is out of date and has to
    // be fetched again.
    std::optional<CampaignSaveFile> File() const { return SaveFiles::LoadCampaignFile<CampaignSaveFile>(); }
    // Every file of the profiles folder whose name starts with the campaign file's.
    std::vector<std::string> Backups() const {
        std::vector<std::string> found;
        // The match is on .campaign anywhere in the listed path. The live file matches too and is
        // left out by comparing the full path, so what remains are the copies set aside.
        for (const std::string& f : engine::FileSystem::ListFiles(SaveFiles::ProfilesFolder()))
            if (f.find(".campaign") != std::string::npos && f != Path()) found.push_back(f);
        return found;
    }

    // A campaign changed in every saved field.
    void Change() {
        // The changes need a live state, so a mission is started first; the edits then go to its
        // cloned units and not to the library's assets.
        CampaignManager::StartMission(1);
        CampaignState& s = State();
        s.score = 42;
        s.perkPoints = 7;
        s.recruitAllowance = 3;
        s.screenOpened = true;
        s.introLogged = true;
        s.messageRecords = {{1, 0, 1, "Orders", "the hill"}};
        s.reportRecords = {{1, 3, 1, "Jan Novak", "gained Marksman"}};
        // Each counter is set to the number of records written above, one message and one report,
        // to keep the lists and their counters in step.
        s.messageSequence = 1;
        s.reportSequence = 1;
        s.glossary[0]->isUnlocked = true;
        s.glossary[0]->customName = "The Doc";
        QX_UnitSO& a = *Unit(1);
        a.customName = "Hawks";
        a.points = 120;
        a.level = 1;
        a.isDeployed = true;
        a.traits = {steady};
        QX_SoldierSO& jan = *a.soldiers[0];
        jan.nickname = "Lucky";
        // Marksman is added before the wound, yet the round trip test expects the wound first, so
        // the order of the list is not the order of adding.
        jan.AddTrait(marksman, false);
        jan.AddTrait(wound, false);
        // Set after the traits, so that the saved condition is exactly 0.55 whatever adding a
        // wound does to it.
        jan.condition = 0.55f;
        jan.rank = ranks[2];
        // The two portraits get different ids, 3 and 2, so that mixing up the two fields in the
        // save would show.
        jan.portrait = CampaignManager::FindPortrait(3);
        jan.ownPortrait = CampaignManager::FindPortrait(2);
        jan.glossaryEntry = glossaryEntry;
        jan.schedules = {CampaignSchedule{{4, 5}, false, false, false, true, false}};
        a.soldiers[1]->Kill(true);
        a.soldiers[1]->ApplyDeath();
        // A recruit the template does not have, and a soldier in the pool.
        auto recruitSoldier = NewSoldier(CampaignManager::NextSoldierId(), 3, 2, ranks[0]);
        recruitSoldier->AddTrait(recruit, false);
        Unit(2)->AddSoldier(recruitSoldier);
        s.recruitPool.push_back(NewSoldier(CampaignManager::NextSoldierId(), 2, 3, ranks[0]));
        CampaignManager::AddJournalEntry(3, Unit(1), nullptr, marksman, Soldier(1), nullptr, nullptr, nullptr);
        // A line with no references at all, to check that null unit, trait and soldier survive the
        // round trip.
        CampaignManager::AddJournalEntry(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        s.journal.front().isSeen = true;
        // Matches the mission passed to LoadSlot in the round trip test; any other number would
        // make the comparison of the whole state fail.
        s.currentMissionId = 4;
    }
};

TEST_F(CampaignFileTest, AChangedStateComesBackFieldByFieldIntoAFreshClone) {
    Change();
    const CampaignSaveData saved = State().ToSaveData();
    CampaignManager::Save(false);
    ASSERT_FALSE(log.Has(LogLevel::Error)) << log.entries().back().text;
    // Drops the live state, so that whatever is found after the load must have come from the file
    // and the template.
    CampaignManager::ClearState();

    CampaignManager::LoadSlot(4, false);
    EXPECT_FALSE(log.Has(LogLevel::Error));
    EXPECT_FALSE(log.Has(LogLevel::Warning));
    // Compares ids and plain values in saved form. It cannot tell whether an id was turned back
    // into the right object, which the pointer checks below do.
    EXPECT_EQ(State().ToSaveData(), saved);
    // The references are the library's assets again, the names the pools' texts.
    const QX_SoldierSO& jan = *Soldier(1);
    EXPECT_EQ(jan.traits, (std::vector<std::shared_ptr<QX_PerkSO>>{wound, marksman}));
    EXPECT_EQ(jan.firstName, firstNames[0]);
    EXPECT_EQ(jan.rank, ranks[2]);
    EXPECT_EQ(jan.glossaryEntry, glossaryEntry);
    EXPECT_EQ(Unit(1)->traits, std::vector<std::shared_ptr<QX_PerkSO>>{steady});
    ASSERT_EQ(Unit(2)->soldiers.size(), 3u) << "the recruit comes back after the template soldiers";
    EXPECT_EQ(Unit(2)->soldiers.back()->id, 6);
    // Entry 0 was already in the journal when Change added its two lines, so the trait line is
    // entry 1 and the line without references entry 2.
    const CampaignLogEntry& trait = State().journal[1];
    EXPECT_EQ(trait.unit, unitA) << "a journal line names the library unit";
    EXPECT_EQ(trait.soldier, Soldier(1)) << "and the live soldier";
    EXPECT_EQ(State().journal[2].unit, nullptr);
    // A null unit is saved under a reserved id, so that it cannot be taken for a real unit when
    // the line is loaded.
    EXPECT_EQ(State().journal[2].ToSave().unitId, CampaignManager::kNoUnitInJournal);
    EXPECT_EQ(CampaignManager::NextSoldierId(), 8) << "new ids above every id in use";
    EXPECT_FLOAT_EQ(Unit(1)->stats.GetStat(20)->value, 3.25f) << "recalculated: Steady on the unit, Marksman on Jan";
}

TEST_F(CampaignFileTest, TheTwoSlotsAreWrittenIndependently) {
    CampaignManager::StartMission(1);
    State().score = 10;
    CampaignManager::Save(false);
    // The score is the marker of each write: 10 goes to the normal slot, 11 to the resume slot,
    // then 12 to the normal slot again. Both slots share one file, so each save has to carry the
    // other slot over.
    State().score = 11;
    CampaignManager::SaveResumeSlot();
    auto file = File();
    ASSERT_TRUE(file && file->normalSlot && file->resumeSlot);
    EXPECT_EQ(file->normalSlot->score, 10);
    EXPECT_EQ(file->resumeSlot->score, 11);
    State().score = 12;
    CampaignManager::Save(false);
    file = File();
    EXPECT_EQ(file->normalSlot->score, 12);
    EXPECT_EQ(file->resumeSlot->score, 11) << "the resume slot is kept";
    CampaignManager::ClearState();
    CampaignManager::Save(true);  // no state: nothing written
    EXPECT_EQ(File()->resumeSlot->score, 11);
    // Works without a live state and reports the normal slot's 12, not the resume slot's 11.
    EXPECT_EQ(CampaignManager::GetSavedScore(), 12);
}

TEST_F(CampaignFileTest, ASoldierMovedOutOfHisTemplateUnitIsOnlyWhereTheRecordPutsHim) {
    CampaignManager::StartMission(1);
    // The pointer is held before the removal, so the soldier stays alive while he is in no unit.
    auto karel = Soldier(3);
    Unit(1)->RemoveSoldier(*karel);
    Unit(2)->AddSoldier(karel);
    auto piet = Soldier(2);
    Unit(1)->RemoveSoldier(*piet);
    State().recruitPool.push_back(piet);
    CampaignManager::Save(false);
    // The fresh clone starts with soldiers 2 and 3 back in unit 1, as in the template. The load
    // has to take them out there before it places them by the record, or they would stand in two
    // places.
    CampaignManager::LoadSlot(2, false);
    std::vector<int> a, b, pool;
    for (const auto& s : Unit(1)->soldiers) a.push_back(s->id);
    for (const auto& s : Unit(2)->soldiers) b.push_back(s->id);
    for (const auto& s : State().recruitPool) pool.push_back(s->id);
    EXPECT_EQ(a, std::vector<int>{1});
    // Soldier 3 comes after 4 and 5: the unit's own template soldiers keep their places and the
    // one who joined follows.
    EXPECT_EQ(b, (std::vector<int>{4, 5, 3}));
    EXPECT_EQ(pool, std::vector<int>{2});
}

// A unit record as the first version of the format wrote it: no trait list.
struct UnitSaveV1 {
    int id = 0;
    int rankId = 0;
    std::string customName;
    int level = 0;
    int points = 0;
    bool isDeployed = false;
    bool isLost = false;
    std::vector<SoldierSave> soldiers;
    ENGINE_RECORD(UnitSaveV1, id, rankId, customName, level, points, isDeployed, isLost, soldiers)
};
// Repeats the saved layout with the older unit record inside. The soldier, glossary and journal
// records are the current types, so a change to those also changes what this test writes.
struct CampaignSaveDataV1 {
    std::vector<UnitSaveV1> units;
    std::vector<GlossaryEntrySave> glossary;
    std::vector<CampaignMessageRecord> messageRecords, reportRecords;
    std::vector<CampaignLogEntrySave> journal;
    int score = 0, perkPoints = 0, recruitAllowance = 0, messageSequence = 0, reportSequence = 0,
        currentMissionId = 0, journalCounter = 0, soldierCounter = 0;
    bool screenOpened = false, introLogged = false;
    std::vector<SoldierSave> recruitPool;
    ENGINE_RECORD(CampaignSaveDataV1, units, glossary, messageRecords, reportRecords, journal, score, perkPoints,
                  recruitAllowance, messageSequence, reportSequence, currentMissionId, journalCounter, soldierCounter,
                  screenOpened, introLogged, recruitPool)
};
struct CampaignSaveFileV1 {
    // Gives the current file's type name in place of the struct's own, so the reader accepts it as
    // a campaign file and tells the two formats apart by the version.
    static constexpr std::string_view kRecordType = "CampaignSaveFile";
    static constexpr int kRecordVersion = 1;
    std::optional<CampaignSaveDataV1> normalSlot;
    std::optional<CampaignSaveDataV1> resumeSlot;
    ENGINE_RECORD(CampaignSaveFileV1, normalSlot, resumeSlot)
};

TEST_F(CampaignFileTest, AUnitRecordOfTheOlderFormatKeepsTheTemplateTraits) {
    // Set on the library unit before the mission starts, because the state is cloned from it; a
    // later change would not reach the clone.
    unitA->traits = {steady};
    CampaignSaveFileV1 old;
    old.normalSlot.emplace();
    old.normalSlot->score = 5;
    UnitSaveV1 unit;
    unit.id = 1;
    // Rank ids count from 1 while the array counts from 0, so id 2 is ranks[1] in the check below.
    unit.rankId = 2;
    unit.points = 30;
    old.normalSlot->units.push_back(unit);
    ASSERT_TRUE(engine::ObjectSerializer::Write(Path(), old));
    CampaignManager::StartMission(3);
    EXPECT_FALSE(log.Has(LogLevel::Error));
    EXPECT_EQ(State().score, 5);
    EXPECT_EQ(Unit(1)->points, 30);
    EXPECT_EQ(Unit(1)->rank, ranks[1]);
    // An absent trait list means the record says nothing about traits, so the template's stay. A
    // list that is present replaces them, even when none of its ids can be found, as the next test
    // shows.
    EXPECT_EQ(Unit(1)->traits, std::vector<std::shared_ptr<QX_PerkSO>>{steady});
    EXPECT_EQ(Unit(1)->soldiers.size(), 3u) << "template soldiers the record does not list stay";
}

TEST_F(CampaignFileTest, IdsNoAssetHasAreSkippedWithAWarning) {
    CampaignManager::StartMission(1);
    CampaignSaveData data = State().ToSaveData();
    // A known id stands beside an unknown one, to show that a bad id costs only itself and not the
    // rest of the list.
    data.units[0].soldiers[0].traitIds = {marksman->id, 999};
    data.units[0].traitIds = std::vector<int>{998};
    data.units[0].soldiers[0].portraitId = 997;
    CampaignSaveFile file;
    file.normalSlot = data;
    ASSERT_TRUE(engine::ObjectSerializer::Write(Path(), file));
    CampaignManager::StartMission(2);
    EXPECT_FALSE(log.Has(LogLevel::Error));
    // Each unknown id is a different number, so every warning can be counted by itself and traced
    // to the field that caused it.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"999"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"998"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"997"}), 1);
    EXPECT_EQ(Soldier(1)->traits, std::vector<std::shared_ptr<QX_PerkSO>>{marksman});
    EXPECT_TRUE(Unit(1)->traits.empty());
    EXPECT_TRUE(engine::FileSystem::FileExists(Path())) << "a readable file stays";
}

TEST_F(CampaignFileTest, ADamagedFileIsOneErrorNamingItKeptAsideAndTheTemplateIsUsed) {
    Change();
    CampaignManager::Save(false);
    const std::vector<std::uint8_t> good = *engine::FileSystem::ReadAllBytes(Path());
    const std::string profilePath = *SaveFiles::ProfilePath("Ann");
    const std::vector<std::uint8_t> profile = *engine::FileSystem::ReadAllBytes(profilePath);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    // Steps through about a hundred cut points. A file of 970 bytes gives a step of 10 and cuts at
    // 0, 10 and so on up to 960. The first is an empty file, the whole file is never among them,
    // and the minimum step of 1 keeps the loop moving for a tiny file.
    for (std::size_t n = 0; n < good.size(); n += std::max<std::size_t>(1, good.size() / 97))
        files.emplace_back("cut at " + std::to_string(n), std::vector<std::uint8_t>(good.begin(), good.begin() + n));
    // The fixed seed gives the same garbage on every run, so a failing case can be repeated by its
    // name.
    std::mt19937 rng(99);
    for (int i = 0; i < 20; ++i) {
        std::vector<std::uint8_t> garbage(static_cast<std::size_t>(rng() % 3000));
        for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
        files.emplace_back("garbage " + std::to_string(i), garbage);
    }
    // Well formed, but not a campaign: the reader has to refuse it by its record type, not by a
    // parse error.
    files.emplace_back("another record type", engine::ObjectSerializer::ToBytes(ConfigFileData{}));
    {
        // The units list claims 2^62 entries.
        std::vector<std::uint8_t> huge = good;
        const std::string key = "units";
        auto at = std::search(huge.begin(), huge.end(), key.begin(), key.end());
        ASSERT_NE(at, huge.end());
        const auto header = at + static_cast<std::ptrdiff_t>(key.size());
        // In CBOR the top three bits of a header byte give the kind of item, and 100 stands for an
        // array. The check stops the test if the key found is not followed by the list.
        ASSERT_EQ(*header & 0xE0, 0x80) << "an array follows";
        // 0x9B announces an array whose count follows in eight bytes, highest first, so 0x40 and
        // seven zeros make 2^62. A reader that reserved memory for that count before reading the
        // entries would fail.
        const std::vector<std::uint8_t> count = {0x9B, 0x40, 0, 0, 0, 0, 0, 0, 0};
        huge.erase(header);
        huge.insert(header, count.begin(), count.end());
        files.emplace_back("a huge count", huge);
    }
    {
        CampaignManager::StartMission(1);
        CampaignSaveData twice = State().ToSaveData();
        // Every record here parses; only the rule that a soldier stands in one place is broken.
        twice.units[1].soldiers.push_back(twice.units[0].soldiers[0]);
        CampaignSaveFile file;
        // The duplicate sits in the resume slot and the normal slot stays empty, so the file must
        // be refused even though the fault is not in the slot a mission start loads.
        file.resumeSlot = twice;
        files.emplace_back("a soldier in two units", engine::ObjectSerializer::ToBytes(file));
    }

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // Backups of the previous round are removed first, since each round expects to find
        // exactly one.
        for (const std::string& b : Backups()) ASSERT_TRUE(engine::FileSystem::DeleteFile(b));
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(Path(), bytes));
        log.Clear();
        CampaignManager::StartMission(4);
        ASSERT_TRUE(Manager().currentState) << "the template state";
        // The intact file held a score of 42, so 0 shows that nothing of a partly read file
        // reached the state.
        EXPECT_EQ(State().score, 0);
        EXPECT_EQ(State().currentMissionId, 4);
        // The two counts belong together: there is one error in all, and that one carries the
        // path.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, {Path()}), 1) << "the error names the file";
        EXPECT_FALSE(engine::FileSystem::FileExists(Path())) << "moved aside";
        EXPECT_EQ(Backups().size(), 1u);
        EXPECT_EQ(*engine::FileSystem::ReadAllBytes(profilePath), profile);
        // The next save writes a new file beside the backup.
        CampaignManager::Save(false);
        // The damaged file has been moved away, so a file that reads here can only be the one just
        // saved.
        EXPECT_TRUE(File());
        EXPECT_EQ(Backups().size(), 1u);
    }
}

}  // namespace
}  // namespace game
