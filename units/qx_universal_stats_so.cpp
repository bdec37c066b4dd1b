/*
 * Answers questions about a unit's stats from its unit-type assets and, for many of them, the
 * campaign. A getter typically reaches its asset through a one-letter accessor, which throws when
 * the pointer is empty, and may hand the value to InCampaign, which runs the getter's lambda only
 * while the campaign is active. Two lambda forms recur: one passes in the asset value and takes
 * the answer as final, the other asks for a factor, with 1.0 as fallback, and multiplies or
 * divides by it. Nothing is cached here, so a change of campaign or flight state shows in the next
 * call.
 */
#include "units/qx_universal_stats_so.h"

#include "units/unit_campaign.h"

namespace game {
namespace {

// Fetched anew at every use, so the view keeps no reference to the campaign between calls.
UnitCampaign& Campaign() { return UnitCampaign::Get(); }

// A campaign modifier that applies only while the campaign is active.
template <class F>
float InCampaign(float value, F&& campaign) {
    // The caller computes value before this test, so a missing asset throws outside a campaign
    // too. The callback runs only when the campaign is active; otherwise value comes back
    // untouched.
    return Campaign().IsActive() ? campaign(value) : value;
}

}  // namespace

void QX_UniversalStatsSO::Missing(const char* field) const {
    // A view without a name is identified by its asset path, so the message still tells which one
    // is incomplete.
    throw MissingStatsAsset("stats view '" + (name.empty() ? assetPath : name) + "' has no " + field);
}

// Missing never returns, so the dereference is reached only when the asset is present. The view
// keeps its share of ownership and the caller gets a plain reference, to be used at once rather
// than stored. The six accessors that follow work the same way for their own assets.
const UnitStats& QX_UniversalStatsSO::U() const {
    if (!unitStats) Missing("unitStats");
    return *unitStats;
}
const MovementStats& QX_UniversalStatsSO::M() const {
    if (!movementStats) Missing("movementStats");
    return *movementStats;
}
const ArtyUnitStats& QX_UniversalStatsSO::A() const {
    if (!artyStats) Missing("artyStats");
    return *artyStats;
}
const TransportUnitStats& QX_UniversalStatsSO::T() const {
    if (!transportStats) Missing("transportStats");
    return *transportStats;
}
const AirStrikeUnitStats& QX_UniversalStatsSO::S() const {
    if (!airStrikeStats) Missing("airStrikeStats");
    return *airStrikeStats;
}
const MedicUnitStats& QX_UniversalStatsSO::D() const {
    if (!medicStats) Missing("medicStats");
    return *medicStats;
}
const ReconUnitStats& QX_UniversalStatsSO::R() const {
    if (!reconStats) Missing("reconStats");
    return *reconStats;
}

// Unit-type values.
UnitKind QX_UniversalStatsSO::GetKind() const { return U().unitKind; }
UnitClass QX_UniversalStatsSO::GetClass() const { return U().unitClass; }
int QX_UniversalStatsSO::GetSide() const { return U().side; }
bool QX_UniversalStatsSO::GetIgnoresTerrain() const { return U().ignoresTerrain; }
int QX_UniversalStatsSO::GetAllegiance() const { return U().allegiance; }
// There is no IsActive test here: the campaign is asked in every game and receives the asset's
// strength. GetTargetStrength passes the same field, so the two results differ only by what the
// campaign answers.
int QX_UniversalStatsSO::GetStrength() const { return Campaign().GetUnitStrength(unitId, U().strength); }
int QX_UniversalStatsSO::GetTargetStrength() const { return Campaign().GetUnitTargetSize(unitId, U().strength); }
int QX_UniversalStatsSO::GetSoldiersPerMember() const { return U().soldiersPerMember; }

// unitStats is read first even for a helicopter, so it must be set although heliStats then
// replaces its value. Only FlightState::Landed selects the landed figure; every other state counts
// as airborne. The campaign adjusts whichever figure was selected.
float QX_UniversalStatsSO::GetFirepower() const {
    float value = U().firepower;
    if (heliStats) value = heliStats->flightState == FlightState::Landed ? heliStats->landedFirepower : heliStats->airborneFirepower;
    return InCampaign(value, [this](float v) { return Campaign().GetUnitStat(1, unitId, v); });
}

// Makes the same choice as GetFirepower, so both figures switch together when flightState changes.
// Only the campaign stat differs: 4 here, 1 there.
float QX_UniversalStatsSO::GetProtection() const {
    float value = U().protection;
    if (heliStats) value = heliStats->flightState == FlightState::Landed ? heliStats->landedProtection : heliStats->airborneProtection;
    return InCampaign(value, [this](float v) { return Campaign().GetUnitStat(4, unitId, v); });
}

// The one getter that goes through GetUnitOne, which takes no stat number.
float QX_UniversalStatsSO::GetStartingMorale() const {
    return InCampaign(U().startingMorale, [this](float v) { return Campaign().GetUnitOne(unitId, v); });
}
// Divides, so a larger campaign factor lowers the impact: 0.3 with a factor of 1.5 gives 0.2. The
// fallback of 1.0f leaves the asset value as it is.
float QX_UniversalStatsSO::GetLossMoraleImpact() const {
    return InCampaign(U().lossMoraleImpact, [this](float v) { return v / Campaign().GetUnitStat(15, unitId, 1.0f); });
}
// With reconStats set, U() is not evaluated, so a recon view without unitStats still gets an
// answer. The recon range takes the place of the unit's, and the campaign then works on that.
float QX_UniversalStatsSO::GetSightRange() const {
    const float value = reconStats ? reconStats->sightRange : U().sightRange;
    return InCampaign(value, [this](float v) { return Campaign().GetUnitStat(20, unitId, v); });
}
// Picks its source as GetSightRange does. GetFireRange has no such recon variant and needs
// unitStats in every case.
float QX_UniversalStatsSO::GetWeaponRange() const {
    const float value = reconStats ? reconStats->weaponRange : U().weaponRange;
    return InCampaign(value, [this](float v) { return Campaign().GetUnitStat(11, unitId, v); });
}
float QX_UniversalStatsSO::GetFireRange() const {
    return InCampaign(U().fireRange, [this](float v) { return Campaign().GetUnitStat(2, unitId, v); });
}
// The asset value goes in and the campaign's answer is the final figure: 100 in and 120 back means
// 120, not a product of the two.
float QX_UniversalStatsSO::GetMaxAmmunition() const {
    return InCampaign(U().maxAmmunition, [this](float v) { return Campaign().GetUnitStat(0, unitId, v); });
}
float QX_UniversalStatsSO::GetAmmunitionPerEngagement() const { return U().ammunitionPerEngagement; }
float QX_UniversalStatsSO::GetMaxEffectiveness() const { return U().maxEffectiveness; }
int QX_UniversalStatsSO::GetStartModeValue() const { return U().startModeValue; }
bool QX_UniversalStatsSO::GetIgnoresDarkness() const { return U().ignoresDarkness; }
bool QX_UniversalStatsSO::GetStartsConcealed() const { return U().startsConcealed; }
// The three schedule getters ('A', 'B' and 'C') bypass InCampaign. The asset's flag is only an
// input; what the campaign returns is the result, whether or not it is active.
bool QX_UniversalStatsSO::GetWoundedOnly() const { return Campaign().IsUnitScheduled('A', unitId, U().woundedOnly); }
bool QX_UniversalStatsSO::GetIgnoresAmmunition() const { return Campaign().IsUnitScheduled('B', unitId, U().ignoresAmmunition); }
bool QX_UniversalStatsSO::GetCanGetLost() const { return U().canGetLost; }
bool QX_UniversalStatsSO::GetDetectsConcealed() const { return U().detectsConcealed; }
float QX_UniversalStatsSO::GetConcealedDetectionRange() const { return U().concealedDetectionRange; }
bool QX_UniversalStatsSO::GetMovesUnderFire() const { return Campaign().IsUnitScheduled('C', unitId, U().movesUnderFire); }
bool QX_UniversalStatsSO::GetNonCombatant() const { return U().nonCombatant; }
bool QX_UniversalStatsSO::IsPositionHidden() const { return U().positionHidden; }

// Tuning values.
float QX_UniversalStatsSO::GetBehaviourInterval() const { return U().behaviourInterval; }
float QX_UniversalStatsSO::GetUnderFireMemory() const { return U().underFireMemory; }
float QX_UniversalStatsSO::GetAccuracy() const { return U().accuracy; }
// Here the campaign supplies a factor: 0.5 with a factor of 1.2 gives 0.6. The fallback has to be
// 1.0f and not v, or a campaign that hands the fallback back would give v * v.
float QX_UniversalStatsSO::GetMoraleRecoveryRate() const {
    return InCampaign(U().moraleRecoveryRate, [this](float v) { return v * Campaign().GetUnitStat(16, unitId, 1.0f); });
}
float QX_UniversalStatsSO::GetFallBackProtectionFactor() const { return U().fallBackProtectionFactor; }
float QX_UniversalStatsSO::GetFallBackFirepowerFactor() const { return U().fallBackFirepowerFactor; }
float QX_UniversalStatsSO::GetOpenFireProtectionFactor() const { return U().openFireProtectionFactor; }
float QX_UniversalStatsSO::GetOpenFireFirepowerFactor() const { return U().openFireFirepowerFactor; }
float QX_UniversalStatsSO::GetKillChance() const { return U().killChance; }
float QX_UniversalStatsSO::GetCrossfireAngleFactor() const { return U().crossfireAngleFactor; }
float QX_UniversalStatsSO::GetCrossfireAngleFactorAlt() const { return U().crossfireAngleFactorAlt; }
float QX_UniversalStatsSO::GetCrossfireThreshold() const { return U().crossfireThreshold; }
float QX_UniversalStatsSO::GetExchangePeriod() const { return U().exchangePeriod; }
bool QX_UniversalStatsSO::GetUnlimitedAmmunition() const { return U().unlimitedAmmunition; }
bool QX_UniversalStatsSO::GetNoConsumption() const { return U().noConsumption; }
bool QX_UniversalStatsSO::GetNoReinforcement() const { return U().noReinforcement; }
bool QX_UniversalStatsSO::GetGridOrders() const { return U().gridOrders; }
float QX_UniversalStatsSO::GetGridScatter() const { return static_cast<float>(U().gridScatter); }
bool QX_UniversalStatsSO::GetCrossfireExempt() const { return U().crossfireExempt; }
float QX_UniversalStatsSO::GetMoraleProtectionFactor() const { return U().moraleProtectionFactor; }
bool QX_UniversalStatsSO::GetSide1FirepowerEnabled() const { return U().side1FirepowerEnabled; }
float QX_UniversalStatsSO::GetSide1FirepowerFactor() const { return U().side1FirepowerFactor; }
bool QX_UniversalStatsSO::GetLostEnabled() const { return U().lostEnabled; }
bool QX_UniversalStatsSO::GetAmmunitionFactorEnabled() const { return U().ammunitionFactorEnabled; }
float QX_UniversalStatsSO::GetAmmunitionFactor() const { return U().ammunitionFactor; }
bool QX_UniversalStatsSO::GetStaminaTerrainEnabled() const { return U().staminaTerrainEnabled; }
float QX_UniversalStatsSO::GetStaminaTerrainFactor() const { return U().staminaTerrainFactor; }
bool QX_UniversalStatsSO::GetWoundedBleedOut() const { return U().woundedBleedOut; }
float QX_UniversalStatsSO::GetFallBackPenalty() const { return U().fallBackPenalty; }
float QX_UniversalStatsSO::GetOpenFirePenalty() const { return U().openFirePenalty; }
float QX_UniversalStatsSO::GetCohesionPenalty() const { return U().cohesionPenalty; }
float QX_UniversalStatsSO::GetMovingPenalty() const { return U().movingPenalty; }
float QX_UniversalStatsSO::GetFatiguePenalty() const { return U().fatiguePenalty; }
float QX_UniversalStatsSO::GetUnderFirePenalty() const { return U().underFirePenalty; }
float QX_UniversalStatsSO::GetLostThreshold() const { return U().lostThreshold; }
float QX_UniversalStatsSO::GetFoundThreshold() const { return U().foundThreshold; }
float QX_UniversalStatsSO::GetWoundedConditionMin() const { return U().woundedConditionMin; }
float QX_UniversalStatsSO::GetWoundedCriticalCondition() const { return U().woundedCriticalCondition; }
float QX_UniversalStatsSO::GetWoundedBleedRate() const { return U().woundedBleedRate; }
float QX_UniversalStatsSO::GetSuperiorityMargin() const { return U().superiorityMargin; }
// Only the factor is scaled by the campaign. GetSuperiorityMargin and GetSuperiorityMax return the
// asset values as they stand, so a larger factor does not raise the maximum with it.
float QX_UniversalStatsSO::GetSuperiorityFactor() const {
    return InCampaign(U().superiorityFactor, [this](float v) { return v * Campaign().GetUnitStat(10, unitId, 1.0f); });
}
float QX_UniversalStatsSO::GetSuperiorityMax() const { return U().superiorityMax; }
// Returned as a shared pointer, so the caller shares ownership. Empty modifiers come back without
// a throw, while a missing unitStats still throws.
std::shared_ptr<TerrainModyficators> QX_UniversalStatsSO::GetTerrainModifiers() const {
    return U().terrainModifiers;
}
bool QX_UniversalStatsSO::GetLightIgnored() const { return U().lightIgnored; }
float QX_UniversalStatsSO::GetLightFactor() const { return U().lightFactor; }
float QX_UniversalStatsSO::GetMinimumVisibility() const { return U().minimumVisibility; }
bool QX_UniversalStatsSO::GetInvulnerable() const { return U().invulnerable; }

// Campaign-only values.
float QX_UniversalStatsSO::GetTerrainFactorScale() const {
    // From here to GetSupportBonus no asset is read, so these getters answer even on a view that
    // references none. The 1.0f serves twice: as the result outside a campaign and as the fallback
    // handed to the campaign.
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(22, unitId, v); });
}
float QX_UniversalStatsSO::GetCrossfireScale() const {
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(6, unitId, v); });
}
float QX_UniversalStatsSO::GetCrossfireScaleAlt() const {
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(7, unitId, v); });
}
float QX_UniversalStatsSO::GetMaxStamina() const {
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(21, unitId, v); });
}
float QX_UniversalStatsSO::GetMineAvoidance() const {
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(25, unitId, v); });
}
float QX_UniversalStatsSO::GetFuelUseDivisor() const {
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(9, unitId, v); });
}
float QX_UniversalStatsSO::GetMaxFuel() const {
    return InCampaign(1.0f, [this](float v) { return Campaign().GetUnitStat(8, unitId, v); });
}
// This getter and GetSupportBonus start from 0.0f, where the ones above start from 1.0f. Used as a
// plain multiplier, that default would reduce the product to 0.
float QX_UniversalStatsSO::GetEnemySupportMalus() const {
    return InCampaign(0.0f, [this](float v) { return Campaign().GetUnitStat(14, unitId, v); });
}
float QX_UniversalStatsSO::GetSupportBonus() const {
    return InCampaign(0.0f, [this](float v) { return Campaign().GetUnitStat(13, unitId, v); });
}
int QX_UniversalStatsSO::GetAvailableSoldiers() const { return Campaign().GetUnavailableSoldierCount(unitId, 0); }
int QX_UniversalStatsSO::GetDeadSoldiers() const { return Campaign().GetDeadSoldierCount(unitId, 0); }

