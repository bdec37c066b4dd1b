/*
 * Keeps a soldier's state as a list of traits plus a condition number, and moves him between
 * statuses by adding and removing entries of that list. Queries scan the list for a flag, while
 * the rules fetch a concrete status from the manager and pass it to AddTrait or RemoveTrait, which
 * match by id. Additions all go through InsertTrait, which refuses duplicates, notifies the
 * manager and hands out unit points. Condition changes go through ChangeCondition, but only
 * LoseCondition follows up with CheckLowCondition, so after other changes the low condition trait
 * waits for the next check. ApplySave fills the list directly and so sets off none of these
 * effects.
 */
#include "campaign/qx_soldier_so.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_unit_so.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"

namespace game {
namespace {

using CM = CampaignManager;
using engine::Debug;

// Used for log lines only.
std::string NameOf(const QX_SoldierSO& s) { return CM::GetSoldierName(s, false); }
// Falls back to the id when the trait has no title, for example "trait 12", so a log line can
// still be traced to its asset.
std::string TitleOf(const QX_PerkSO& t) { return t.title ? t.title->GetText() : fmt::format("trait {}", t.id); }

}  // namespace

bool CampaignSchedule::Lists(int missionId) const {
    return std::find(missionIds.begin(), missionIds.end(), missionId) != missionIds.end();
}

// ---- Queries ---------------------------------------------------------------------------------

bool QX_SoldierSO::HoldsTrait(const QX_PerkSO& trait) const {
    // The id comparison matters as much as the pointer: another object with the same id counts as
    // the same trait, which is what makes InsertTrait refuse it.
    return AnyTrait([&](const QX_PerkSO& t) { return &t == &trait || t.id == trait.id; });
}

// Both tests are needed: a discharged soldier has isAlive false without any death trait, and a
// wounded one may be alive but flagged unavailable.
bool QX_SoldierSO::IsAvailable() const {
    return isAlive && !AnyTrait([](const QX_PerkSO& t) { return t.makesUnavailable; });
}
// Reads the trait, not isAlive. After Kill a soldier is dead here while isAlive stays true until
// ApplyDeath runs.
bool QX_SoldierSO::IsDead() const { return AnyTrait([](const QX_PerkSO& t) { return t.isDeath; }); }

bool QX_SoldierSO::IsFreeForMission() const {
    const int mission = CM::GetCurrentMissionId();
    for (const CampaignSchedule& s : schedules)
        if (s.blocksMission && s.Lists(mission)) return false;
    return true;
}

// Wider than the negation of IsFreeForMission: with current mission 4, a blocksMission schedule
// listing 4 counts, and so does a blocksNextMission schedule listing 5.
bool QX_SoldierSO::IsScheduled() const {
    const int mission = CM::GetCurrentMissionId();
    for (const CampaignSchedule& s : schedules) {
        if (s.blocksMission && s.Lists(mission)) return true;
        if (s.blocksNextMission && s.Lists(mission + 1)) return true;
    }
    return false;
}

// Takes the maximum, so list order and stray lower level traits do not matter. PromoteToNextLevel
// uses the result as an index into the ladder.
int QX_SoldierSO::GetLevel() const {
    int level = 0;
    for (const auto& t : traits)
        if (t) level = std::max(level, t->level);
    return level;
}

bool QX_SoldierSO::HasBattleStatusBlock() const { return AnyTrait([](const QX_PerkSO& t) { return t.blocksBattleStatus; }); }
bool QX_SoldierSO::HasGroupFactor() const { return AnyTrait([](const QX_PerkSO& t) { return t.groupFactor; }); }
bool QX_SoldierSO::ScalesConditionLoss() const { return AnyTrait([](const QX_PerkSO& t) { return t.scalesConditionLoss; }); }
bool QX_SoldierSO::CanTakeSevereWound() const { return !AnyTrait([](const QX_PerkSO& t) { return t.preventsSevereWound; }); }
// Tells whether the trait is held, not whether the number is low; CheckLowCondition brings the two
// into line.
bool QX_SoldierSO::IsLowCondition() const { return AnyTrait([](const QX_PerkSO& t) { return t.isLowCondition; }); }
bool QX_SoldierSO::HasSicknessStage1() const { return AnyTrait([](const QX_PerkSO& t) { return t.sicknessStage1; }); }
bool QX_SoldierSO::HasSicknessStage2() const { return AnyTrait([](const QX_PerkSO& t) { return t.sicknessStage2; }); }
bool QX_SoldierSO::HasOrder() const { return AnyTrait([](const QX_PerkSO& t) { return t.isOrder; }); }
bool QX_SoldierSO::HasCourse() const { return AnyTrait([](const QX_PerkSO& t) { return t.isCourse; }); }
bool QX_SoldierSO::HasDischarge() const { return AnyTrait([](const QX_PerkSO& t) { return t.leavesService; }); }

bool QX_SoldierSO::IsUnavailableSurplus() const {
    // IsAvailable is already false for a soldier who is not alive, so isAlive is tested separately
    // to leave him out.
    if (IsAvailable() || !isAlive) return false;
    return AnyTrait([](const QX_PerkSO& t) { return t.isSurplus; });
}

int QX_SoldierSO::CountVisibleTraits() const {
    return static_cast<int>(std::count_if(traits.begin(), traits.end(), [](const auto& t) { return t && !t->isHidden; }));
}

int QX_SoldierSO::CountPerks() const {
    return static_cast<int>(std::count_if(traits.begin(), traits.end(),
                                          [](const auto& t) { return t && !t->isHidden && t->countsAsPerk; }));
}

// The order of the trait list is kept, and positions in this result are the indexes
// RemoveVisibleTrait expects.
std::vector<std::shared_ptr<QX_PerkSO>> QX_SoldierSO::GetVisibleTraits() const {
    std::vector<std::shared_ptr<QX_PerkSO>> visible;
    for (const auto& t : traits)
        if (t && !t->isHidden) visible.push_back(t);
    return visible;
}

bool QX_SoldierSO::HasPortraitOrTraits() const {
    return !CM::IsDefaultPortrait(portrait) || CountVisibleTraits() > 0;
}

bool QX_SoldierSO::CanStartOrder() const {
    if (IsDead()) return false;
    // A soldier still in the aftermath of an order cannot start another; EndOrderAftermath clears
    // that status.
    if (AnyTrait([](const QX_PerkSO& t) { return t.endsOrder || t.leavesService || t.requestsCare || t.sicknessStage2; }))
        return false;
    const int mission = CM::GetCurrentMissionId();
    for (const CampaignSchedule& s : schedules)
        if (s.blocksNextMission && s.Lists(mission)) return false;
    return true;
}

// A course needs a rank to move up to, a perk point to spend and room for another perk, because
// ApplyCourseDay may award one. At the top rank nextRank is empty and the course is refused.
bool QX_SoldierSO::CanStartCourse() const {
    return !IsDead() && rank && rank->nextRank && CM::GetPerkPoints() >= 1 && CountPerks() < CM::GetMaxPerks() &&
           !AnyTrait([](const QX_PerkSO& t) { return t.blocksCourse; });
}

// The cost is checked here and not in StartDischarge, so callers must ask this first.
bool QX_SoldierSO::CanStartDischarge() const {
    return !IsDead() && !IsScheduled() && !HasOrder() && CM::CanPayStatusCost();
}

bool QX_SoldierSO::IsActionable() const { return !IsDead() && !HasDischarge() && !IsScheduled(); }

// ---- Changes ---------------------------------------------------------------------------------

bool QX_SoldierSO::InsertTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log, bool atFront) {
    // A status the manager does not have arrives as null and is ignored, which lets the rules pass
    // its getters straight in.
    if (!trait) return false;
    if (HoldsTrait(*trait)) {
        Debug::Log(fmt::format("Soldier {} already holds {}", NameOf(*this), TitleOf(*trait)));
        return false;
    }
    // The manager is notified before the insertion, so during that call the soldier's list does
    // not yet contain the trait.
    if (log) CM::NotifySoldierTraitAdded(*this, *trait);
    if (atFront)
        traits.insert(traits.begin(), trait);
    else
        traits.push_back(trait);
    // Points are given only after the duplicate test, so adding a held trait again earns nothing.
    // Without a unit the error is logged but the trait stays and the result is still true.
    if (trait->unitPoints > 0) {
        if (const std::shared_ptr<QX_UnitSO> unit = CM::FindUnitOfSoldier(*this))
            unit->AddPoints(trait->unitPoints);
        else
            Debug::LogError(fmt::format("Soldier {}: no unit to give the points of {} to", NameOf(*this), TitleOf(*trait)));
    }
    // Only front insertion, used by AddTrait, empties the condition on death; AppendTrait leaves
    // it as it was.
    if (atFront) {
        const std::shared_ptr<QX_PerkSO> death = CM::GetDeathStatus();
        if (death && death->id == trait->id) condition = 0.0f;
    }
    return true;
}

