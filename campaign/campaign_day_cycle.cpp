// The campaign manager's day cycle: the after-mission phase of a won mission and the next day
// that closes it.
#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_state_router.h"
#include "foundation/missing_instance.h"
#include "mission/mission_manager.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"

namespace game {
namespace {

constexpr const char* kName = "CampaignManager";

using engine::Debug;

// The instance with a live state; none after the error that says which is missing.
CampaignManager* WithState(const char* operation) {
    if (!CampaignManager::instance) {
        LogMissingInstance(kName, operation);
        return nullptr;
    }
    if (!CampaignManager::instance->currentState) {
        Debug::LogError(fmt::format("{}.{}: no campaign state", kName, operation));
        return nullptr;
    }
    return CampaignManager::instance.get();
}

float DefaultFloat(const std::shared_ptr<ConfigEntity>& entry, float fallback) {
    return entry ? entry->defaultFloat : fallback;
}

// The same test guards the after-mission phase, the next day and the search for the weakest unit,
// so a unit held back or lost neither changes in those loops nor affects the score.
bool TakesPart(const std::shared_ptr<QX_UnitSO>& unit) { return unit && unit->isDeployed && !unit->isLost; }

std::string TitleOf(const QX_UnitSO& unit) { return unit.title ? unit.title->GetText() : unit.name; }

}  // namespace

// Runs the after-mission phase by itself when a scene starts with a won mission. The instance test
// keeps a second manager from running it too, and holdAfterMission leaves the call to someone
// else.
void CampaignManager::Start() {
    if (holdAfterMission || instance.get() != this || !isActive || !currentState) return;
    if (MissionManager::instance && MissionManager::IsMissionOver() && MissionManager::IsMissionWon()) FinishMission();
}

void CampaignManager::FinishMission() {
    CampaignManager* m = WithState("FinishMission");
    if (!m) return;
    // This flag joins the two halves of the cycle: it is set here and cleared by NextDay. Without
    // the test, a second call would take the condition losses and grant the awards again.
    if (m->awaitingNextDay) {
        Debug::LogWarning("CampaignManager.FinishMission: the mission is already finished; the next day is awaited");
        return;
    }
    Debug::Log(fmt::format("CampaignManager: mission {} is finished", m->currentState->currentMissionId));
    m->awaitingNextDay = true;
    m->ProcessAfterMission();
    Refresh();
    // The flag is kept in the campaign state, so the intro line enters that state's journal once,
    // however many missions are finished.
    if (!m->currentState->introLogged) {
        AddJournalEntry(0, nullptr, nullptr, nullptr, nullptr, m->introEvent, nullptr, nullptr);
        m->currentState->introLogged = true;
    }
    CampaignStateRouter::Open();
}

void CampaignManager::ProcessAfterMission() {
    if (!currentState) {
        Debug::LogError("CampaignManager.ProcessAfterMission: no campaign state");
        return;
    }
    const float loss = MissionManager::GetCampaignFloat();
    const float spread = DefaultFloat(conditionLossSpread, 0.0f);
    const float groupFactor = DefaultFloat(groupConditionFactor, 1.0f);
    for (const auto& unit : currentState->units) {
        if (!TakesPart(unit)) continue;
        // Settled before the loop below changes any soldier, so the group factor does not depend
        // on where its holder stands in the roster.
        bool groupHolder = false;
        for (const auto& s : unit->soldiers)
            if (s && s->IsAvailable() && s->HasGroupFactor()) groupHolder = true;
        unit->ReleaseToRecruitPool();
        for (const auto& s : unit->soldiers) {
            if (!s || !s->isAlive) continue;
            // The level is tested first, so a soldier at level 0 uses up no random draw. From
            // level 1 on, about half of the draws promote.
            if (s->GetLevel() >= 1 && random->Range(0.0f, 1.0f) >= 0.5f) {
                Debug::Log(fmt::format("CampaignManager: {} is promoted", GetSoldierName(*s, false)));
                s->PromoteToNextLevel();
            }
            s->ApplySickness();
            s->ApplyDrain();
            // Maps a draw of 0 to -1 and a draw of 1 to +1. With loss 0.2, d 0.25 and sign -1, t
            // is 0.2 * 0.75 = 0.15; a group factor of 0.5 then halves it to 0.075 for soldiers who
            // do not hold the factor themselves.
            const int sign = random->Range(0, 2) * 2 - 1;
            const float d = random->Range(0.0f, spread);
            float t = loss * (1.0f + static_cast<float>(sign) * d);
            if (groupHolder && !s->HasGroupFactor()) t *= groupFactor;
            s->LoseCondition(t);
            s->ApplyCareStart();
            s->EndOrderAftermath();
            s->EndOrder();
        }
        BalanceUnitStrength(*unit);
    }
    CampaignState& state = *currentState;
    const int perkAward = MissionManager::GetCampaignIntA();
    Debug::Log(fmt::format("CampaignManager: the mission awards {} perk points", perkAward));
    state.perkPoints += perkAward;
    const int maxAllowance = maxRecruitAllowance ? maxRecruitAllowance->defaultInt : 0;
    // With an allowance of 4, an award of 3 and a maximum of 5, the result is 5. Without a
    // maxRecruitAllowance entry the maximum is 0, which brings the allowance down to 0. Perk
    // points have no such ceiling.
    state.recruitAllowance = engine::Mathf::Clamp(state.recruitAllowance + MissionManager::GetCampaignIntB(), 0, maxAllowance);
}

// Brings strength towards targetSize from the end of the roster, one soldier per pass. The
// difference is measured once and at most one of the two loops runs: strength 12 with target 10
// gives two passes that mark a surplus soldier, strength 8 gives two that try to bring one back.
void CampaignManager::BalanceUnitStrength(QX_UnitSO& unit) {
    const int excess = unit.GetStrength() - unit.targetSize;
    for (int pass = 0; pass < excess; ++pass) {
        for (auto it = unit.soldiers.rbegin(); it != unit.soldiers.rend(); ++it) {
            if (!*it || !(*it)->IsAvailable()) continue;
            (*it)->AppendTrait(GetSurplusStatus(), false);
            break;
        }
    }
    // A soldier for whom ClearSurplus returns false is passed over and the search moves towards
    // the front. A pass that finds nobody changes nothing, so the unit can stay below its target.
    for (int pass = 0; pass < -excess; ++pass) {
        for (auto it = unit.soldiers.rbegin(); it != unit.soldiers.rend(); ++it)
            if (*it && !(*it)->IsAvailable() && (*it)->ClearSurplus()) break;
    }
}

void CampaignManager::NextDay() {
    CampaignManager* m = WithState("NextDay");
    if (!m) return;
    if (!m->awaitingNextDay) {
        Debug::LogWarning("CampaignManager.NextDay: no mission awaits its next day");
        return;
    }
    // Cleared before the work starts, so a further NextDay call is refused until another mission
    // is finished.
    m->awaitingNextDay = false;
    m->ProcessNextDay();
}

void CampaignManager::ProcessNextDay() {
    CampaignState& state = *currentState;
    for (const auto& unit : state.units) {
        if (!TakesPart(unit)) continue;
        // A rule may move a soldier (to the recruit pool): walk a copy of the roster.
        const std::vector<std::shared_ptr<QX_SoldierSO>> roster = unit->soldiers;
        for (const auto& s : roster) {
            if (!s) continue;
            s->ApplyCareDay();
            s->ApplyOrderDay();
            s->ApplyCourseDay();
            s->ApplyDischarge();
            s->ApplyDeath();
            s->ClearRecruitRank();
        }
        // Works on the unit's live roster, not the copy, so soldiers moved by the day's rules are
        // already accounted for.
        BalanceUnitStrength(*unit);
    }
    // Searched after all units have had their day, so the score reflects the new conditions. If no
    // unit has an average, the score stays as it was.
    if (const std::shared_ptr<QX_UnitSO> weakest = FindWeakestUnit()) {
        const int points = ToScorePoints(weakest->GetAverageCondition().value_or(0.0f));
        Debug::Log(fmt::format("CampaignManager: the day's score is {} ({})", points, TitleOf(*weakest)));
        state.score += points;
    }
    Debug::Log(fmt::format("CampaignManager: the next day after mission {}; the campaign is saved", state.currentMissionId));
    // Saving comes after the score is added and before the mission is left, so the file holds the
    // completed day.
    Save(false);
    MissionManager::ContinueAfterMission();
}

std::shared_ptr<QX_UnitSO> CampaignManager::FindWeakestUnit() {
    CampaignManager* m = WithState("FindWeakestUnit");
    if (!m) return nullptr;
    std::shared_ptr<QX_UnitSO> weakest;
    float lowest = 0.0f;
    for (const auto& unit : m->currentState->units) {
        if (!TakesPart(unit)) continue;
        // A unit without an available soldier has no average to compare.
        const std::optional<float> average = unit->GetAverageCondition();
        if (!average) continue;
        // The strict comparison keeps the earlier unit on a tie: averages 0.6, 0.4, 0.4 give the
        // second unit.
        if (!weakest || *average < lowest) {
            weakest = unit;
            lowest = *average;
        }
    }
    return weakest;
}

// Turns a condition into whole points in thousandths: 0.734 becomes 734.
int CampaignManager::ToScorePoints(float value) { return engine::Mathf::RoundToInt(value * 1000.0f); }

// Compares exact float values, and unlike FindWeakestUnit it also counts units that are lost or
// not deployed. Fewer than two averages, or no state at all, count as equal.
bool CampaignManager::AreUnitConditionsEqual() {
    if (!WithState("AreUnitConditionsEqual")) return true;
    std::optional<float> first;
    for (const auto& unit : instance->currentState->units) {
        const std::optional<float> average = unit ? unit->GetAverageCondition() : std::nullopt;
        if (!average) continue;
        if (!first) first = average;
        else if (*average != *first) return false;
    }
    return true;
}

}  // namespace game
