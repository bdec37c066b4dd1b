// QX_UnitSO: one campaign unit, the persistent counterpart of a battle unit (same id as the
// battle unit's stats view), a data asset under data/assets/campaign/units/. It holds the roster
// of soldiers, unit traits, points and level, the deployed and lost flags, a target size,
// schedules and the campaign stats the battle code reads. The campaign state holds clones
// (Clone); every rule works on a clone, never on the library asset. Random picks draw from the
// campaign manager's generator over candidate lists in roster order.
//
//     unit->AddPoints(10);             // scaled by stat 26, then one level-up check
//     unit->WoundRandomSoldier();      // a duty candidate, then the stats recalculated
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/campaign_save_file.h"
#include "campaign/campaign_stat_set.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_rank_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_stats_template_so.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"
#include "platform/io/sprite.h"
#include "units/qx_universal_stats_so.h"

namespace game {

class QX_GlosarySO;

// A class of campaign units ("Infantry"); the unit header joins the titles.
class QX_UnitClassSO : public engine::Asset {
public:
    int id = 0;
    int number = 0;
    std::shared_ptr<TextObject> title;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("number", number);
        v("title", title);
    }
};

// Points per level: being at level L needs the sum of entries 0..L.
class QX_LvlTresholdsSO : public engine::Asset {
public:
    std::vector<int> thresholds;

    template <class V>
    void Fields(V& v) {
        v("thresholds", thresholds);
    }
};

class QX_UnitSO : public engine::Asset {
public:
    // Id shared with the battle unit; 13 means no unit.
    int id = 0;
    std::shared_ptr<TextObject> title;
    std::vector<std::shared_ptr<QX_UnitClassSO>> unitClasses;
    std::shared_ptr<TextObject> description;
    std::shared_ptr<TextObject> firstName;
    std::shared_ptr<TextObject> lastName;
    // Given by the player; shown inside the display name.
    std::string customName;
    std::shared_ptr<QX_RankSO> rank;
    std::shared_ptr<engine::Sprite> emblem;
    std::shared_ptr<QX_GlosarySO> glossaryEntry;
    std::vector<std::shared_ptr<QX_PerkSO>> traits;
    int level = 0;
    int points = 0;
    bool isDeployed = false;
    bool isLost = false;
    // Available soldiers the unit should have.
    int targetSize = 0;
    std::vector<std::shared_ptr<QX_SoldierSO>> soldiers;
    std::vector<int> relevantStatIds;
    std::vector<int> perkTags;
    CampaignStatSet stats;
    std::shared_ptr<QX_UniversalStatsSO> battleStats;
    std::vector<CampaignSchedule> schedules;
    std::vector<std::shared_ptr<QX_RankSO>> recruitRanks;
    std::shared_ptr<QX_LvlTresholdsSO> levelThresholds;
    std::shared_ptr<QX_StatsTemplateSO> statsTemplate;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("unitClasses", unitClasses);
        v("description", description);
        v("firstName", firstName);
        v("lastName", lastName);
        v("customName", customName);
        v("rank", rank);
        v("emblem", emblem);
        v("glossaryEntry", glossaryEntry);
        v("traits", traits);
        v("level", level);
        v("points", points);
        v("isDeployed", isDeployed);
        v("isLost", isLost);
        v("targetSize", targetSize);
        v("soldiers", soldiers);
        v("relevantStatIds", relevantStatIds);
        v("perkTags", perkTags);
        v("battleStats", battleStats);
        v("schedules", schedules);
        v("recruitRanks", recruitRanks);
        v("levelThresholds", levelThresholds);
        v("statsTemplate", statsTemplate);
    }

    // The stat set from the template, once the fields are read.
    void OnLoaded(engine::AssetDatabase& db) override;

    // --- Roster and traits ---
    void AddSoldier(std::shared_ptr<QX_SoldierSO> soldier);
    bool RemoveSoldier(const QX_SoldierSO& soldier);
    // Appended without a duplicate test; with log the manager is told; its unit points added.
    void AddTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log);
    CampaignStatSet& GetStats() { return stats; }

    // --- Stats ---
    // A new stat set from statsTemplate (empty without one).
    void BuildStats();
    // Relevance, base values, bonuses from scratch, values.
    void RecalculateStats();
    // The 29 base values from the battle stats view (1.0 for what the view lacks).
    void SetBaseValues();
    // Unit traits, then every trait of every available soldier, each with its source's name.
    void ApplyTraitModifiers();

    // --- Points and levels ---
    // Recalculates, adds n scaled by stat 26 (rounded halves to even), then one level-up check.
    void AddPoints(int n);
    void CheckLevelUp();
    void LevelUp();
    int GetPointsIntoLevel() const;
    int GetNextLevelSpan() const;

    // --- Strength and counts ---
    // 1 unless lost, plus the available soldiers.
    int GetStrength() const;
    bool IsUnderStrength() const { return GetStrength() < targetSize; }
    int GetUnavailableCount() const;
    int GetDeadCount() const;
    std::string GetStrengthText() const;
    std::string GetUnavailableText() const;
    // Mean condition of the available soldiers; none when there are none, so that no 0/0 reaches
    // a comparison.
    std::optional<float> GetAverageCondition() const;
    bool HasGroupFactorSoldier() const;
    bool HasBattleStatusBlock() const;
    // No soldier is free for the current mission.
    bool IsWithoutFreeSoldier() const;
    std::vector<std::shared_ptr<QX_SoldierSO>> GetAvailableSoldiers() const;
    // Available and free for the current mission, in roster order.
    std::vector<std::shared_ptr<QX_SoldierSO>> GetDutyCandidates() const;
    bool IsScheduledA() const;
    bool IsScheduledB() const;
    bool IsScheduledC() const;
    // A random entry of recruitRanks; none when the list is empty.
    std::shared_ptr<QX_RankSO> PickRecruitRank() const;

    // --- Events on one random soldier (nothing, and no recalculation, without candidates) ---
    void WoundRandomSoldier();
    void KillRandomSoldier();
    void ApplyEventToRandomSoldier();
    void PromoteRandomSoldier();
    // Nothing while a soldier blocks it; else a duty candidate gets the battle status and the
    // battle unit of the same id loses a member.
    void RollRandomStatus();

    // --- Loss and release ---
    void MarkLost(bool withCasualties);
    // Soldiers who join the recruit pool leave the roster for it (walked from the end).
    void ReleaseToRecruitPool();

    // --- Copies and records ---
    // A new unit: same fields, new lists of the same elements, clones of every soldier, a new
    // stat set from the template.
    std::shared_ptr<QX_UnitSO> Clone() const;
    UnitSave ToSave() const;
    // The record onto this unit: rank, level, points, flags, custom name, traits (when listed),
    // soldiers by id (a listed soldier the roster lacks is made and appended).
    void ApplySave(const UnitSave& save);

private:
    template <class Pick>
    void OnRandomSoldier(const std::vector<std::shared_ptr<QX_SoldierSO>>& candidates, Pick pick);
};

}  // namespace game