// Movement values.
float QX_UniversalStatsSO::GetSpeedMode0() const {
    // The three speed getters share stat 17, which keeps the modes in proportion: speeds of 2, 4
    // and 6 with a factor of 1.5 become 3, 6 and 9. Changing the stat or the formula in one of
    // them alone would break that.
    return InCampaign(M().speedMode0, [this](float v) { return v * Campaign().GetUnitStat(17, unitId, 1.0f); });
}
float QX_UniversalStatsSO::GetSpeedMode1() const {
    return InCampaign(M().speedMode1, [this](float v) { return v * Campaign().GetUnitStat(17, unitId, 1.0f); });
}
float QX_UniversalStatsSO::GetSpeedMode2() const {
    return InCampaign(M().speedMode2, [this](float v) { return v * Campaign().GetUnitStat(17, unitId, 1.0f); });
}
float QX_UniversalStatsSO::GetTerrainPenaltyWeight() const {
    // Divides, unlike the speeds: a weight of 1.0 with a factor of 2 gives 0.5, so a higher
    // campaign factor means a lighter terrain penalty.
    return InCampaign(M().terrainPenaltyWeight, [this](float v) { return v / Campaign().GetUnitStat(23, unitId, 1.0f); });
}
bool QX_UniversalStatsSO::GetTerrainSlowdown() const { return M().terrainSlowdown; }
bool QX_UniversalStatsSO::GetStraightRoute() const { return M().straightRoute; }

