/*
 * Changes a campaign unit's roster, traits and points and derives its stats from them.
 * RecalculateStats is the centre: it rebuilds the numbers from the battle view, the unit's traits
 * and its available soldiers. AddPoints, LevelUp, MarkLost and a random event that finds a
 * candidate run it themselves. Adding or removing a soldier, adding a trait without points,
 * releasing to the pool, Clone and ApplySave do not, so after those the values wait for the next
 * call.
 */
#include "campaign/qx_unit_so.h"

#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/qx_glosary_so.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using CM = CampaignManager;
using engine::Debug;

}  // namespace

// Fields does not list stats, so loading leaves the set empty and it has to be built here.
void QX_UnitSO::OnLoaded(engine::AssetDatabase&) { BuildStats(); }

// ---- Roster and traits -----------------------------------------------------------------------

void QX_UnitSO::AddSoldier(std::shared_ptr<QX_SoldierSO> soldier) { soldiers.push_back(std::move(soldier)); }

// Matches by address, not by id, so a clone of a roster soldier is not found and the result is
// false.
bool QX_UnitSO::RemoveSoldier(const QX_SoldierSO& soldier) {
    const auto it = std::find_if(soldiers.begin(), soldiers.end(), [&](const auto& s) { return s.get() == &soldier; });
    if (it == soldiers.end()) return false;
    soldiers.erase(it);
    return true;
}

// The trait joins the list before its points are added: AddPoints recalculates first, so a trait
// that changes stat 26 already scales its own points. The manager is notified earlier, while the
// list still lacks the trait.
void QX_UnitSO::AddTrait(const std::shared_ptr<QX_PerkSO>& trait, bool log) {
    if (!trait) return;
    Debug::Log(fmt::format("Campaign unit {} ({}) gets trait {}", id, name, trait->id));
    if (log) CM::NotifyUnitTraitAdded(*this, *trait);
    traits.push_back(trait);
    if (trait->unitPoints > 0) AddPoints(trait->unitPoints);
}

// ---- Stats -----------------------------------------------------------------------------------

void QX_UnitSO::BuildStats() { stats = statsTemplate ? CampaignStatSet(*statsTemplate) : CampaignStatSet(); }

// The order matters: the values come last because they build on the base values and bonuses set
// just before. Bonuses are reset on the way, so repeated calls do not stack them.
void QX_UnitSO::RecalculateStats() {
    stats.MarkRelevant(*this);
    SetBaseValues();
    ApplyTraitModifiers();
    stats.RecalculateAll();
}

// Where a stat is set twice the later call wins. With firepower 1.2 and airborneFirepower 1.5,
// stat 1 ends at 1.5.
void QX_UnitSO::SetBaseValues() {
    // These raw pointers borrow from battleStats, which this unit keeps alive; each may be null
    // when the view lacks that part.
    const QX_UniversalStatsSO* view = battleStats.get();
    const UnitStats* u = view ? view->unitStats.get() : nullptr;
    const HeliUnitStats* heli = view ? view->heliStats.get() : nullptr;
    const ArtyUnitStats* arty = view ? view->artyStats.get() : nullptr;
    const AirStrikeUnitStats* air = view ? view->airStrikeStats.get() : nullptr;
    const MedicUnitStats* medic = view ? view->medicStats.get() : nullptr;
    // The recon asset overrides the sight and weapon ranges, and its cooldown stands for the
    // reload time, as it does in the battle.
    const ReconUnitStats* over = view ? view->reconStats.get() : nullptr;
    // A stat the template does not contain is skipped, so a unit may carry fewer than the 29
    // stats.
    const auto set = [this](int statId, float value) {
        if (CampaignStat* s = stats.GetStat(statId)) s->baseValue = value;
    };
    set(1, u ? u->firepower : 1.0f);
    if (heli) set(1, heli->airborneFirepower);
    set(4, u ? u->protection : 1.0f);
    if (heli) set(4, heli->airborneProtection);
    for (const int statId : {16, 15, 17, 21, 9, 8, 0}) set(statId, 1.0f);
    set(20, u ? u->sightRange : 1.0f);
    if (over) set(20, over->sightRange);
    set(11, u ? u->weaponRange : 1.0f);
    if (over) set(11, over->weaponRange);
    set(2, u ? u->fireRange : 1.0f);
    // Stats 13 and 14, set right after these, are the two whose fixed base is 0 instead of 1.
    for (const int statId : {23, 22, 7, 6, 10, 12}) set(statId, 1.0f);
    set(13, 0.0f);
    set(14, 0.0f);
    set(18, air ? air->radius : 1.0f);
    set(28, arty ? arty->blastRadius : 1.0f);
    set(5, air ? air->delay : 1.0f);
    set(3, arty ? arty->reloadTime : 1.0f);
    if (over) set(3, over->cooldown);
    set(19, arty ? arty->maxRange : 1.0f);
    set(24, medic ? static_cast<float>(medic->supplies) : 1.0f);
    set(25, 1.0f);
    set(26, 1.0f);
    set(27, arty ? arty->roundDamage : 1.0f);
}

