// The campaign manager's recruits, roster changes and perks.
#include <algorithm>

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_notification.h"
#include "foundation/missing_instance.h"
#include "foundation/save_files.h"
#include "platform/core/debug.h"

namespace game {
namespace {

constexpr const char* kName = "CampaignManager";
// Attempts at giving a level-up or course perk before giving up.
constexpr int kPerkAttempts = 5;
// A candidate's weight: it stands (kWeightBase - n) more times in the draw.
constexpr int kWeightBase = 3;
constexpr int kRecruitAge = 19;

using engine::Debug;

// Gives the manager only when it has a campaign state. With testActive an inactive campaign
// returns null silently; that test comes before the state check, so no error is logged while no
// campaign is running.
CampaignManager* WithState(const char* operation, bool testActive) {
    if (!CampaignManager::instance) {
        LogMissingInstance(kName, operation);
        return nullptr;
    }
    if (testActive && !CampaignManager::instance->isActive) return nullptr;
    if (!CampaignManager::instance->currentState) {
        Debug::LogError(fmt::format("{}.{}: no campaign state", kName, operation));
        return nullptr;
    }
    return CampaignManager::instance.get();
}

// Removes every occurrence of the same pointer and keeps the order of the rest; a list without it
// is unchanged.
template <class T>
void Erase(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& x) {
    list.erase(std::remove(list.begin(), list.end(), x), list.end());
}

// Every live glossary entry with that id takes the name.
void NameGlossaryEntries(const CampaignState& state, const std::shared_ptr<QX_GlosarySO>& entry, const std::string& name) {
    if (!entry) return;
    // Matched by id and not by pointer, so an entry that is a separate object with the same id is
    // renamed too.
    for (const auto& e : state.glossary)
        if (e && e->id == entry->id) e->customName = name;
}

// Falls back to the object's name when the unit has no title text.
std::string TitleOf(const QX_UnitSO& unit) { return unit.title ? unit.title->GetText() : unit.name; }

}  // namespace

// Takes a random soldier out of the recruit pool, or makes a new one when the pool is empty.
// Either way the caller must place the soldier, since nothing here adds him to the unit.
std::shared_ptr<QX_SoldierSO> CampaignManager::DrawRecruit(QX_UnitSO& unit) {
    if (!instance) {
        LogMissingInstance(kName, "DrawRecruit");
        return nullptr;
    }
    CampaignManager& m = *instance;
    if (!m.currentState) {
        Debug::LogError("CampaignManager.DrawRecruit: no campaign state");
        return nullptr;
    }
    auto& pool = m.currentState->recruitPool;
    if (!pool.empty()) {
        const int i = m.random->Range(0, static_cast<int>(pool.size()));
        std::shared_ptr<QX_SoldierSO> soldier = pool[static_cast<std::size_t>(i)];
        // Taken out of the pool so that the same soldier cannot be drawn twice.
        pool.erase(pool.begin() + i);
        return soldier;
    }
    auto s = std::make_shared<QX_SoldierSO>();
    s->id = NextSoldierId();
    s->name = fmt::format("recruit_{}", s->id);
    // Each name pick draws from the manager's generator, so changing the order of these calls
    // changes the recruits a given seed yields.
    s->firstName = PickFirstName();
    s->lastName = PickLastName();
    s->age = kRecruitAge;
    s->rank = unit.PickRecruitRank();
    s->AppendTrait(m.recruitRank, false);
    s->condition = 1.0f;
    s->portrait = m.defaultPortrait;
    s->isAlive = true;
    return s;
}

void CampaignManager::ReinforceUnit(QX_UnitSO& unit) {
    if (std::shared_ptr<QX_SoldierSO> soldier = DrawRecruit(unit)) {
        // Logged before the soldier is handed over, because the move leaves this pointer empty.
        Debug::Log(fmt::format("CampaignManager: {} joins {}", GetSoldierName(*soldier, false), TitleOf(unit)));
        unit.AddSoldier(std::move(soldier));
    }
}

bool CampaignManager::CanRecruitForSelectedUnit() {
    const CampaignState* state = GetState();
    if (!state || !state->selectedUnit || !IsAwaitingNextDay()) return false;
    const QX_UnitSO& unit = *state->selectedUnit;
    return unit.IsUnderStrength() && state->recruitAllowance > 0 && !unit.isLost;
}

// Tests neither the allowance nor the unit's strength; CanRecruitForSelectedUnit is the gate to
// ask first.
void CampaignManager::RecruitForSelectedUnit() {
    CampaignState* state = GetState();
    if (!state || !state->selectedUnit) return;
    ReinforceUnit(*state->selectedUnit);
    --state->recruitAllowance;
    Refresh();
}

void CampaignManager::TransferSoldier(const std::shared_ptr<QX_SoldierSO>& soldier, QX_UnitSO& target) {
    if (!soldier || !target.IsUnderStrength()) return;
    // Removed from his own unit before he is added, so he is not listed in two units. A transfer
    // within one unit just puts him last.
    if (const std::shared_ptr<QX_UnitSO> own = FindUnitOfSoldier(*soldier)) Erase(own->soldiers, soldier);
    target.soldiers.push_back(soldier);
    // The target had room for him, so he no longer counts as surplus.
    soldier->RemoveTrait(GetSurplusStatus(), false);
    Refresh();
}

// The front place matters to MarkSurplusSoldiers, which holds soldiers back from the end of the
// list. A soldier who was not in the unit is added to it.
void CampaignManager::MoveSoldierToFront(const std::shared_ptr<QX_SoldierSO>& soldier, QX_UnitSO& unit) {
    if (!soldier) return;
    Erase(unit.soldiers, soldier);
    unit.soldiers.insert(unit.soldiers.begin(), soldier);
    soldier->RemoveTrait(GetSurplusStatus(), false);
    Refresh();
}

void CampaignManager::MarkSurplusSoldiers(QX_UnitSO& unit) {
    // With a strength of 12 and a target size of 10 two soldiers are marked; at or below the
    // target the loop does not run.
    for (int n = unit.GetStrength() - unit.targetSize; n > 0; --n) {
        // Searches from the end, so soldiers at the front keep their places longest. Each round
        // counts on the mark making its soldier unavailable, or the next search would find him
        // again.
        const auto last = std::find_if(unit.soldiers.rbegin(), unit.soldiers.rend(),
                                       [](const auto& s) { return s && s->IsAvailable(); });
        // Nobody left to hold back: a further round would find nobody either.
        if (last == unit.soldiers.rend()) return;
        (*last)->AppendTrait(GetSurplusStatus(), false);
    }
}

std::shared_ptr<TextObject> CampaignManager::PickFirstName() {
    if (!instance) {
        LogMissingInstance(kName, "PickFirstName");
        return nullptr;
    }
    const auto& pool = instance->firstNames;
    // Names before the start index are never picked: 10 names with a start of 4 give indices 4 to
    // 9. A start of 12 would make Range return 12, which the bounds test below turns into no name.
    const int i = instance->random->Range(instance->firstNamePickStart, static_cast<int>(pool.size()));
    return i >= 0 && i < static_cast<int>(pool.size()) ? pool[static_cast<std::size_t>(i)] : nullptr;
}

std::shared_ptr<TextObject> CampaignManager::PickLastName() {
    if (!instance) {
        LogMissingInstance(kName, "PickLastName");
        return nullptr;
    }
    const auto& pool = instance->lastNames;
    // Works as in PickFirstName, with a pool and a start index of its own.
    const int i = instance->random->Range(instance->lastNamePickStart, static_cast<int>(pool.size()));
    return i >= 0 && i < static_cast<int>(pool.size()) ? pool[static_cast<std::size_t>(i)] : nullptr;
}

void CampaignManager::RenameSoldier(QX_SoldierSO& soldier, const std::string& text) {
    CampaignManager* m = WithState("RenameSoldier", true);
    if (!m) return;
    soldier.nickname = SaveFiles::SanitizeProfileName(text);
    // The glossary gets the sanitized name that was stored, not the raw text, so both show the
    // same.
    NameGlossaryEntries(*m->currentState, soldier.glossaryEntry, soldier.nickname);
    Refresh();
}

void CampaignManager::RenameSelectedUnit(const std::string& text) {
    CampaignManager* m = WithState("RenameSelectedUnit", true);
    if (!m || !m->currentState->selectedUnit) return;
    QX_UnitSO& unit = *m->currentState->selectedUnit;
    unit.customName = SaveFiles::SanitizeProfileName(text);
    NameGlossaryEntries(*m->currentState, unit.glossaryEntry, unit.customName);
    Refresh();
}

void CampaignManager::ToggleShowFallenSoldiers() {
    if (!instance) return;
    Debug::Log("CampaignManager: showing fallen soldiers switched");
    instance->showFallenSoldiers = !instance->showFallenSoldiers;
    Refresh();
}

// Builds a list in which a perk stands once for each chance it has, then draws one place from it.
// Null when nothing fits the unit.
std::shared_ptr<QX_PerkSO> CampaignManager::PickPerk(const QX_UnitSO& unit) const {
    std::vector<std::shared_ptr<QX_PerkSO>> list;
    for (const auto& p : traitAssets) {
        // A weight of 0 takes the perk out of the draw altogether.
        if (!p || p->weight == 0) continue;
        for (const int g : p->tags) {
            // Tag 0 fits every unit. Each further match adds the perk again, so a perk with two
            // matching tags starts with two places.
            if (g == 0) {
                list.push_back(p);
                continue;
            }
            for (const int t : unit.perkTags)
                if (g == t) list.push_back(p);
        }
    }
    Debug::Log(fmt::format("CampaignManager: {} perks fit {}", list.size(), TitleOf(unit)));
    // Counts down from the original size, so the copies appended here are not multiplied in turn.
    // A place with weight 1 gains two more and stands three times; from weight 3 on it stands
    // once.
    for (std::size_t n = list.size(); n-- > 0;) {
        // Held as a copy, since push_back may move the list's storage.
        const std::shared_ptr<QX_PerkSO> p = list[n];
        for (int k = 0; k < kWeightBase - p->weight; ++k) list.push_back(p);
    }
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(random->Range(0, static_cast<int>(list.size())))];
}