bool QX_SoldierSO::AddTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log) { return InsertTrait(trait, log, true); }
bool QX_SoldierSO::AppendTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log) {
    return InsertTrait(trait, log, false);
}

// Matches by id, so the object passed in need not be the one in the list.
bool QX_SoldierSO::RemoveTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log) {
    if (!trait) return false;
    const auto it = std::find_if(traits.begin(), traits.end(), [&](const auto& t) { return t && t->id == trait->id; });
    if (it == traits.end()) return false;
    // Recorded before the erase, while the soldier still holds the trait.
    if (log) CM::RecordSoldierTraitRemoved(*this, *trait);
    traits.erase(it);
    return true;
}

void QX_SoldierSO::RemoveVisibleTrait(int index) {
    // The index counts visible traits only, so it must be mapped back to a list position. With a
    // hidden trait first and two visible ones after it, index 1 means list position 2.
    const auto visible = GetVisibleTraits();
    if (index < 0 || index >= static_cast<int>(visible.size())) {
        Debug::LogWarning(fmt::format("Soldier {}: no visible trait at {}", NameOf(*this), index));
        return;
    }
    const QX_PerkSO* target = visible[static_cast<std::size_t>(index)].get();
    // The search cannot fail, since the target was just taken from this same list.
    traits.erase(std::find_if(traits.begin(), traits.end(), [&](const auto& t) { return t.get() == target; }));
}