// The source's name travels with each modifier. Unit traits go in first, then the soldiers in
// roster order.
void QX_UnitSO::ApplyTraitModifiers() {
    stats.ResetBonuses();
    const std::string unitName = CM::GetUnitDisplayName(*this, false);
    for (const auto& t : traits)
        if (t) stats.AddModifier(*t, unitName);
    for (const auto& s : soldiers) {
        // An unavailable soldier contributes nothing, so a change of availability shows in the
        // stats only after a recalculation.
        if (!s || !s->IsAvailable()) continue;
        const std::string soldierName = CM::GetSoldierName(*s, false);
        for (const auto& t : s->traits)
            if (t) stats.AddModifier(*t, soldierName);
    }
    stats.TrimModifierTexts();
}

// ---- Points and levels -----------------------------------------------------------------------

void QX_UnitSO::AddPoints(int n) {
    // Brings stat 26 up to date before it is read. With a value of 1.25, 10 points become 12.5 and
    // round to 12; with 1.5, 5 points become 7.5 and round to 8. Without that stat the factor is
    // 1.
    RecalculateStats();
    const CampaignStat* factor = stats.GetStat(26);
    points += engine::Mathf::RoundToInt((factor ? factor->value : 1.0f) * static_cast<float>(n));
    CheckLevelUp();
}

void QX_UnitSO::CheckLevelUp() {
    // One level at most per call: if a gain covers two levels, the second waits for the next
    // check.
    if (CM::IsNextLevelReached(points, level, *this)) LevelUp();
}

// The level rises before the manager is told, so the manager sees the new level, and a nested
// check through AddPoints does not grant the same level again. The recalculation comes last to
// take in what the manager changed.
void QX_UnitSO::LevelUp() {
    Debug::Log(fmt::format("Campaign unit {} reaches a new level ({})", name, id));
    ++level;
    CM::OnUnitLevelUp(*this);
    RecalculateStats();
}

// A level-up does not subtract from points, which is a running total; the manager works out the
// progress within the level.
int QX_UnitSO::GetPointsIntoLevel() const { return CM::GetPointsIntoLevel(points, level, *this); }
int QX_UnitSO::GetNextLevelSpan() const { return CM::GetNextLevelSpan(level, *this); }

// ---- Strength and counts ---------------------------------------------------------------------

int QX_UnitSO::GetStrength() const {
    // A unit that is not lost, with 8 soldiers of whom 6 are available, has strength 7; the same
    // roster in a lost unit gives 6.
    return (isLost ? 0 : 1) +
           static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(), [](const auto& s) { return s && s->IsAvailable(); }));
}

int QX_UnitSO::GetUnavailableCount() const {
    return static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(),
                                          [](const auto& s) { return s && s->isAlive && !s->IsAvailable(); }));
}

int QX_UnitSO::GetDeadCount() const {
    return static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(), [](const auto& s) { return s && s->IsDead(); }));
}

std::string QX_UnitSO::GetStrengthText() const { return fmt::format("Strength {} / {}", GetStrength(), targetSize); }
std::string QX_UnitSO::GetUnavailableText() const { return fmt::format("({} unavailable)", GetUnavailableCount()); }

// Divides by the soldiers counted, not by the roster size: conditions 0.5 and 1.0 beside an
// unavailable third soldier give 0.75.
std::optional<float> QX_UnitSO::GetAverageCondition() const {
    float sum = 0.0f;
    int n = 0;
    for (const auto& s : soldiers) {
        if (!s || !s->IsAvailable()) continue;
        sum += s->condition;
        ++n;
    }
    if (n == 0) return std::nullopt;
    return sum / static_cast<float>(n);
}

