// UnitStats: the numbers of one kind of unit -- who it is (kind, class, side, allegiance), its
// strength, firepower, protection, ranges and ammunition, and the tuning values of the combat
// model (penalties, factors, thresholds). A shared read-only data asset under
// data/assets/units/; units never read it directly but through their QX_UniversalStatsSO view.
// Ranges and distances are in map units (times the map scale gives world units).
#pragma once

#include <memory>

#include "platform/core/asset.h"
#include "units/terrain_modyficators.h"

namespace game {

// The kind of a unit type, 0 to 8. The radio picks its kind word by it, computer-controlled units
// and designer hooks filter units by it, and map tokens carry it; which kind is infantry, a
// battery or a truck is the content's choice. Only kind 4 means something to the game itself: a
// unit without behaviour, which ticks its modules and nothing else.
enum class UnitKind : int { NoBehaviour = 4 };

// The class of a unit type: personnel, whose wounded members bleed out, or vehicles, whose
// members are counted one by one (wounded ones too) and get the vehicle lines on the radio.
enum class UnitClass : int { Personnel = 0, Vehicle = 1 };

class UnitStats : public engine::Asset {
public:
    // Direct values.
    UnitKind unitKind{0};
    UnitClass unitClass = UnitClass::Personnel;
    int side = 0;
    bool ignoresTerrain = false;
    int allegiance = 0;
    int strength = 30;
    int soldiersPerMember = 1;
    float firepower = 1.0f;
    float protection = 1.0f;
    float startingMorale = 1.0f;
    float lossMoraleImpact = 1.0f;
    float sightRange = 3.0f;
    float weaponRange = 2.0f;
    float fireRange = 1.0f;
    float maxAmmunition = 1.0f;
    float ammunitionPerEngagement = 0.01f;
    float maxEffectiveness = 1.0f;
    int startModeValue = 0;
    bool ignoresDarkness = false;
    bool startsConcealed = false;
    bool woundedOnly = false;
    bool ignoresAmmunition = false;
    bool canGetLost = false;
    bool detectsConcealed = false;
    float concealedDetectionRange = 0.0f;
    bool movesUnderFire = false;
    bool nonCombatant = false;

    // Tuning values (plain values of the asset; content shares them by copying).
    float behaviourInterval = 0.0f;  // game seconds between two behaviour steps
    float underFireMemory = 0.0f;
    float accuracy = 0.0f;
    float moraleRecoveryRate = 0.0f;
    float fallBackProtectionFactor = 0.0f;
    float fallBackFirepowerFactor = 0.0f;
    float openFireProtectionFactor = 0.0f;
    float openFireFirepowerFactor = 0.0f;
    float killChance = 0.0f;
    float crossfireAngleFactor = 0.0f;
    float crossfireAngleFactorAlt = 0.0f;
    float crossfireThreshold = 0.0f;
    float exchangePeriod = 0.0f;
    bool unlimitedAmmunition = false;
    bool noConsumption = false;
    bool noReinforcement = false;
    bool gridOrders = false;  // destinations and targets snap to grid squares
    int gridScatter = 0;      // squares by which an ordered destination may scatter
    bool crossfireExempt = false;
    float moraleProtectionFactor = 0.0f;
    bool side1FirepowerEnabled = false;
    float side1FirepowerFactor = 0.0f;
    bool lostEnabled = false;
    bool ammunitionFactorEnabled = false;
    bool staminaTerrainEnabled = false;
    float ammunitionFactor = 0.0f;
    float staminaTerrainFactor = 0.0f;
    bool woundedBleedOut = false;
    float fallBackPenalty = 0.0f;
    float openFirePenalty = 0.0f;
    float cohesionPenalty = 0.0f;
    float movingPenalty = 0.0f;
    float fatiguePenalty = 0.0f;
    float underFirePenalty = 0.0f;
    float lostThreshold = 0.0f;
    float foundThreshold = 0.0f;
    float woundedConditionMin = 0.0f;
    float woundedCriticalCondition = 0.0f;
    float woundedBleedRate = 0.0f;
    float superiorityMargin = 0.0f;
    float superiorityFactor = 0.0f;
    float superiorityMax = 0.0f;
    // May be empty for a unit type that ignores terrain.
    std::shared_ptr<TerrainModyficators> terrainModifiers;
    bool lightIgnored = false;
    float lightFactor = 0.0f;
    float minimumVisibility = 0.0f;
    bool invulnerable = false;
    // Reports about the unit give no position and reveal no marker.
    bool positionHidden = false;