// Does not touch the low condition trait; callers that want it updated run CheckLowCondition
// afterwards.
void QX_SoldierSO::ChangeCondition(float delta) { condition = engine::Mathf::Clamp(condition + delta, 0.0f, 1.0f); }

bool QX_SoldierSO::UseOwnPortrait() {
    Debug::Log(fmt::format("Soldier {} takes his own portrait", NameOf(*this)));
    if (!ownPortrait) return false;
    portrait = ownPortrait;
    return true;
}

std::shared_ptr<QX_SoldierSO> QX_SoldierSO::Clone() const { return engine::CloneAsset(*this); }

// ---- Rules -----------------------------------------------------------------------------------

void QX_SoldierSO::SevereWound() {
    if (!CanTakeSevereWound()) {
        Debug::Log(fmt::format("Soldier {}: the severe wound is an ordinary one", NameOf(*this)));
        Wound();
        return;
    }
    AddTrait(CM::GetSevereWoundStatus(), true);
    // Applied even when AddTrait refused a status already held, so a second severe wound still
    // changes the condition.
    ChangeCondition(CM::GetSevereWoundChange());
    RemoveTrait(CM::GetOrderEndStatus(), false);
}

void QX_SoldierSO::Wound() {
    AddTrait(CM::GetWoundStatus(), true);
    ChangeCondition(CM::GetWoundChange());
    // A fresh wound also ends the aftermath of an order, without a record.
    RemoveTrait(CM::GetOrderEndStatus(), false);
}

void QX_SoldierSO::Kill(bool log) {
    // The death status is removed first too, so that a repeated Kill is not refused as a duplicate
    // and puts it back at the front.
    for (const auto& status : {CM::GetDeathStatus(), CM::GetSevereWoundStatus(), CM::GetWoundStatus(), CM::GetCareStatus(),
                               CM::GetCareRequestStatus(), CM::GetSicknessStatus(), CM::GetSevereSicknessStatus(),
                               CM::GetSicknessCareStatus()})
        RemoveTrait(status, false);
    // An order or a course does not outlive the soldier.
    for (const auto& status : {CM::GetOrderStatus(), CM::GetOrderEndStatus(), CM::GetCourseStatus()})
        RemoveTrait(status, false);
    AddTrait(CM::GetDeathStatus(), log);
    // AddTrait empties the condition only when the manager has a death status; this line makes it
    // hold without one.
    condition = 0.0f;
}

void QX_SoldierSO::ApplyEventStatus() {
    AddTrait(CM::GetEventStatus(), true);
    ChangeCondition(CM::GetEventChange());
}

// Goes through the whole ladder, so several level traits held at once are all cleared; those not
// held are skipped.
void QX_SoldierSO::RemoveLevelTraits() {
    for (const auto& t : CM::GetLevelTraits()) RemoveTrait(t, true);
}

