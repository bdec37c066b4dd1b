// The unit's combat values: firepower and protection from the stats with the terrain, stance,
// zone, crossfire, morale and side factors; superiority between units; and the damage exchange
// of each period.
//
// Fields owned here: firepower, protection, zoneProtectionFactor, crossfireFactor, lastPairFactor,
// pairDirectionA, pairDirectionB, terrainProtection, combatValue, damageTaken, damageDealt,
// exchangeTimer, exchangeResult.
#include "units/unit_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "units/unit_body.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

// Recomputes firepower and protection. The behaviour steps call it after contacts and ranges are
// up to date, and SetZoneProtectionFactor calls it at once. Whatever a crossfire hook stored
// during a dropped inner refresh is kept, and the next refresh reads it.
void UnitController::RefreshCombatValues() {
    // The crossfire event may be wired to a hook that refreshes this unit again (ResetStance,
    // SetZoneProtectionFactor); the inner refresh is dropped instead of recursing without end.
    if (refreshingCombatValues_) return;
    refreshingCombatValues_ = true;
    RefreshCombatValuesNow();
    refreshingCombatValues_ = false;
}

// Both values restart from the stats on each run, so the factors never pile up from one refresh to
// the next.
void UnitController::RefreshCombatValuesNow() {
    firepower = stats->GetFirepower();
    protection = stats->GetProtection();
    protection *= ComputeTerrainProtection();
    if (stance == Stance::OpenFire) {
        firepower *= stats->GetOpenFireFirepowerFactor();
        protection *= stats->GetOpenFireProtectionFactor();
    } else if (stance == Stance::FallBack) {
        firepower *= stats->GetFallBackFirepowerFactor();
        protection *= stats->GetFallBackProtectionFactor();
    }
    // The factors multiply: protection 10 with terrain 1.5, zone 0.8 and crossfire 0.5 ends at 6.
    protection = protection * zoneProtectionFactor * ComputeCrossfireFactor();
    if (stats->GetCrossfireExempt()) {
        // Exempt units get no crossfire penalty; on side 0 their protection rises instead as
        // morale falls. Morale 0.25 with a factor of 2 gives 0.75 * 2 + 1 = 2.5, while morale 1
        // leaves protection unchanged.
        protection *= stats->GetSide() == 0 ? (1.0f - morale) * stats->GetMoraleProtectionFactor() + 1.0f : 1.0f;
    }
    if (stats->GetSide1FirepowerEnabled()) firepower *= stats->GetSide() == 1 ? stats->GetSide1FirepowerFactor() : 1.0f;
}

// The factor stays 1 for a unit that ignores terrain, has no body yet or has no modifiers.
float UnitController::ComputeTerrainProtection() {
    terrainProtection = 1.0f;
    if (!stats->GetIgnoresTerrain() && unitBody) {
        if (const auto modifiers = stats->GetTerrainModifiers()) {
            terrainProtection = modifiers->GetFactor(unitBody->GetTerrainTagName()) * stats->GetTerrainFactorScale();
        } else if (!terrainAssetMissingLogged_) {
            // A setup error of the unit type; said once per unit, not at every behaviour step.
            terrainAssetMissingLogged_ = true;
            engine::Debug::LogError(fmt::format("unit {} ({}): its unit type has no terrain modifiers", gameObject().name(), unitId));
        }
    }
    return terrainProtection;
}

// Units that ignore terrain ignore zones too and keep their present factor.
void UnitController::SetZoneProtectionFactor(float factor) {
    if (stats->GetIgnoresTerrain()) return;
    zoneProtectionFactor = factor;
    RefreshCombatValues();
}