// Artillery values.
float QX_UniversalStatsSO::GetArtyRoundDamage() const {
    // For damage, reload, range and blast radius the campaign's answer is the final value. The
    // round count, round interval and ammunition use come from the asset alone, even in a
    // campaign.
    return InCampaign(A().roundDamage, [this](float v) { return Campaign().GetUnitStat(27, unitId, v); });
}
float QX_UniversalStatsSO::GetArtyReload() const {
    // Stat 3 is also read by GetReconCooldown, so a campaign value for it reaches both getters of
    // a view with this unitId.
    return InCampaign(A().reloadTime, [this](float v) { return Campaign().GetUnitStat(3, unitId, v); });
}
float QX_UniversalStatsSO::GetArtyMaxRange() const {
    return InCampaign(A().maxRange, [this](float v) { return Campaign().GetUnitStat(19, unitId, v); });
}
int QX_UniversalStatsSO::GetArtyRounds() const { return A().rounds; }
float QX_UniversalStatsSO::GetArtyBlastRadius() const {
    return InCampaign(A().blastRadius, [this](float v) { return Campaign().GetUnitStat(28, unitId, v); });
}
float QX_UniversalStatsSO::GetArtyRoundInterval() const { return A().roundInterval; }
float QX_UniversalStatsSO::GetArtyAmmunitionUse() const { return A().ammunitionPerMission; }