// Level 0 takes the first step of the ladder, higher levels go through PromoteToNextLevel. The
// condition change follows in each case, even when the soldier is already at the top.
void QX_SoldierSO::Promote() {
    if (GetLevel() < 1) {
        const auto ladder = CM::GetLevelTraits();
        if (!ladder.empty()) AddTrait(ladder.front(), true);
        Debug::Log(fmt::format("Soldier {} gets his first level", NameOf(*this)));
    } else {
        PromoteToNextLevel();
    }
    ChangeCondition(CM::GetPromotionChange());
}

void QX_SoldierSO::PromoteToNextLevel() {
    // Read before RemoveLevelTraits, after which it would no longer give the old level.
    const int level = GetLevel();
    const auto ladder = CM::GetLevelTraits();
    if (level >= static_cast<int>(ladder.size())) {
        Debug::Log(fmt::format("Soldier {} is at the top level {}", NameOf(*this), level));
        return;
    }
    RemoveLevelTraits();
    // The current level is the index of the next step, because the ladder counts from 0 while
    // levels count from 1. At level 2 of a five-step ladder, 2 is below 5 and ladder[2] is the
    // third step.
    const auto& next = ladder[static_cast<std::size_t>(level)];
    AddTrait(next, true);
    Debug::Log(fmt::format("Soldier {} promoted to level {}", NameOf(*this), next ? next->level : 0));
}

// HasBattleStatusBlock is not consulted here; that choice is left to the caller.
void QX_SoldierSO::ApplyBattleStatus() {
    AddTrait(CM::GetBattleStatus(), true);
    ChangeCondition(CM::GetBattleStatusChange());
}

void QX_SoldierSO::LoseCondition(float amount) {
    // The loss is scaled by level first, then by the trait factor. With factors 0.5 and 2, an
    // amount of 0.2 becomes 0.1 and then 0.2 again.
    float loss = amount * CM::GetLevelLossFactor(GetLevel());
    if (ScalesConditionLoss()) loss *= CM::GetConditionLossFactor();
    ChangeCondition(-loss);
    CheckLowCondition();
}

void QX_SoldierSO::CheckLowCondition() {
    if (IsDead()) return;
    const float threshold = CM::GetLowConditionThreshold();
    // Both comparisons are strict, so a condition exactly at the threshold keeps whichever state
    // the soldier is in.
    if (IsLowCondition() && condition > threshold) {
        RemoveTrait(CM::GetLowConditionStatus(), true);
        Debug::Log(fmt::format("Soldier {} is in good condition again", NameOf(*this)));
    } else if (!IsLowCondition() && condition < threshold) {
        AddTrait(CM::GetLowConditionStatus(), true);
        Debug::Log(fmt::format("Soldier {} is in low condition", NameOf(*this)));
    }
}

bool QX_SoldierSO::ApplyCareStart() {
    if (IsDead()) return false;
    // The request is tested first and wins: a soldier with both flags only gets the care request
    // now, and his wound statuses stay.
    if (AnyTrait([](const QX_PerkSO& t) { return t.requestsCare; })) {
        AddTrait(CM::GetCareRequestStatus(), true);
        return true;
    }
    if (AnyTrait([](const QX_PerkSO& t) { return t.startsCare; })) {
        AddTrait(CM::GetCareStatus(), true);
        // Care replaces the statuses that led to it, so they are removed once it is added.
        RemoveTrait(CM::GetWoundStatus(), true);
        RemoveTrait(CM::GetBattleCareStatus(), true);
        RemoveTrait(CM::GetSicknessCareStatus(), true);
        return true;
    }
    return false;
}