// The worst pair of attackers decides: the result is the lowest pair factor and never exceeds 1.
// Besides computing, it notifies the attackers' triggers and raises this unit's crossfire event,
// so calling it has side effects.
float UnitController::ComputeCrossfireFactor() {
    crossfireFactor = 1.0f;
    if (stats->GetCrossfireExempt()) return 1.0f;
    if (observedUnits.size() > 1) {
        const Vector3 here = Position();
        for (const auto& a : observedUnits) {
            for (const auto& b : observedUnits) {
                // Each pair comes up in both orders. The factor is the same either way, but both
                // triggers receive this unit more than once.
                if (!a || !b || a.get() == b.get()) continue;
                pairDirectionA = a->Position() - here;
                pairDirectionB = b->Position() - here;
                const float angle = Vector3::Angle(pairDirectionA, pairDirectionB);
                float c = 0.0f;
                if (stats->GetSide() != 0) {
                    // The wider the angle between two attackers, the lower the factor. At 90
                    // degrees with an angle factor of 1 it is 0.5; attackers with scales 1 and 2
                    // then divide it by the larger, giving 0.25.
                    c = 1.0f - angle / 180.0f * stats->GetCrossfireAngleFactorAlt();
                    const float scale = std::max(b->stats->GetCrossfireScaleAlt(), a->stats->GetCrossfireScaleAlt());
                    // A zero scale would divide by zero and a negative one would flip the sign, so
                    // the unscaled factor is used instead.
                    if (scale > 0.0f) {
                        c = c / scale;
                    } else {
                        engine::Debug::LogError(fmt::format("unit {} ({}): crossfire scale {} of its attackers, ignored",
                                                            gameObject().name(), unitId, scale));
                    }
                } else {
                    // For a side-0 unit this flag only selects which angle factor applies.
                    const float w = stats->GetSide1FirepowerEnabled() ? stats->GetCrossfireAngleFactorAlt()
                                                                      : stats->GetCrossfireAngleFactor();
                    c = (1.0f - angle / 180.0f * w) * stats->GetCrossfireScale();
                }
                lastPairFactor = c;
                if (c < crossfireFactor) crossfireFactor = c;
                if (UnitEventTrigger* t = a->GetEventTrigger()) t->AddCrossfireTarget(*this);
                if (UnitEventTrigger* t = b->GetEventTrigger()) t->AddCrossfireTarget(*this);
            }
        }
    }
    // Raised on each refresh while the check holds, not just on the first. Exempt units have
    // returned before this point.
    if (eventTrigger && IsCaughtInCrossfire()) eventTrigger->onCrossfire.Invoke();
    return crossfireFactor;
}

// The margin comes from this unit's stats, not from a's; ApplySuperiority therefore measures with
// the target's margin. A lead exactly equal to the margin is not enough.
bool UnitController::IsStrongerThan(const UnitController& a, const UnitController& b) const {
    if (a.stats->GetCrossfireExempt() || a.stats->GetIgnoresTerrain() || b.stats->GetCrossfireExempt() ||
        b.stats->GetIgnoresTerrain()) {
        return false;
    }
    return stats->GetSuperiorityMargin() < a.combatValue - b.combatValue;
}

// Superiority can only raise the strength, since the multiplier is at least 1. Values 80 against
// 50 with factor 0.02 give 1.6; a maximum of 1.5 caps that, so strength 10 becomes 15. Without an
// attacker nothing is recorded.
float UnitController::ApplySuperiority(UnitController* attacker, UnitController& target, float strength) {
    if (!attacker) return strength;
    if (target.IsStrongerThan(*attacker, target)) {
        strength *= Mathf::Clamp((attacker->combatValue - target.combatValue) * target.stats->GetSuperiorityFactor() + 1.0f,
                                 1.0f, target.stats->GetSuperiorityMax());
    }
    attacker->lastHitStrength = strength;
    return strength;
}

void UnitController::TickExchange() {
    const float period = stats->GetExchangePeriod();
    if (exchangeTimer >= period) {
        // Tested first, so a unit without firepower gets 3 even when no damage was exchanged.
        if (firepower <= 0.0f) {
            exchangeResult = 3;
        } else if (damageTaken == 0.0f && damageDealt == 0.0f) {
            exchangeResult = 0;
        } else if (damageTaken == damageDealt) {
            exchangeResult = 1;
        } else {
            // 3 means more damage taken than dealt, 2 the reverse; 1 is an equal, nonzero exchange
            // and 0 no damage at all.
            exchangeResult = damageTaken > damageDealt ? 3 : 2;
        }
        ClearExchange();
        exchangeTimer = 0.0f;
    }
    // The clamp stops the timer exactly at the period, and the next tick then closes the exchange.
    exchangeTimer = Mathf::Clamp(exchangeTimer + GameStep(), 0.0f, period);
}

}  // namespace game
