// QX_SoldierSO: one named soldier of a campaign unit, a data asset under data/assets/campaign/
// (template soldiers) or made at run time (recruits, loaded records). Everything that happens to
// a soldier is a trait he holds; the queries ask whether any held trait has a flag, and each rule
// below is one operation the campaign manager runs after a mission, at the next day, on a battle
// event or from the screens. Statuses, tuning values and random draws come from the manager
// (CampaignManager::GetWoundStatus ... ::RollChance); without a manager each is none or its
// neutral value, so a rule then changes nothing it has no status for.
//
// A live campaign holds clones (Clone); scene scripts name a library soldier and the campaign
// finds the live one by id. The save record (ToSave / ApplySave) stores every reference by id
// and the names by their positions in the manager's name pools.
//
//     if (soldier->IsAvailable()) soldier->Wound();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_save_file.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_rank_so.h"
#include "campaign/qx_soldier_portrait_so.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

class QX_GlosarySO;

class QX_SoldierSO : public engine::Asset {
public:
    // Unique soldier id; a recruit takes the state's next soldier id.
    int id = 0;
    std::shared_ptr<TextObject> firstName;
    std::shared_ptr<TextObject> lastName;
    std::string nickname;
    int age = 19;
    std::shared_ptr<QX_RankSO> rank;
    // Traits held; AddTrait puts new ones first.
    std::vector<std::shared_ptr<QX_PerkSO>> traits;
    // 0 to 1.
    float condition = 1.0f;
    std::shared_ptr<QX_SoldierPortraitSO> portrait;
    // A personal portrait that UseOwnPortrait puts in place.
    std::shared_ptr<QX_SoldierPortraitSO> ownPortrait;
    bool isAlive = true;
    std::vector<CampaignSchedule> schedules;
    // The glossary's person entry about him: the library asset, shared by clones.
    std::shared_ptr<QX_GlosarySO> glossaryEntry;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("firstName", firstName);
        v("lastName", lastName);
        v("nickname", nickname);
        v("age", age);
        v("rank", rank);
        v("traits", traits);
        v("condition", condition);
        v("portrait", portrait);
        v("ownPortrait", ownPortrait);
        v("isAlive", isAlive);
        v("schedules", schedules);
        v("glossaryEntry", glossaryEntry);
    }

    // --- Queries (no side effects) ---
    bool HoldsTrait(const QX_PerkSO& trait) const;
    // isAlive and no trait makesUnavailable.
    bool IsAvailable() const;
    // A trait isDeath.
    bool IsDead() const;
    // False when a schedule with blocksMission lists the current mission.
    bool IsFreeForMission() const;
    // A blocksMission schedule lists the current mission, or a blocksNextMission one the next.
    bool IsScheduled() const;
    // The highest level among the traits; 0 when none is above 0.
    int GetLevel() const;
    bool HasBattleStatusBlock() const;
    bool HasGroupFactor() const;
    bool ScalesConditionLoss() const;
    bool CanTakeSevereWound() const;
    bool IsLowCondition() const;
    bool HasSicknessStage1() const;
    bool HasSicknessStage2() const;
    bool HasOrder() const;
    bool HasCourse() const;
    bool HasDischarge() const;
    // Not available but alive, holding a surplus trait.
    bool IsUnavailableSurplus() const;
    int CountVisibleTraits() const;
    // Visible traits that count as perks.
    int CountPerks() const;
    std::vector<std::shared_ptr<QX_PerkSO>> GetVisibleTraits() const;
    // Not the manager's default portrait, or at least one visible trait.
    bool HasPortraitOrTraits() const;
    bool CanStartOrder() const;
    bool CanStartCourse() const;
    bool CanStartDischarge() const;
    bool IsActionable() const;

    // --- Changes ---
    // Refuses a held trait (a log line, false). Otherwise: with log the manager is told (its
    // notification and report record); the trait goes first; its unit points go to the soldier's
    // unit (an error when he is in none); the death status sets condition 0. True.
    bool AddTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log);
    // The same, appended at the end, condition untouched.
    bool AppendTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log);
    // Removes the first occurrence (with log, only when held, the manager records it); whether
    // one was removed. None removes nothing.
    bool RemoveTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log);
    // Removes the visible trait at that index; a warning and nothing for an index outside them.
    void RemoveVisibleTrait(int index);
    // condition + delta clamped to 0..1.
    void ChangeCondition(float delta);
    void ClearCondition() { condition = 0.0f; }
    // ownPortrait in place when there is one (true).
    bool UseOwnPortrait();
    // A new soldier with every field copied: a new trait list of the same traits; schedules and
    // glossary entry shared.
    std::shared_ptr<QX_SoldierSO> Clone() const;

    // --- Rules ---
    void SevereWound();
    void Wound();
    // Clears the wound, care and sickness statuses, then adds the death status; condition 0.
    void Kill(bool log);
    void ApplyEventStatus();
    void Promote();
    void PromoteToNextLevel();
    void ApplyBattleStatus();
    void LoseCondition(float amount);
    void CheckLowCondition();
    bool ApplyCareStart();
    void ApplyCareDay();
    bool EndOrder();
    bool EndOrderAftermath();
    bool ApplyOrderDay();
    bool ApplyCourseDay();
    bool ApplyDischarge();
    bool ApplyDeath();
    bool CheckJoinsRecruitPool() const;
    bool ApplySickness();
    bool ApplyDrain();
    bool ClearRecruitRank();
    bool ClearSurplus();
    // Orders of the soldier screen.
    void StartOrder();
    void CancelOrder();
    void StartCourse();
    void CancelCourse();
    void StartDischarge();
    void CancelDischarge();

    // --- Save record ---
    SoldierSave ToSave() const;
    // Every field from the record; ids resolved through the manager's libraries (an id that finds
    // nothing gives none, a trait that finds nothing is left out).
    void ApplySave(const SoldierSave& save);

private:
    template <class Pred>
    bool AnyTrait(Pred pred) const {
        for (const auto& t : traits)
            if (t && pred(*t)) return true;
        return false;
    }
    bool InsertTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log, bool atFront);
    void RemoveLevelTraits();
};

}  // namespace game