void QX_SoldierSO::ApplyCareDay() {
    if (IsDead()) return;
    int sum = 0;
    for (const auto& t : traits) {
        if (!t) continue;
        // The weights let a sum name its combination: needsCare with battleCareMark gives 110,
        // with sicknessStage2 130. Each trait adds its own part, so two traits with needsCare give
        // 200, which matches no case.
        sum += (t->inCare ? 1 : 0) + (t->needsCare ? 100 : 0) + (t->battleCareMark ? 10 : 0) + (t->sicknessStage2 ? 30 : 0);
    }
    // Turns the care request into care. The sum is already taken, so care added here is not
    // counted until the next call.
    const auto careTail = [this] {
        RemoveTrait(CM::GetCareRequestStatus(), false);
        AddTrait(CM::GetCareStatus(), false);
    };
    switch (sum) {
        // Care with no other mark ends. A mixture such as 101 falls to the default and changes
        // nothing.
        case 1: RemoveTrait(CM::GetCareStatus(), true); break;
        case 100:
            // Severe wound steps down to an ordinary wound, and the soldier then goes into care.
            RemoveTrait(CM::GetSevereWoundStatus(), true);
            AddTrait(CM::GetWoundStatus(), true);
            careTail();
            break;
        case 110:
            RemoveTrait(CM::GetBattleStatus(), false);
            AddTrait(CM::GetBattleCareStatus(), false);
            careTail();
            break;
        case 130:
            RemoveTrait(CM::GetSevereSicknessStatus(), false);
            AddTrait(CM::GetSicknessCareStatus(), false);
            careTail();
            break;
        default: break;
    }
}

bool QX_SoldierSO::EndOrder() {
    if (!HasOrder()) return false;
    RemoveTrait(CM::GetOrderStatus(), true);
    // A dead soldier's order just ends; a living one enters the aftermath, which EndOrderAftermath
    // later clears.
    if (!IsDead()) AddTrait(CM::GetOrderEndStatus(), true);
    return true;
}

bool QX_SoldierSO::EndOrderAftermath() {
    if (!AnyTrait([](const QX_PerkSO& t) { return t.endsOrder; })) return false;
    RemoveTrait(CM::GetOrderEndStatus(), true);
    return true;
}

// The order status stays in place, so this can run on several days until EndOrder or CancelOrder
// removes it.
bool QX_SoldierSO::ApplyOrderDay() {
    if (IsDead() || !HasOrder()) return false;
    ChangeCondition(CM::GetOrderDayChange());
    RemoveTrait(CM::GetEventStatus(), true);
    if (CM::RollChance(0.0f)) RemoveLevelTraits();
    return true;
}

bool QX_SoldierSO::ApplyCourseDay() {
    if (IsDead() || !HasCourse()) return false;
    ChangeCondition(CM::GetCourseDayChange());
    const std::shared_ptr<QX_RankSO> oldRank = rank;
    const std::shared_ptr<QX_RankSO> newRank = rank ? rank->nextRank : nullptr;
    // Written before the rank changes, with both ranks passed along; at the top of the chain the
    // new rank is null and the soldier keeps his old one.
    CM::AddJournalEntry(5, CM::FindUnitOfSoldier(*this), nullptr, nullptr, CM::FindSoldier(id), nullptr, oldRank, newRank);
    if (newRank) rank = newRank;
    // The perk count is read after the roll, so a soldier at the maximum gets nothing even when
    // the roll succeeds.
    if (CM::RollChance(0.25f) && CountPerks() < CM::GetMaxPerks()) CM::AwardSoldierPerk(*this);
    // Removed last, so one course gives one step in rank and at most one perk roll.
    RemoveTrait(CM::GetCourseStatus(), true);
    return true;
}

bool QX_SoldierSO::ApplyDischarge() {
    if (!HasDischarge()) return false;
    // Discharge clears the same flag as death; only IsDead tells the two apart.
    isAlive = false;
    return true;
}

// Second half of a death: Kill sets the trait, and this call turns it into isAlive false.
bool QX_SoldierSO::ApplyDeath() {
    if (!IsDead()) return false;
    isAlive = false;
    return true;
}

bool QX_SoldierSO::CheckJoinsRecruitPool() const {
    if (!AnyTrait([](const QX_PerkSO& t) { return t.joinsRecruitPool; })) return false;
    Debug::Log(fmt::format("Soldier {} joins the recruit pool", NameOf(*this)));
    return true;
}

