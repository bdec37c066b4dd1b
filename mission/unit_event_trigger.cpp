/*
 * Turns notices about one unit into designer events, filtered by the other unit's address, its
 * kind numbers or a terrain name. The contact notices share one helper that walks a list of unit
 * and event pairs. The list of crossfire targets is the only member these functions change.
 */
#include "mission/unit_event_trigger.h"

#include "mission/registered_unit.h"

#include <algorithm>


namespace game {
namespace {

// A unit listed in several pairs fires each of them; a pair with no unit set matches nothing,
// since contact is a reference.
void FirePairs(const std::vector<UnitEventPair>& pairs, const RegisteredUnit& contact) {
    for (const UnitEventPair& p : pairs) {
        if (p.unit.get() == &contact) p.evt.Invoke();
    }
}

}  // namespace

void UnitEventTrigger::OnFiredAt(RegisteredUnit& attacker, RegisteredUnit& unit) {
    if (ignoreWhenOutOfPlay && unit.IsOutOfPlay()) return;
    // The four events are independent: a watched attacker whose mode and kind both match sets off
    // all of them in one call.
    onFiredAt.Invoke();
    if (watchedUnit.get() == &attacker) onFiredAtByWatched.Invoke();
    if (attacker.AiModeKindNumber() == attackerModeKind) onFiredAtByMode.Invoke();
    if (attacker.StatsKind() == attackerKind) onFiredAtByKind.Invoke();
}

void UnitEventTrigger::OnAirStrikeWarning(RegisteredUnit&, RegisteredUnit& unit) {
    if (ignoreWhenOutOfPlay && unit.IsOutOfPlay()) return;
    onAirStrikeWarning.Invoke();
}

void UnitEventTrigger::OnUnconfirmedContact(RegisteredUnit& contact) { FirePairs(unconfirmedContactEvents, contact); }

void UnitEventTrigger::OnConfirmedContact(RegisteredUnit& contact) { FirePairs(confirmedContactEvents, contact); }

void UnitEventTrigger::OnEnemyConfirmed(RegisteredUnit& contact) {
    onEnemyConfirmed.Invoke();
    FirePairs(enemyContactEvents, contact);
}

void UnitEventTrigger::OnTerrainChanged(const std::string& name) {
    for (const NamedEventPair& e : terrainEvents) {
        if (e.name == name) e.evt.Invoke();
    }
}

void UnitEventTrigger::AddCrossfireTarget(RegisteredUnit& target) {
    const bool known = std::any_of(crossfireTargets.begin(), crossfireTargets.end(),
                                   [&](const engine::Ref<RegisteredUnit>& u) { return u.get() == &target; });
    // A known unit returns before the count is tested, so repeats fire nothing. With a threshold
    // of 3, the first two units are silent and the third and each later new one fire.
    if (known) return;
    crossfireTargets.emplace_back(&target);
    if (static_cast<int>(crossfireTargets.size()) >= crossfireThreshold) onCrossfireThreshold.Invoke();
}

}  // namespace game
