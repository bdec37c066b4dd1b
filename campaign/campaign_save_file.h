// CampaignSaveFile: the campaign file of a profile -- two slots of campaign save data, the normal
// save and the save of a mission to be resumed, each present or empty. The save files read and
// write the container whole (SaveFiles::LoadCampaignFile / SaveCampaignFile); the campaign
// manager builds a slot's data from its live state and applies it back.
//
// Every record lists its fields once, in the file's order; references to library assets are
// stored by id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/record.h"

namespace game {

// Mission ids with the flags a soldier's or unit's schedule sets for them.
struct CampaignSchedule {
    std::vector<int> missionIds;
    bool unitFlagA = false;
    bool unitFlagB = false;
    bool unitFlagC = false;
    bool blocksMission = false;
    bool blocksNextMission = false;
    ENGINE_RECORD(CampaignSchedule, missionIds, unitFlagA, unitFlagB, unitFlagC, blocksMission, blocksNextMission)
    // The same fields as a data asset's (a soldier's or unit's schedules in its asset file).
    template <class V>
    void Fields(V& v) {
        v("missionIds", missionIds);
        v("unitFlagA", unitFlagA);
        v("unitFlagB", unitFlagB);
        v("unitFlagC", unitFlagC);
        v("blocksMission", blocksMission);
        v("blocksNextMission", blocksNextMission);
    }
    // The schedule lists the mission.
    bool Lists(int missionId) const;
    friend bool operator==(const CampaignSchedule&, const CampaignSchedule&) = default;
};

struct SoldierSave {
    int id = 0;
    int firstNameIndex = 0;
    int lastNameIndex = 0;
    std::string nickname;
    int glossaryId = 0;  // 0: no glossary entry
    int age = 0;
    int rankId = 0;
    std::vector<int> traitIds;
    float condition = 0.0f;
    int portraitId = 0;
    int ownPortraitId = 0;  // 0: none
    bool isAlive = false;
    std::vector<CampaignSchedule> schedules;
    ENGINE_RECORD(SoldierSave, id, firstNameIndex, lastNameIndex, nickname, glossaryId, age, rankId, traitIds,
                  condition, portraitId, ownPortraitId, isAlive, schedules)
    friend bool operator==(const SoldierSave&, const SoldierSave&) = default;
};

// Version 2 made the trait list optional: a unit record without one (version 1) keeps the
// template's traits.
struct UnitSave {
    static constexpr int kRecordVersion = 2;
    int id = 0;
    int rankId = 0;
    std::string customName;
    int level = 0;
    int points = 0;
    bool isDeployed = false;
    bool isLost = false;
    std::optional<std::vector<int>> traitIds;
    std::vector<SoldierSave> soldiers;
    ENGINE_RECORD(UnitSave, id, rankId, customName, level, points, isDeployed, isLost, (traitIds, since(2)), soldiers)
    friend bool operator==(const UnitSave&, const UnitSave&) = default;
};

struct GlossaryEntrySave {
    int id = 0;
    bool isUnlocked = false;
    std::string customName;
    ENGINE_RECORD(GlossaryEntrySave, id, isUnlocked, customName)
    friend bool operator==(const GlossaryEntrySave&, const GlossaryEntrySave&) = default;
};

struct CampaignMessageRecord {
    int sequence = 0;
    int kind = 0;
    int missionId = 0;
    std::string text;
    std::string secondText;
    ENGINE_RECORD(CampaignMessageRecord, sequence, kind, missionId, text, secondText)
    friend bool operator==(const CampaignMessageRecord&, const CampaignMessageRecord&) = default;
};

// One journal line; 0 for an empty reference (666 for a line without a unit).
struct CampaignLogEntrySave {
    int entryNumber = 0;
    int eventId = 0;
    int unitId = 0;
    int glossaryId = 0;
    int traitId = 0;
    int soldierId = 0;
    int oldRankId = 0;
    int newRankId = 0;
    bool isSeen = false;
    ENGINE_RECORD(CampaignLogEntrySave, entryNumber, eventId, unitId, glossaryId, traitId, soldierId, oldRankId,
                  newRankId, isSeen)
    friend bool operator==(const CampaignLogEntrySave&, const CampaignLogEntrySave&) = default;
};

// One slot: the campaign state as the file keeps it.
struct CampaignSaveData {
    std::vector<UnitSave> units;
    std::vector<GlossaryEntrySave> glossary;
    std::vector<CampaignMessageRecord> messageRecords;
    std::vector<CampaignMessageRecord> reportRecords;
    std::vector<CampaignLogEntrySave> journal;
    int score = 0;
    int perkPoints = 0;
    int recruitAllowance = 0;
    int messageSequence = 0;
    int reportSequence = 0;
    int currentMissionId = 0;
    int journalCounter = 0;
    int soldierCounter = 0;
    bool screenOpened = false;
    bool introLogged = false;
    std::vector<SoldierSave> recruitPool;
    ENGINE_RECORD(CampaignSaveData, units, glossary, messageRecords, reportRecords, journal, score, perkPoints,
                  recruitAllowance, messageSequence, reportSequence, currentMissionId, journalCounter, soldierCounter,
                  screenOpened, introLogged, recruitPool)
    friend bool operator==(const CampaignSaveData&, const CampaignSaveData&) = default;
};

struct CampaignSaveFile {
    static constexpr std::string_view kRecordType = "CampaignSaveFile";
    static constexpr int kRecordVersion = 1;

    std::optional<CampaignSaveData> normalSlot;
    std::optional<CampaignSaveData> resumeSlot;
    ENGINE_RECORD(CampaignSaveFile, normalSlot, resumeSlot)
    friend bool operator==(const CampaignSaveFile&, const CampaignSaveFile&) = default;
};

}  // namespace game