bool QX_SoldierSO::ApplySickness() {
    if (IsDead()) return false;
    if (!HasSicknessStage1() && !HasSicknessStage2()) {
        // The comparison includes the limit: with a chance of 0.1, a draw of 0.1 falls sick. The
        // early return keeps a new sickness from worsening in the same call.
        if (CM::RandomValue() <= CM::GetSicknessChance()) {
            AddTrait(CM::GetSicknessStatus(), true);
            ChangeCondition(CM::GetSicknessChange());
            Debug::Log(fmt::format("Soldier {} fell sick", NameOf(*this)));
            return true;
        }
    }
    // Soldiers who stayed healthy and those with only stage 2 leave here unchanged.
    if (!HasSicknessStage1()) return false;
    const float r2 = CM::RandomValue();
    // Stage 1 ends whichever way the draw goes. With a worsening chance of 0.3, a draw of 0.5
    // means recovery and 0.3 means severe sickness.
    RemoveTrait(CM::GetSicknessStatus(), true);
    if (r2 > CM::GetSicknessWorsenChance()) {
        Debug::Log(fmt::format("Soldier {} recovered from his sickness", NameOf(*this)));
        return false;
    }
    AddTrait(CM::GetSevereSicknessStatus(), true);
    ChangeCondition(CM::GetSicknessChange());
    Debug::Log(fmt::format("Soldier {} is severely sick", NameOf(*this)));
    return true;
}

bool QX_SoldierSO::ApplyDrain() {
    if (IsDead()) return false;
    if (!AnyTrait([](const QX_PerkSO& t) { return t.drainsCondition; })) return false;
    ChangeCondition(CM::GetDrainChange());
    return true;
}

bool QX_SoldierSO::ClearRecruitRank() {
    if (!AnyTrait([](const QX_PerkSO& t) { return t.joinsRecruitPool; })) return false;
    RemoveTrait(CM::GetRecruitRank(), true);
    return true;
}

bool QX_SoldierSO::ClearSurplus() {
    if (!AnyTrait([](const QX_PerkSO& t) { return t.isSurplus; })) return false;
    RemoveTrait(CM::GetSurplusStatus(), false);
    return true;
}

void QX_SoldierSO::StartOrder() { AddTrait(CM::GetOrderStatus(), true); }
void QX_SoldierSO::CancelOrder() { RemoveTrait(CM::GetOrderStatus(), true); }
void QX_SoldierSO::StartCourse() { AddTrait(CM::GetCourseStatus(), true); }
void QX_SoldierSO::CancelCourse() { RemoveTrait(CM::GetCourseStatus(), true); }
// Calls PayStatusCost with false, CancelDischarge with true, so the two must stay paired.
void QX_SoldierSO::StartDischarge() {
    AddTrait(CM::GetDischargeStatus(), true);
    CM::PayStatusCost(false);
}
void QX_SoldierSO::CancelDischarge() {
    RemoveTrait(CM::GetDischargeStatus(), true);
    CM::PayStatusCost(true);
}

// ---- Save record -----------------------------------------------------------------------------

SoldierSave QX_SoldierSO::ToSave() const {
    SoldierSave s;
    s.id = id;
    s.firstNameIndex = CM::GetFirstNameIndex(firstName);
    s.lastNameIndex = CM::GetLastNameIndex(lastName);
    s.nickname = nickname;
    // In this record 0 stands for no reference, here and for the rank and portrait ids.
    s.glossaryId = glossaryEntry ? glossaryEntry->id : 0;
    s.age = age;
    s.rankId = rank ? rank->id : 0;
    for (const auto& t : traits)
        if (t) s.traitIds.push_back(t->id);
    s.condition = condition;
    s.portraitId = portrait ? portrait->id : 0;
    s.ownPortraitId = ownPortrait ? ownPortrait->id : 0;
    s.isAlive = isAlive;
    s.schedules = schedules;
    return s;
}

void QX_SoldierSO::ApplySave(const SoldierSave& s) {
    id = s.id;
    firstName = CM::GetFirstName(s.firstNameIndex);
    lastName = CM::GetLastName(s.lastNameIndex);
    nickname = s.nickname;
    // Unlike the other references, an id of 0 leaves the present entry in place instead of
    // clearing it.
    if (s.glossaryId != 0) glossaryEntry = CM::FindGlossaryAsset(s.glossaryId);
    age = s.age;
    // A damaged record's NaN reads as no condition, never as a value no comparison orders.
    condition = std::isnan(s.condition) ? 0.0f : engine::Mathf::Clamp(s.condition, 0.0f, 1.0f);
    rank = CM::FindRank(s.rankId);
    traits.clear();
    for (const int traitId : s.traitIds)
        if (auto t = CM::FindTraitAsset(traitId)) traits.push_back(std::move(t));
    portrait = CM::FindPortrait(s.portraitId);
    ownPortrait = CM::FindPortrait(s.ownPortraitId);
    isAlive = s.isAlive;
    schedules = s.schedules;
}

}  // namespace game
