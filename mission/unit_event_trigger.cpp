#include "mission/unit_event_trigger.h"

#include <algorithm>

#include "units/ai_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

void FirePairs(const std::vector<UnitEventPair>& pairs, const UnitController& contact) {
    for (const UnitEventPair& p : pairs) {
        if (p.unit.get() == &contact) p.evt.Invoke();
    }
}

}  // namespace

void UnitEventTrigger::OnFiredAt(UnitController& attacker, UnitController& unit) {
    if (ignoreWhenOutOfPlay && unit.IsOutOfPlay()) return;
    onFiredAt.Invoke();
    if (watchedUnit.get() == &attacker) onFiredAtByWatched.Invoke();
    if (AiUnit* ai = attacker.GetAiUnit(); ai && ai->GetModeKind() == attackerModeKind) onFiredAtByMode.Invoke();
    if (attacker.GetStats() && attacker.GetStats()->GetKind() == attackerKind) onFiredAtByKind.Invoke();
}

void UnitEventTrigger::OnAirStrikeWarning(UnitController&, UnitController& unit) {
    if (ignoreWhenOutOfPlay && unit.IsOutOfPlay()) return;
    onAirStrikeWarning.Invoke();
}

void UnitEventTrigger::OnUnconfirmedContact(UnitController& contact) { FirePairs(unconfirmedContactEvents, contact); }

void UnitEventTrigger::OnConfirmedContact(UnitController& contact) { FirePairs(confirmedContactEvents, contact); }

void UnitEventTrigger::OnEnemyConfirmed(UnitController& contact) {
    onEnemyConfirmed.Invoke();
    FirePairs(enemyContactEvents, contact);
}

void UnitEventTrigger::OnTerrainChanged(const std::string& name) {
    for (const NamedEventPair& e : terrainEvents) {
        if (e.name == name) e.evt.Invoke();
    }
}

void UnitEventTrigger::AddCrossfireTarget(UnitController& target) {
    const bool known = std::any_of(crossfireTargets.begin(), crossfireTargets.end(),
                                   [&](const engine::Ref<UnitController>& u) { return u.get() == &target; });
    if (known) return;
    crossfireTargets.emplace_back(&target);
    if (static_cast<int>(crossfireTargets.size()) >= crossfireThreshold) onCrossfireThreshold.Invoke();
}

}  // namespace game
