// The unit's strength and end states: members, wounded records and the killed count at spawn and
// under losses (with the mission's counters and the campaign's soldiers), the ageing of wounded
// records, and the two end states -- broken and destroyed -- that take the unit out of play, and
// its return to play.
//
// Fields owned here: useCustomStrength, customMembers, customWounded, customKilled, members,
// initialMembers, wounded, killed, endState, outOfPlay.
#include "units/unit_controller.h"

#include <fmt/format.h>

#include "units/unit_campaign.h"
#include "units/unit_radio.h"
#include "mission/mission_manager.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "units/ai_unit.h"
#include "units/transport_unit.h"

namespace game {

using engine::Mathf;

void UnitController::InitStrength() {
    wounded.clear();
    // A custom setup may start with losses. They count into initialMembers: 6 members, 2 wounded
    // and 1 killed give 9.
    if (useCustomStrength) {
        members = customMembers;
        for (int i = 0; i < customWounded; ++i) AddWoundedRecord();
        killed = customKilled;
        initialMembers = customMembers + customWounded + customKilled;
    } else {
        // Divided as floats and then rounded, so strength 30 at 8 soldiers per member gives 3.75
        // and so 4 members, where integer division would give 3. A strength far below the divisor
        // rounds to 0 and ends in the error below.
        members = Mathf::RoundToInt(static_cast<float>(stats->GetStrength()) / static_cast<float>(SoldiersPerMember()));
        killed = 0;
        initialMembers = members;
    }
    firepower = stats->GetFirepower();
    protection = stats->GetProtection();
    morale = cohesion = stats->GetStartingMorale();
    cohesionCap = 1.0f;
    ammunition = stats->GetMaxAmmunition();
    baseEffectiveness = stats->GetMaxEffectiveness();
    modeValue = stats->GetStartModeValue();
    fireRange = stats->GetFireRange();
    concealed = stats->GetStartsConcealed();
    moving = MoveState::Stopped;
    if (visual) visible = visual->activeSelf();
    if (initialMembers <= 0) {
        engine::Debug::LogError(fmt::format("unit {} ({}) starts without members; its morale cap is its cohesion cap",
                                            gameObject().name(), unitId));
    }
    ComputeEffectiveness();
}

// The condition starts between the type's minimum and 1. AgeWounded lowers it towards 0, where the
// member dies.
void UnitController::AddWoundedRecord() {
    wounded.emplace_back(engine::Random::Range(stats->GetWoundedConditionMin(), 1.0f));
}

// Leaves endState alone: Destroy and CheckMorale set it beforehand, RemoveFromPlay does not. The
// flag goes up first, so listeners of the event already find the unit out of play.
void UnitController::TakeOutOfPlay() {
    outOfPlay = true;
    SetVisible(false);
    if (eventTrigger) eventTrigger->onOutOfPlay.Invoke();
    StopMoving(false);
    if (ai) ai->Deactivate();
    if (transporter) transporter->FinishUnloading(true);
}

void UnitController::RemoveFromPlay() {
    if (!outOfPlay) TakeOutOfPlay();
}

// Several paths can end here for the same unit, so the first test makes repeated calls do nothing.
// The state is set before TakeOutOfPlay, so a listener that calls Destroy again is stopped too. Of
// the observed units, only the first in the list reports the loss.
void UnitController::Destroy() {
    if (endState == EndState::Destroyed) return;
    endState = EndState::Destroyed;
    TakeOutOfPlay();
    if (radio) radio->ReportUnitDestroyed();
    if (!observedUnits.empty() && observedUnits.front()) {
        if (UnitRadio* observer = observedUnits.front()->GetRadio()) observer->ReportTargetDestroyed(*this);
    }
}

// The second test needs both halves. A unit merely removed from play has no end state yet and can
// still break; one that came back through ReturnToPlay keeps its Broken state but can break again,
// because outOfPlay is false by then.
void UnitController::CheckMorale() {
    if (morale > 0.0f) return;
    // The break runs once per break: a broken or destroyed unit out of play is not broken again
    // by every later morale change (its reports, cargo release and events would repeat).
    if (endState != EndState::InPlay && outOfPlay) return;
    endState = EndState::Broken;
    TakeOutOfPlay();
    if (radio) radio->ReportUnitBroken();
    if (!observedUnits.empty() && observedUnits.front()) {
        if (UnitRadio* observer = observedUnits.front()->GetRadio()) observer->ReportTargetBroken(*this);
    }
}

void UnitController::ReturnToPlay() {
    engine::Debug::Log(fmt::format("unit {} ({}) returns to play", gameObject().name(), unitId));
    // Only a unit with side 0 and allegiance 0 comes back; for others nothing changes.
    if (stats->GetSide() != 0 || stats->GetAllegiance() != 0) return;
    outOfPlay = false;
    SetVisible(true);
    if (eventTrigger) eventTrigger->onReady.Invoke();
    if (radio) radio->ReportReady();
}

// The result is at least 1, which keeps the division in InitStrength from dividing by zero.
int UnitController::SoldiersPerMember() const {
    const int n = stats->GetSoldiersPerMember();
    if (n > 0) return n;
    if (!soldiersPerMemberLogged_) {
        // A setup error of the unit type; said once per unit, not at every loss.
        soldiersPerMemberLogged_ = true;
        engine::Debug::LogError(fmt::format("unit {} ({}): soldiers per member is {}, counted as 1",
                                            gameObject().name(), unitId, n));
    }
    return 1;
}

void UnitController::LoseMember(bool report) {
    if (!IsDestroyed()) LoseMemberNow(report);
}

void UnitController::LoseMemberNow(bool report) {
    if (members <= 0) return;
    members -= 1;
    // Destroy runs before the loss is booked, yet the rest still follows, so the last member also
    // gets its wounded record and is counted. LoseMember therefore tests for destruction only on
    // entry.
    if (members <= 0) Destroy();
    AddWoundedRecord();
    // The counters take soldiers, not members: at 3 soldiers per member one loss adds 3.
    // Allegiance and side are tested separately, so one loss can go to both counters or to
    // neither.
    if (stats->GetAllegiance() == 0) MissionManager::AddCounterA1(SoldiersPerMember());
    if (stats->GetSide() == 1) MissionManager::AddCounterB1(SoldiersPerMember());
    ApplyWoundMoraleLoss();
    if (report && radio) radio->ReportMemberWounded();
}

void UnitController::KillMember(bool report) {
    if (!IsDestroyed()) KillMemberNow(report);
}

// Follows LoseMemberNow step by step, but the member goes to the killed count and leaves no
// wounded record.
void UnitController::KillMemberNow(bool report) {
    if (members <= 0) return;
    members -= 1;
    if (members <= 0) Destroy();
    killed += 1;
    if (stats->GetAllegiance() == 0) MissionManager::AddCounterA2(SoldiersPerMember());
    if (stats->GetSide() == 1) MissionManager::AddCounterB2(SoldiersPerMember());
    ApplyKillMoraleLoss();
    if (report && radio) radio->ReportMemberKilled();
}

// Moves one member from wounded to killed. The members count stays, since it already dropped when
// the wound was taken.
void UnitController::WoundedMemberDies(bool report) {
    if (wounded.empty() || IsDestroyed()) return;
    RemoveRandomWounded(true);
    killed += 1;
    if (stats->GetSide() == 1) MissionManager::MoveCounterB();
    if (stats->GetSide() == 0) MissionManager::MoveCounterA();
    if (report && radio) radio->ReportMemberKilled();
}

void UnitController::WoundMembers(int n) {
    const bool campaign = UnitCampaign::Get().IsActive();
    for (int i = 0; i < n; ++i) {
        // No report per member; if the last one falls, Destroy still sends its own.
        LoseMember(false);
        if (campaign) UnitCampaign::Get().WoundSoldier(stats->unitId);
    }
}

void UnitController::KillMembers(int n) {
    // The campaign's soldiers are booked before any member falls, so a Destroy in the second loop
    // runs with the campaign already updated.
    if (UnitCampaign::Get().IsActive()) {
        for (int i = 0; i < n; ++i) UnitCampaign::Get().KillSoldier(stats->unitId);
    }
    for (int i = 0; i < n; ++i) KillMember(false);
}

// Sets the count alone, without wounded records, killed count, mission counters or morale. Raising
// it does not undo an end state.
void UnitController::SetMembers(int n) {
    members = n;
    if (n <= 0) Destroy();
}

void UnitController::CheckDestroyed() {
    if (members <= 0) Destroy();
}

// With 3 members and 2 wounded, a vehicle unit counts 5 and a personnel unit 3.
int UnitController::GetTotalMembers() const {
    return members + (stats->GetClass() == UnitClass::Vehicle ? static_cast<int>(wounded.size()) : 0);
}

void UnitController::AddWoundedRecords(int n) {
    for (int i = 0; i < n; ++i) AddWoundedRecord();
}

// Drops the record only; a caller for whom the member died adds to the killed count itself.
void UnitController::RemoveRandomWounded(bool moraleLoss) {
    if (wounded.empty()) return;
    RemoveWoundedAt(engine::Random::Range(0, static_cast<int>(wounded.size())), moraleLoss);
}

void UnitController::RemoveWoundedAt(int index, bool moraleLoss) {
    if (index < 0 || index >= static_cast<int>(wounded.size())) return;
    wounded.erase(wounded.begin() + index);
    if (moraleLoss) ApplyKillMoraleLoss();
}

void UnitController::RemoveWounded(int n, bool moraleLoss) {
    for (int i = 0; i < n && !wounded.empty(); ++i) RemoveRandomWounded(moraleLoss);
}

// Adjusts the number and keeps the conditions of the records that stay; added ones draw a new
// condition. A negative count empties the list, and the test for empty is what ends the second
// loop then.
void UnitController::SetWoundedCount(int n) {
    while (static_cast<int>(wounded.size()) < n) AddWoundedRecord();
    while (!wounded.empty() && static_cast<int>(wounded.size()) > n) RemoveRandomWounded(false);
}

void UnitController::AgeWounded() {
    // A destroyed unit loses nobody more, its wounded included.
    if (!stats->GetWoundedBleedOut() || !MissionManager::GetAssetFlagA() || stats->GetWoundedOnly() ||
        stats->GetClass() != UnitClass::Personnel || IsDestroyed()) {
        return;
    }
    const float step = GameStep();
    const float critical = stats->GetWoundedCriticalCondition();
    // Runs from the back because RemoveWoundedAt erases in place: the records still to be visited
    // keep their indices.
    for (int i = static_cast<int>(wounded.size()) - 1; i >= 0; --i) {
        const float old = wounded[i].condition;
        const float now = Mathf::Clamp(old - step * stats->GetWoundedBleedRate(), 0.0f, 1.0f);
        // Reports only the step that crosses the threshold. With critical 0.3 and a loss of 0.05 a
        // step, 0.32 falls to 0.27 and is reported; the next step starts below 0.3 and is silent.
        // A fall from above the threshold straight to 0 sends both this report and the one for the
        // death.
        if (old >= critical && now < critical && radio) radio->ReportWoundedCritical();
        wounded[i].condition = now;
        if (now <= 0.0f) {
            if (radio) radio->ReportWoundedDied();
            RemoveWoundedAt(i, true);
            killed += 1;
        }
    }
}

}  // namespace game
