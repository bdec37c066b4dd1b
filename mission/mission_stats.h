// MissionStats: the settings asset of one mission (data/assets/missions/<name>.json): id and key,
// texts, opening and closing videos, camera start, in-game start date, the scoring rule with its
// factors and the five star thresholds, flags read by units, radio and HUD, the user-mission
// record, and values the soldier campaign reads. Read-only at run time; the mission selection
// fills a fresh one for each user-made mission. The final-score rules and the star count live
// here too, as pure functions of the asset and the mission's counters, so the mission manager
// and the summary screens score the same way.
//
//     const int final = stats.FinalScore({score, a1, a2, b1, b2, gameSeconds});
//     const int stars = stats.CountStars(final);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/mission_descriptor.h"
#include "foundation/scene_load_entry.h"
#include "foundation/text_object.h"
#include "mission/briefing_video.h"
#include "mission/editor_mission_data.h"
#include "platform/core/asset.h"
#include "platform/core/vector.h"
#include "platform/io/sprite.h"

namespace game {

struct MissionSaveRecord;

// How a mission's final score comes from the score S: less the own losses, plus the game
// minutes, plus the enemy's losses weighed by the own, unchanged, less a time penalty, or by the
// share of a loss scale left. Any other value keeps S.
enum class ScoreRule : int {
    LessLosses = 0,
    PlusMinutes = 1,
    ExchangeRatio = 2,
    Unchanged = 3,
    LessTime = 4,
    LossShare = 5,
};

class MissionStats : public MissionDescriptor {
public:
    // The values the final-score rules read.
    struct ScoreInputs {
        int score = 0;          // S, the current score
        int counterA1 = 0;      // player side: members lost wounded
        int counterA2 = 0;      // player side: members killed
        int counterB1 = 0;      // enemy side: members lost wounded
        int counterB2 = 0;      // enemy side: members killed
        float gameSeconds = 0;  // T
    };

    // General
    int missionId = 0;
    std::string missionKey;
    std::shared_ptr<TextObject> name;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<TextObject> description;
    BriefingVideo briefingVideo;
    BriefingVideo outroVideo;
    engine::Vector3 cameraStart{};
    bool woundedMayDie = false;
    std::shared_ptr<TextObject> summaryTitle;
    std::shared_ptr<TextObject> summarySubtitle;
    std::vector<SceneLoadEntry> sceneEntries;
    bool hiddenInList = false;
    bool hudButtonLocked = false;
    std::shared_ptr<MissionStats> prerequisite;
    std::shared_ptr<MissionStats> nextMission;
    // Start DateTime
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int startHour = 0;
    int startMinute = 0;
    // Score
    ScoreRule resultType = ScoreRule::LessLosses;
    int initialScore = 0;
    float woundedFactor = 0.0f;
    float killedFactor = 0.0f;
    bool keepScoreOnLoss = false;
    float timePenalty = 0.0f;
    float lossScale = 0.0f;
    int starThreshold1 = 0;
    int starThreshold2 = 0;
    int starThreshold3 = 0;
    int starThreshold4 = 0;
    int starThreshold5 = 0;
    // User missions
    bool isUserMission = false;
    EditorMissionData userMission;
    // Campaign
    std::shared_ptr<engine::Asset> campaignObject;
    int campaignIntA = 0;
    int campaignIntB = 0;
    float campaignFloat = 0.0f;

    // The scene names of sceneEntries are names of the scenes folder (engine::RequireSceneName).
    void OnLoaded(engine::AssetDatabase& db) override;

    // MissionDescriptor: missionId, sceneEntries and nextMission.
    int MissionId() const override { return missionId; }
    const std::vector<SceneLoadEntry>& SceneEntries() const override { return sceneEntries; }
    std::shared_ptr<MissionDescriptor> NextMission() const override { return nextMission; }

    // The score after the rule of resultType (any value outside the rules keeps S). Every product and
    // quotient is taken in single precision and each rounded term sends halves to the even
    // integer. A quotient without a number (0/0) or a division by zero counts as 0, so no rule
    // yields NaN or infinity; the sum saturates at the int range.
    int FinalScore(const ScoreInputs& in) const;
    // The number of stars earned: star i counts when the score is at least threshold i.
    int CountStars(int finalScore) const;
    // Whether star i (1..5) is earned; false for other i.
    bool HasStar(int star, int finalScore) const;

    template <class V>
    void Fields(V& v) {
        v("missionId", missionId);
        v("missionKey", missionKey);
        v("name", name);
        v("picture", picture);
        v("description", description);
        v("briefingVideo", briefingVideo);
        v("outroVideo", outroVideo);
        v("cameraStart", cameraStart);
        v("woundedMayDie", woundedMayDie);
        v("summaryTitle", summaryTitle);
        v("summarySubtitle", summarySubtitle);
        v("sceneEntries", sceneEntries);
        v("hiddenInList", hiddenInList);
        v("hudButtonLocked", hudButtonLocked);
        v("prerequisite", prerequisite);
        v("nextMission", nextMission);
        v("startYear", startYear);
        v("startMonth", startMonth);
        v("startDay", startDay);
        v("startHour", startHour);
        v("startMinute", startMinute);
        v("resultType", resultType);
        v("initialScore", initialScore);
        v("woundedFactor", woundedFactor);
        v("killedFactor", killedFactor);
        v("keepScoreOnLoss", keepScoreOnLoss);
        v("timePenalty", timePenalty);
        v("lossScale", lossScale);
        v("starThreshold1", starThreshold1);
        v("starThreshold2", starThreshold2);
        v("starThreshold3", starThreshold3);
        v("starThreshold4", starThreshold4);
        v("starThreshold5", starThreshold5);
        v("isUserMission", isUserMission);
        v("userMission", userMission);
        v("campaignObject", campaignObject);
        v("campaignIntA", campaignIntA);
        v("campaignIntB", campaignIntB);
        v("campaignFloat", campaignFloat);
    }
};

// A mission handed over together with its saved result (the game flow builds it for the menus).
struct MissionStatsAndStatus {
    std::shared_ptr<MissionStats> missionStats;
    // The mission's saved progress entry, or none.
    std::shared_ptr<MissionSaveRecord> status;
};

}  // namespace game