// Transport values.
int QX_UniversalStatsSO::GetTransportCapacity() const { return T().capacity; }
float QX_UniversalStatsSO::GetTransportLoadRange() const { return T().loadRange; }
float QX_UniversalStatsSO::GetTransportLoadTime() const {
    // Loading and unloading are both divided by stat 12, so one factor shortens the two alike: a
    // time of 10 with a factor of 2 gives 5. A factor below 1 lengthens them.
    return InCampaign(T().loadTime, [this](float v) { return v / Campaign().GetUnitStat(12, unitId, 1.0f); });
}
float QX_UniversalStatsSO::GetTransportUnloadTime() const {
    return InCampaign(T().unloadTime, [this](float v) { return v / Campaign().GetUnitStat(12, unitId, 1.0f); });
}
int QX_UniversalStatsSO::GetTransportCargoTypeId() const { return T().cargoTypeId; }

// Air-strike values.
float QX_UniversalStatsSO::GetAirStrikeDelay() const {
    // The campaign can change this delay but not the cooldown, which GetAirStrikeCooldown reads
    // straight from the asset.
    return InCampaign(S().delay, [this](float v) { return Campaign().GetUnitStat(5, unitId, v); });
}
int QX_UniversalStatsSO::GetAirStrikeRounds() const { return S().rounds; }
float QX_UniversalStatsSO::GetAirStrikeRadius() const {
    // Only this radius passes through the campaign. GetAirStrikeWarningRadius keeps the asset
    // value, so the two do not grow together.
    return InCampaign(S().radius, [this](float v) { return Campaign().GetUnitStat(18, unitId, v); });
}
float QX_UniversalStatsSO::GetAirStrikeRoundInterval() const { return S().roundInterval; }
bool QX_UniversalStatsSO::GetAirStrikeSingleUse() const { return S().singleUse; }
bool QX_UniversalStatsSO::GetAirStrikeAvailableAtStart() const { return S().availableAtStart; }
float QX_UniversalStatsSO::GetAirStrikeCooldown() const { return S().cooldown; }
bool QX_UniversalStatsSO::GetAirStrikeReadyAtStart() const { return S().readyAtStart; }
bool QX_UniversalStatsSO::GetAirStrikeReportsDelay() const { return S().reportsDelay; }
float QX_UniversalStatsSO::GetAirStrikeWarningRadius() const { return S().warningRadius; }

