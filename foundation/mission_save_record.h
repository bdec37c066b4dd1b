// MissionSaveRecord: the running mission's part of a save slot, and the same record as the
// player profile's progress entry of a mission. MissionManager::CaptureSaveRecord fills it and
// MissionManager::ApplySaveRecord puts it back; the save files write it as it stands.
//
// As a progress entry it keeps the best result reached (won stays won, score is the highest
// score), which the menus and unlocks read; runningScore is the score of the moment of capture,
// which a continued game resumes with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/saved_world.h"
#include "platform/io/date_time.h"
#include "platform/io/record.h"

namespace game {

struct MissionSaveRecord {
    static constexpr std::string_view kRecordType = "MissionSaveRecord";
    static constexpr int kRecordVersion = 2;

    int missionId = 0;
    int score = 0;
    std::string profileName;
    engine::DateTime savedAt;
    float elapsedRealSeconds = 0.0f;
    float gameSeconds = 0.0f;
    int counterA1 = 0;
    int counterA2 = 0;
    int counterB1 = 0;
    int counterB2 = 0;
    engine::DateTime missionTime;
    std::vector<int> difficultyLevels;
    // The world state (the mission's WorldSnapshot), or none when captured without it.
    SavedWorld world;
    bool inProgress = false;
    bool won = false;
    bool wonAtLevelTwo = false;
    // The score when the record was captured; records of format version 1 read it as 0.
    int runningScore = 0;

    ENGINE_RECORD(MissionSaveRecord, missionId, score, profileName, savedAt, elapsedRealSeconds, gameSeconds, counterA1,
                  counterA2, counterB1, counterB2, missionTime, difficultyLevels, world, inProgress, won, wonAtLevelTwo,
                  (runningScore, since(2)))
    friend bool operator==(const MissionSaveRecord&, const MissionSaveRecord&) = default;
};

}  // namespace game
