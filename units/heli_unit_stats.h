// HeliUnitStats: a helicopter's values by flight state (airborne or landed) and its landing
// rules. It is both the helicopter module's settings and its stats view's heliStats, and it is
// the one unit asset written at run time (flightState), so each helicopter needs its own copy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/clip_set.h"
#include "platform/core/asset.h"

namespace game {

// A helicopter is airborne or landed.
enum class FlightState : int { Airborne = 0, Landed = 1 };

class HeliUnitStats : public engine::Asset {
public:
    FlightState initialState = FlightState::Landed;
    bool applyInitialState = true;
    float airborneFirepower = 3.0f;
    float airborneProtection = 3.0f;
    float landedFirepower = 0.5f;
    float landedProtection = 1.0f;
    float airborneSightRange = 0.2f;
    float airborneWeaponRange = 0.1f;
    float airborneFireRange = 0.1f;
    float landedSightRange = 0.1f;
    float landedWeaponRange = 0.05f;
    float landedFireRange = 0.05f;
    bool autoLandOnArrival = true;
    bool mayLandWhileBusy = false;
    bool landAtMapPoints = true;
    bool restrictLandingTerrain = false;
    std::vector<std::string> landingTerrains;
    std::shared_ptr<ClipSet> landedSounds;
    std::shared_ptr<ClipSet> airborneSounds;
    // The current flight state; written by the helicopter module.
    FlightState flightState = FlightState::Airborne;

    template <class V>
    void Fields(V& v) {
        v("initialState", initialState);
        v("applyInitialState", applyInitialState);
        v("airborneFirepower", airborneFirepower);
        v("airborneProtection", airborneProtection);
        v("landedFirepower", landedFirepower);
        v("landedProtection", landedProtection);
        v("airborneSightRange", airborneSightRange);
        v("airborneWeaponRange", airborneWeaponRange);
        v("airborneFireRange", airborneFireRange);
        v("landedSightRange", landedSightRange);
        v("landedWeaponRange", landedWeaponRange);
        v("landedFireRange", landedFireRange);
        v("autoLandOnArrival", autoLandOnArrival);
        v("mayLandWhileBusy", mayLandWhileBusy);
        v("landAtMapPoints", landAtMapPoints);
        v("restrictLandingTerrain", restrictLandingTerrain);
        v("landingTerrains", landingTerrains);
        v("landedSounds", landedSounds);
        v("airborneSounds", airborneSounds);
        v("flightState", flightState);
    }
};

}  // namespace game
