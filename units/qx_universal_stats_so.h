// QX_UniversalStatsSO: a unit's view of its unit-type stats assets and its campaign unit id.
// Every consumer (the unit, its modules, the computer-controlled behaviour, the radio) reads a
// stat through one getter here. While a campaign is active many getters pass the asset value
// through the campaign's modifier of the same stat for `unitId`; a few (strength, soldier
// counts, schedules) ask the campaign in every game. Outside a campaign the asset value comes
// back unchanged. Nothing writes to the view at run time.
//
// Required assets are not tested for up front: a getter whose asset is missing throws
// MissingStatsAsset, which the frame driver logs, abandoning the operation that asked (a unit
// set-up fault). heliStats, reconStats and the terrain modifiers may be empty.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/asset.h"
#include "units/air_strike_unit_stats.h"
#include "units/arty_unit_stats.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit_stats.h"
#include "units/movement_stats.h"
#include "units/recon_unit_stats.h"
#include "units/terrain_modyficators.h"
#include "units/transport_unit_stats.h"
#include "units/unit_stats.h"

namespace game {

// A stats getter needed an asset that the view does not reference.
class MissingStatsAsset : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QX_UniversalStatsSO : public engine::Asset {
public:
    std::shared_ptr<UnitStats> unitStats;
    std::shared_ptr<MovementStats> movementStats;
    std::shared_ptr<ArtyUnitStats> artyStats;
    std::shared_ptr<TransportUnitStats> transportStats;
    std::shared_ptr<AirStrikeUnitStats> airStrikeStats;
    std::shared_ptr<MedicUnitStats> medicStats;
    std::shared_ptr<HeliUnitStats> heliStats;
    std::shared_ptr<ReconUnitStats> reconStats;
    int unitId = 0;  // the campaign unit id

    template <class V>
    void Fields(V& v) {
        v("unitStats", unitStats);
        v("movementStats", movementStats);
        v("artyStats", artyStats);
        v("transportStats", transportStats);
        v("airStrikeStats", airStrikeStats);
        v("medicStats", medicStats);
        v("heliStats", heliStats);
        v("reconStats", reconStats);
        v("unitId", unitId);
    }

    // Unit-type values.
    UnitKind GetKind() const;
    UnitClass GetClass() const;
    int GetSide() const;
    bool GetIgnoresTerrain() const;
    int GetAllegiance() const;
    int GetStrength() const;        // always asks the campaign
    int GetTargetStrength() const;  // always asks the campaign
    int GetSoldiersPerMember() const;
    // The helicopter's pair for its current flight state when heliStats is set.
    float GetFirepower() const;
    float GetProtection() const;
    float GetStartingMorale() const;
    float GetLossMoraleImpact() const;
    // The recon asset's range when reconStats is set.
    float GetSightRange() const;
    float GetWeaponRange() const;
    float GetFireRange() const;
    float GetMaxAmmunition() const;
    float GetAmmunitionPerEngagement() const;
    float GetMaxEffectiveness() const;
    int GetStartModeValue() const;
    bool GetIgnoresDarkness() const;
    bool GetStartsConcealed() const;
    bool GetWoundedOnly() const;       // always asks the campaign (schedule A)
    bool GetIgnoresAmmunition() const;  // always asks the campaign (schedule B)
    bool GetCanGetLost() const;
    bool GetDetectsConcealed() const;
    float GetConcealedDetectionRange() const;
    bool GetMovesUnderFire() const;  // always asks the campaign (schedule C)
    bool GetNonCombatant() const;
    // Reports about the unit omit its position and reveal no marker.
    bool IsPositionHidden() const;