bool QX_UnitSO::HasGroupFactorSoldier() const {
    return std::any_of(soldiers.begin(), soldiers.end(), [](const auto& s) { return s && s->IsAvailable() && s->HasGroupFactor(); });
}

// Availability is not tested here, unlike in HasGroupFactorSoldier; the soldier's own check
// decides.
bool QX_UnitSO::HasBattleStatusBlock() const {
    return std::any_of(soldiers.begin(), soldiers.end(), [](const auto& s) { return s && s->HasBattleStatusBlock(); });
}

// An empty roster also gives true.
bool QX_UnitSO::IsWithoutFreeSoldier() const {
    return std::none_of(soldiers.begin(), soldiers.end(), [](const auto& s) { return s && s->IsFreeForMission(); });
}

std::vector<std::shared_ptr<QX_SoldierSO>> QX_UnitSO::GetAvailableSoldiers() const {
    std::vector<std::shared_ptr<QX_SoldierSO>> list;
    for (const auto& s : soldiers)
        if (s && s->IsAvailable()) list.push_back(s);
    return list;
}

// The list shares ownership of the soldiers but is separate from the roster, so the roster can
// change while a caller walks it.
std::vector<std::shared_ptr<QX_SoldierSO>> QX_UnitSO::GetDutyCandidates() const {
    std::vector<std::shared_ptr<QX_SoldierSO>> list;
    for (const auto& s : soldiers)
        if (s && s->IsAvailable() && s->IsFreeForMission()) list.push_back(s);
    return list;
}

namespace {
// One schedule must meet both conditions: flag A on a schedule for mission 3 and flag B on one for
// mission 4 do not make A true in mission 4.
template <class Flag>
bool Scheduled(const std::vector<CampaignSchedule>& schedules, Flag flag) {
    const int mission = CM::GetCurrentMissionId();
    return std::any_of(schedules.begin(), schedules.end(),
                       [&](const CampaignSchedule& s) { return flag(s) && s.Lists(mission); });
}
}  // namespace

bool QX_UnitSO::IsScheduledA() const { return Scheduled(schedules, [](const auto& s) { return s.unitFlagA; }); }
bool QX_UnitSO::IsScheduledB() const { return Scheduled(schedules, [](const auto& s) { return s.unitFlagB; }); }
bool QX_UnitSO::IsScheduledC() const { return Scheduled(schedules, [](const auto& s) { return s.unitFlagC; }); }

std::shared_ptr<QX_RankSO> QX_UnitSO::PickRecruitRank() const {
    if (recruitRanks.empty()) return nullptr;
    // The upper bound must be exclusive: three ranks give an index from 0 to 2.
    return recruitRanks[static_cast<std::size_t>(CM::RandomRange(0, static_cast<int>(recruitRanks.size())))];
}

// ---- Events ----------------------------------------------------------------------------------

template <class Pick>
void QX_UnitSO::OnRandomSoldier(const std::vector<std::shared_ptr<QX_SoldierSO>>& candidates, Pick pick) {
    // Leaving before the draw also keeps the random sequence unchanged when nobody qualifies.
    if (candidates.empty()) return;
    pick(*candidates[static_cast<std::size_t>(CM::RandomRange(0, static_cast<int>(candidates.size())))]);
    RecalculateStats();
}

// The soldier is drawn first and the kind of wound second; swapping the two draws would change the
// outcome for the same generator state.
void QX_UnitSO::WoundRandomSoldier() {
    OnRandomSoldier(GetDutyCandidates(), [](QX_SoldierSO& s) {
        if (CM::RollWoundKind())
            s.SevereWound();
        else
            s.Wound();
    });
}

void QX_UnitSO::KillRandomSoldier() {
    OnRandomSoldier(GetDutyCandidates(), [](QX_SoldierSO& s) { s.Kill(true); });
}

void QX_UnitSO::ApplyEventToRandomSoldier() {
    Debug::Log(fmt::format("Campaign unit {}: an event for a random soldier", id));
    // Draws from the available soldiers, so one who is not free for the current mission can be
    // picked too.
    OnRandomSoldier(GetAvailableSoldiers(), [](QX_SoldierSO& s) { s.ApplyEventStatus(); });
}

void QX_UnitSO::PromoteRandomSoldier() {
    Debug::Log(fmt::format("Campaign unit {}: a random soldier is promoted", id));
    OnRandomSoldier(GetAvailableSoldiers(), [](QX_SoldierSO& s) { s.Promote(); });
}

