// UnitEventTrigger: the designer hooks of one unit. It sits on the unit's object; the unit finds
// it at spawn and calls it at fixed moments (fired at, attackers gone, contacts seen and
// confirmed, terrain changed, crossfire ...). Some events the unit code fires directly (taken
// out of play, ready, move ordered, arrived, ammunition out, effectiveness low); the rest go
// through the operations below, which filter by attacker, contact or terrain name. Scenes bind
// the events to objectives, switches and sounds.
//
//     if (unit.GetEventTrigger()) unit.GetEventTrigger()->OnFiredAt(attacker, unit);
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class RegisteredUnit;


// A designer event tied to one unit (fired when that unit is the contact).
struct UnitEventPair {
    engine::Ref<RegisteredUnit> unit;
    engine::Event<> evt;

    template <class V>
    void Fields(V& v) {
        v("unit", unit);
        v("evt", evt);
    }
};

// A designer event tied to a name (a terrain tag name).
struct NamedEventPair {
    std::string name;
    engine::Event<> evt;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("evt", evt);
    }
};

class UnitEventTrigger : public engine::Behaviour {
public:
    engine::Event<> onFiredAt;
    engine::Event<> onFiredAtBySameSide;
    engine::Event<> onAttackersGone;
    engine::Event<> onOutOfPlay;
    engine::Event<> onReady;
    engine::Event<> onFiredAtByWatched;
    engine::Event<> onFiredAtByMode;
    int attackerModeKind = 0;  // an AI mode kind (units/ai_unit.h)
    engine::Event<> onFiredAtByKind;
    bool ignoreWhenOutOfPlay = true;
    int attackerKind = 0;  // a unit kind (units/unit_stats.h)
    engine::Event<> onSupplied;
    engine::Event<> onPickedUp;
    engine::Event<> onSetDown;
    engine::Event<> onIncomingFireSalvo;
    engine::Event<> onIncomingFireOther;
    std::vector<UnitEventPair> unconfirmedContactEvents;
    std::vector<UnitEventPair> confirmedContactEvents;
    engine::Event<> onEnemyConfirmed;
    std::vector<UnitEventPair> enemyContactEvents;
    engine::Event<> onCrossfire;
    std::vector<NamedEventPair> terrainEvents;
    engine::Event<> onMoveOrdered;
    engine::Event<> onArrived;
    engine::Event<> onAirStrikeWarning;
    engine::Ref<RegisteredUnit> watchedUnit;
    engine::Event<> onEnemyHit;
    engine::Event<> onAmmoOut;
    engine::Event<> onEffectiveLow;
    std::vector<engine::Ref<RegisteredUnit>> crossfireTargets;
    int crossfireThreshold = 3;
    engine::Event<> onCrossfireThreshold;

    template <class V>
    void Fields(V& v) {
        v("onFiredAt", onFiredAt);
        v("onFiredAtBySameSide", onFiredAtBySameSide);
        v("onAttackersGone", onAttackersGone);
        v("onOutOfPlay", onOutOfPlay);
        v("onReady", onReady);
        v("onFiredAtByWatched", onFiredAtByWatched);
        v("onFiredAtByMode", onFiredAtByMode);
        v("attackerModeKind", attackerModeKind);
        v("onFiredAtByKind", onFiredAtByKind);
        v("ignoreWhenOutOfPlay", ignoreWhenOutOfPlay);
        v("attackerKind", attackerKind);
        v("onSupplied", onSupplied);
        v("onPickedUp", onPickedUp);
        v("onSetDown", onSetDown);
        v("onIncomingFireSalvo", onIncomingFireSalvo);
        v("onIncomingFireOther", onIncomingFireOther);
        v("unconfirmedContactEvents", unconfirmedContactEvents);
        v("confirmedContactEvents", confirmedContactEvents);
        v("onEnemyConfirmed", onEnemyConfirmed);
        v("enemyContactEvents", enemyContactEvents);
        v("onCrossfire", onCrossfire);
        v("terrainEvents", terrainEvents);
        v("onMoveOrdered", onMoveOrdered);
        v("onArrived", onArrived);
        v("onAirStrikeWarning", onAirStrikeWarning);
        v("watchedUnit", watchedUnit);
        v("onEnemyHit", onEnemyHit);
        v("onAmmoOut", onAmmoOut);
        v("onEffectiveLow", onEffectiveLow);
        v("crossfireThreshold", crossfireThreshold);
        v("onCrossfireThreshold", onCrossfireThreshold);
    }

    // An attacker first engages `unit` (this trigger's unit). Unless ignoreWhenOutOfPlay and the
    // unit is out of play: onFiredAt; then onFiredAtByWatched when the attacker is watchedUnit,
    // onFiredAtByMode when the attacker's AI mode kind is attackerModeKind (attackers with an AI
    // module only), onFiredAtByKind when the attacker's unit kind is attackerKind.
    void OnFiredAt(RegisteredUnit& attacker, RegisteredUnit& unit);
    // An air strike begins near `unit`: onAirStrikeWarning, with the same out-of-play rule.
    void OnAirStrikeWarning(RegisteredUnit& striker, RegisteredUnit& unit);
    void RaiseAttackersGone() { onAttackersGone.Invoke(); }
    void RaiseSetDown() { onSetDown.Invoke(); }
    // The events of the pairs whose unit is the contact, in list order.
    void OnUnconfirmedContact(RegisteredUnit& contact);
    void OnConfirmedContact(RegisteredUnit& contact);
    // onEnemyConfirmed, then the pairs of enemyContactEvents whose unit is the contact.
    void OnEnemyConfirmed(RegisteredUnit& contact);
    // Fires the event of every terrain pair whose name equals the given one (exact), in order.
    void OnTerrainChanged(const std::string& name);
    // Adds a unit this trigger's unit has caught in a crossfire, once; while the list holds at
    // least crossfireThreshold units, every new one fires onCrossfireThreshold.
    void AddCrossfireTarget(RegisteredUnit& target);
};

}  // namespace game