// Medic values.
int QX_UniversalStatsSO::GetMedicSupplies() const {
    // InCampaign works on floats, so this whole-number count makes the same active test itself and
    // calls the separate GetUnitStat24. Both branches go through D(), so a missing medicStats
    // throws either way.
    return Campaign().IsActive() ? Campaign().GetUnitStat24(unitId, D().supplies) : D().supplies;
}
// Search radius and treatment time ignore the campaign; of the medic values only the supplies are
// adjusted.
float QX_UniversalStatsSO::GetMedicRadius() const { return D().searchRadius; }
float QX_UniversalStatsSO::GetMedicTreatmentTime() const { return D().treatmentTime; }

// Recon values.
float QX_UniversalStatsSO::GetReconCooldown() const {
    // R() throws when reconStats is empty, whereas the sight and weapon ranges then fall back to
    // unitStats. Call the recon getters only on a view that has the recon asset.
    return InCampaign(R().cooldown, [this](float v) { return Campaign().GetUnitStat(3, unitId, v); });
}
float QX_UniversalStatsSO::GetReconSpeed() const { return R().speed; }
float QX_UniversalStatsSO::GetReconLoiterTime() const { return R().loiterTime; }
bool QX_UniversalStatsSO::GetReconOrderable() const { return R().orderable; }
bool QX_UniversalStatsSO::GetReconReadyAtStart() const { return R().readyAtStart; }
bool QX_UniversalStatsSO::GetReconReportsFlightTime() const { return R().reportsFlightTime; }

}  // namespace game