void QX_UnitSO::RollRandomStatus() {
    Debug::Log(fmt::format("Campaign unit {}: the battle status is drawn", id));
    if (HasBattleStatusBlock()) {
        Debug::Log(fmt::format("Campaign unit {}: a soldier blocks the battle status", id));
        return;
    }
    OnRandomSoldier(GetDutyCandidates(), [this](QX_SoldierSO& s) {
        s.ApplyBattleStatus();
        // The cast gives null when no matching battle unit is found or it is of another type; then
        // only the campaign soldier is affected.
        if (auto* unit = dynamic_cast<UnitController*>(SceneRegistry::FindUnitByIdA(id))) unit->LoseMember(true);
    });
}

// ---- Loss and release ------------------------------------------------------------------------

void QX_UnitSO::MarkLost(bool withCasualties) {
    isLost = true;
    if (withCasualties) {
        for (const auto& s : soldiers) {
            if (!s) continue;
            // Availability is read before the kill and the branches exclude each other, so a
            // soldier killed here is not discharged as well. With 5 available, 2 living but
            // unavailable and 1 dead, 5 are killed, 2 discharged and 1 left alone.
            if (s->IsAvailable()) {
                s->Kill(false);
            } else if (!s->IsDead()) {
                s->AddTrait(CM::GetDischargeStatus(), true);
                s->ApplyDischarge();
            }
        }
    }
    RecalculateStats();
}

void QX_UnitSO::ReleaseToRecruitPool() {
    Debug::Log(fmt::format("Campaign unit {} releases soldiers to the recruit pool",
                           title ? title->GetText() : name));
    // Erasing shifts only the entries behind i, which were already visited. The test before the
    // decrement keeps the unsigned index from wrapping: three soldiers are visited as 2, 1, 0. The
    // pool receives them in reverse roster order.
    for (std::size_t i = soldiers.size(); i-- > 0;) {
        if (!soldiers[i] || !soldiers[i]->CheckJoinsRecruitPool()) continue;
        CM::AddToRecruitPool(soldiers[i]);
        soldiers.erase(soldiers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- Copies and records ----------------------------------------------------------------------

std::shared_ptr<QX_UnitSO> QX_UnitSO::Clone() const {
    auto copy = engine::CloneAsset(*this);
    // The copied list still points at the original's soldiers; without this step a wound in one
    // unit would show in the other. Traits and rank stay shared.
    for (auto& s : copy->soldiers)
        if (s) s = s->Clone();
    copy->BuildStats();
    return copy;
}

UnitSave QX_UnitSO::ToSave() const {
    UnitSave save;
    save.id = id;
    save.rankId = rank ? rank->id : 0;
    save.customName = customName;
    save.level = level;
    save.points = points;
    save.isDeployed = isDeployed;
    save.isLost = isLost;
    // Creates the list even when the unit has no traits, so ApplySave can tell an empty list,
    // which clears the traits, from an absent one, which keeps them.
    save.traitIds.emplace();
    for (const auto& t : traits)
        if (t) save.traitIds->push_back(t->id);
    for (const auto& s : soldiers)
        if (s) save.soldiers.push_back(s->ToSave());
    return save;
}

// Traits are restored straight into the list, not through AddTrait: the saved points already
// include what they gave, and AddTrait would add it again.
void QX_UnitSO::ApplySave(const UnitSave& save) {
    rank = CM::FindRank(save.rankId);
    level = save.level;
    points = save.points;
    isDeployed = save.isDeployed;
    isLost = save.isLost;
    customName = save.customName;
    if (save.traitIds) {
        traits.clear();
        // An id that no longer resolves to an asset is dropped.
        for (const int traitId : *save.traitIds)
            if (auto t = CM::FindTraitAsset(traitId)) traits.push_back(std::move(t));
    }
    // Roster soldiers without a record keep their place and state.
    for (const SoldierSave& record : save.soldiers) {
        const auto it = std::find_if(soldiers.begin(), soldiers.end(), [&](const auto& s) { return s && s->id == record.id; });
        if (it != soldiers.end()) {
            (*it)->ApplySave(record);
        } else {
            auto soldier = std::make_shared<QX_SoldierSO>();
            soldier->ApplySave(record);
            AddSoldier(std::move(soldier));
        }
    }
}

}  // namespace game