    // Tuning values.
    float GetBehaviourInterval() const;
    float GetUnderFireMemory() const;
    float GetAccuracy() const;
    float GetMoraleRecoveryRate() const;
    float GetFallBackProtectionFactor() const;
    float GetFallBackFirepowerFactor() const;
    float GetOpenFireProtectionFactor() const;
    float GetOpenFireFirepowerFactor() const;
    float GetKillChance() const;
    float GetCrossfireAngleFactor() const;
    float GetCrossfireAngleFactorAlt() const;
    float GetCrossfireThreshold() const;
    float GetExchangePeriod() const;
    bool GetUnlimitedAmmunition() const;
    bool GetNoConsumption() const;
    bool GetNoReinforcement() const;
    bool GetGridOrders() const;
    float GetGridScatter() const;
    bool GetCrossfireExempt() const;
    float GetMoraleProtectionFactor() const;
    bool GetSide1FirepowerEnabled() const;
    float GetSide1FirepowerFactor() const;
    bool GetLostEnabled() const;
    bool GetAmmunitionFactorEnabled() const;
    float GetAmmunitionFactor() const;
    bool GetStaminaTerrainEnabled() const;
    float GetStaminaTerrainFactor() const;
    bool GetWoundedBleedOut() const;
    float GetFallBackPenalty() const;
    float GetOpenFirePenalty() const;
    float GetCohesionPenalty() const;
    float GetMovingPenalty() const;
    float GetFatiguePenalty() const;
    float GetUnderFirePenalty() const;
    float GetLostThreshold() const;
    float GetFoundThreshold() const;
    float GetWoundedConditionMin() const;
    float GetWoundedCriticalCondition() const;
    float GetWoundedBleedRate() const;
    float GetSuperiorityMargin() const;
    float GetSuperiorityFactor() const;
    float GetSuperiorityMax() const;
    // May be null (a unit type that ignores terrain needs none).
    std::shared_ptr<TerrainModyficators> GetTerrainModifiers() const;
    bool GetLightIgnored() const;
    float GetLightFactor() const;
    float GetMinimumVisibility() const;
    bool GetInvulnerable() const;

    // Campaign-only values: the fallback outside a campaign and for units it does not know.
    float GetTerrainFactorScale() const;  // 1.0
    float GetCrossfireScale() const;      // 1.0
    float GetCrossfireScaleAlt() const;   // 1.0
    float GetMaxStamina() const;          // 1.0
    float GetMineAvoidance() const;       // 1.0
    float GetFuelUseDivisor() const;      // 1.0
    float GetMaxFuel() const;             // 1.0
    float GetEnemySupportMalus() const;   // 0
    float GetSupportBonus() const;        // 0
    // Always ask the campaign; 0 without one. GetAvailableSoldiers returns the campaign's count
    // of soldiers that are alive but unavailable, as the campaign defines that count.
    int GetAvailableSoldiers() const;
    int GetDeadSoldiers() const;

    // Movement values.
    float GetSpeedMode0() const;
    float GetSpeedMode1() const;
    float GetSpeedMode2() const;
    float GetTerrainPenaltyWeight() const;
    bool GetTerrainSlowdown() const;
    bool GetStraightRoute() const;

    // Artillery values.
    float GetArtyRoundDamage() const;
    float GetArtyReload() const;
    float GetArtyMaxRange() const;
    int GetArtyRounds() const;
    float GetArtyBlastRadius() const;
    float GetArtyRoundInterval() const;
    float GetArtyAmmunitionUse() const;

    // Transport values.
    int GetTransportCapacity() const;
    float GetTransportLoadRange() const;
    float GetTransportLoadTime() const;
    float GetTransportUnloadTime() const;
    int GetTransportCargoTypeId() const;

    // Air-strike values.
    float GetAirStrikeDelay() const;
    int GetAirStrikeRounds() const;
    float GetAirStrikeRadius() const;
    float GetAirStrikeRoundInterval() const;
    bool GetAirStrikeSingleUse() const;
    bool GetAirStrikeAvailableAtStart() const;
    float GetAirStrikeCooldown() const;
    bool GetAirStrikeReadyAtStart() const;
    bool GetAirStrikeReportsDelay() const;
    float GetAirStrikeWarningRadius() const;

    // Medic values.
    int GetMedicSupplies() const;
    float GetMedicRadius() const;
    float GetMedicTreatmentTime() const;

    // Recon values (reconStats required).
    float GetReconCooldown() const;
    float GetReconSpeed() const;
    float GetReconLoiterTime() const;
    bool GetReconOrderable() const;
    bool GetReconReadyAtStart() const;
    bool GetReconReportsFlightTime() const;

private:
    const UnitStats& U() const;
    const MovementStats& M() const;
    const ArtyUnitStats& A() const;
    const TransportUnitStats& T() const;
    const AirStrikeUnitStats& S() const;
    const MedicUnitStats& D() const;
    const ReconUnitStats& R() const;
    [[noreturn]] void Missing(const char* field) const;
};

}  // namespace game