    template <class V>
    void Fields(V& v) {
        v("unitKind", unitKind);
        v("unitClass", unitClass);
        v("side", side);
        v("ignoresTerrain", ignoresTerrain);
        v("allegiance", allegiance);
        v("strength", strength);
        v("soldiersPerMember", soldiersPerMember);
        v("firepower", firepower);
        v("protection", protection);
        v("startingMorale", startingMorale);
        v("lossMoraleImpact", lossMoraleImpact);
        v("sightRange", sightRange);
        v("weaponRange", weaponRange);
        v("fireRange", fireRange);
        v("maxAmmunition", maxAmmunition);
        v("ammunitionPerEngagement", ammunitionPerEngagement);
        v("maxEffectiveness", maxEffectiveness);
        v("startModeValue", startModeValue);
        v("ignoresDarkness", ignoresDarkness);
        v("startsConcealed", startsConcealed);
        v("woundedOnly", woundedOnly);
        v("ignoresAmmunition", ignoresAmmunition);
        v("canGetLost", canGetLost);
        v("detectsConcealed", detectsConcealed);
        v("concealedDetectionRange", concealedDetectionRange);
        v("movesUnderFire", movesUnderFire);
        v("nonCombatant", nonCombatant);
        v("behaviourInterval", behaviourInterval);
        v("underFireMemory", underFireMemory);
        v("accuracy", accuracy);
        v("moraleRecoveryRate", moraleRecoveryRate);
        v("fallBackProtectionFactor", fallBackProtectionFactor);
        v("fallBackFirepowerFactor", fallBackFirepowerFactor);
        v("openFireProtectionFactor", openFireProtectionFactor);
        v("openFireFirepowerFactor", openFireFirepowerFactor);
        v("killChance", killChance);
        v("crossfireAngleFactor", crossfireAngleFactor);
        v("crossfireAngleFactorAlt", crossfireAngleFactorAlt);
        v("crossfireThreshold", crossfireThreshold);
        v("exchangePeriod", exchangePeriod);
        v("unlimitedAmmunition", unlimitedAmmunition);
        v("noConsumption", noConsumption);
        v("noReinforcement", noReinforcement);
        v("gridOrders", gridOrders);
        v("gridScatter", gridScatter);
        v("crossfireExempt", crossfireExempt);
        v("moraleProtectionFactor", moraleProtectionFactor);
        v("side1FirepowerEnabled", side1FirepowerEnabled);
        v("side1FirepowerFactor", side1FirepowerFactor);
        v("lostEnabled", lostEnabled);
        v("ammunitionFactorEnabled", ammunitionFactorEnabled);
        v("staminaTerrainEnabled", staminaTerrainEnabled);
        v("ammunitionFactor", ammunitionFactor);
        v("staminaTerrainFactor", staminaTerrainFactor);
        v("woundedBleedOut", woundedBleedOut);
        v("fallBackPenalty", fallBackPenalty);
        v("openFirePenalty", openFirePenalty);
        v("cohesionPenalty", cohesionPenalty);
        v("movingPenalty", movingPenalty);
        v("fatiguePenalty", fatiguePenalty);
        v("underFirePenalty", underFirePenalty);
        v("lostThreshold", lostThreshold);
        v("foundThreshold", foundThreshold);
        v("woundedConditionMin", woundedConditionMin);
        v("woundedCriticalCondition", woundedCriticalCondition);
        v("woundedBleedRate", woundedBleedRate);
        v("superiorityMargin", superiorityMargin);
        v("superiorityFactor", superiorityFactor);
        v("superiorityMax", superiorityMax);
        v("terrainModifiers", terrainModifiers);
        v("lightIgnored", lightIgnored);
        v("lightFactor", lightFactor);
        v("minimumVisibility", minimumVisibility);
        v("invulnerable", invulnerable);
        v("positionHidden", positionHidden);
    }
};

}  // namespace game