void CampaignManager::AwardUnitPerk(QX_UnitSO& unit) {
    std::shared_ptr<QX_PerkSO> perk = PickPerk(unit);
    if (!perk) return Debug::LogError(fmt::format("CampaignManager.AwardUnitPerk: no perk fits {}", TitleOf(unit)));
    std::vector<std::shared_ptr<QX_SoldierSO>> list;
    for (const auto& s : unit.soldiers)
        if (s && s->IsAvailable() && s->CountPerks() < maxPerks && s->IsFreeForMission()) list.push_back(s);
    // With no soldier able to take a perk, the unit itself receives it.
    if (list.empty()) {
        unit.AddTrait(perk, true);
        AddJournalEntry(3, FindUnit(unit.id), nullptr, perk, nullptr, nullptr, nullptr, nullptr);
        return Refresh();
    }
    // Soldiers with fewer perks are likelier: one with none stands four times in the list, one
    // with two stands twice, and from three on only once.
    for (std::size_t n = list.size(); n-- > 0;) {
        const std::shared_ptr<QX_SoldierSO> s = list[n];
        for (int k = 0; k < kWeightBase - s->CountPerks(); ++k) list.push_back(s);
    }
    for (int attempt = 0; attempt < kPerkAttempts; ++attempt) {
        const std::shared_ptr<QX_SoldierSO> soldier = list[static_cast<std::size_t>(random->Range(0, static_cast<int>(list.size())))];
        // When the soldier does not take the perk, the next attempt draws both a new perk and a
        // new soldier; the limit keeps this from running on without end.
        if (perk && soldier->AppendTrait(perk, true)) {
            AssignPortraitOnPerk(*soldier);
            AddJournalEntry(3, FindUnit(unit.id), nullptr, perk, soldier, nullptr, nullptr, nullptr);
            return;
        }
        perk = PickPerk(unit);
    }
    Debug::LogWarning(fmt::format("CampaignManager.AwardUnitPerk: no perk given to {} after {} attempts", TitleOf(unit),
                                  kPerkAttempts));
}

void CampaignManager::AssignPortraitOnPerk(QX_SoldierSO& soldier) {
    // A portrait other than the default is kept, so a later perk does not change the soldier's
    // face again.
    if (!IsDefaultPortrait(soldier.portrait)) return;
    if (soldier.ownPortrait)
        soldier.UseOwnPortrait();
    else
        soldier.portrait = PickRandomPortrait();
}

}  // namespace game
