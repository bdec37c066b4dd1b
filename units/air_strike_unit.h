// AirStrikeUnit: the module of a unit that calls air strikes (a forward air controller team or
// an air-support element). The unit sets it up at spawn and ticks it every frame; the radio
// operator hands it strike orders (SetTarget). A call is accepted when the module is available,
// not spent (single use), not striking, past its cooldown and aimed inside the map; after the
// delay the aircraft arrive, the units near the aim point are warned, and `rounds` passes fall
// roundInterval apart, each hitting every unit within the radius except airborne helicopters.
// AirStrikeRandomTarget calls a strike on a random point near itself.
#pragma once

#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class AirStrikeUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;
    bool hasStruck = false;
    bool available = false;
    float delayTimer = 0.0f;  // game seconds since the accepted call
    float roundTimer = 0.0f;  // game seconds since the last pass
    engine::Vector3 aimPoint{};
    engine::Vector3 requestedPoint{};
    bool approaching = false;
    bool striking = false;
    int roundsFired = 0;
    float readiness = 0.0f;  // game seconds since the last accepted call, clamped to the cooldown
    engine::Event<> onCallAccepted;
    engine::Event<> onStrikeBegins;
    engine::Event<> onStrikeEnds;
    engine::Event<> onFriendlyHit;
    engine::Event<> onMixedHit;

    template <class V>
    void Fields(V& v) {
        v("onCallAccepted", onCallAccepted);
        v("onStrikeBegins", onStrikeBegins);
        v("onStrikeEnds", onStrikeEnds);
        v("onFriendlyHit", onFriendlyHit);
        v("onMixedHit", onMixedHit);
    }

    // The unit; readiness at the cooldown when readyAtStart; available from availableAtStart.
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 700; }
    void SetUp(UnitController& owner) override { Init(owner); }
    // The approach, the passes and the cooldown, in that order.
    void Tick() override;
    // A strike order on a square: grid-order units aim at the square they resolve (with
    // scatter); then Fire.
    void SetTarget(const GridSquare& square);
    // Designer hook: aim at the point and call.
    void FireAt(float x, float y, float z);
    // Accepts the call (a call during the approach moves it and restarts the delay) or refuses
    // it with the one refusal report.
    void Fire();
    void SetAvailable(bool value) { available = value; }

private:
    void BeginStrike();
    void Pass();
    // Whether the unit and its stats view are there; the first time they are not, an error.
    bool Configured(const char* what) const;
    mutable bool faultLogged_ = false;
};

class AirStrikeRandomTarget : public engine::Behaviour {
public:
    engine::Ref<AirStrikeUnit> airStrike;
    bool onlyWhenActive = true;
    float radius = 0.0f;  // map units
    bool armed = false;

    template <class V>
    void Fields(V& v) {
        v("airStrike", airStrike);
        v("onlyWhenActive", onlyWhenActive);
        v("radius", radius);
        v("armed", armed);
    }

    // Designer hooks: arm and try; the attempt (a random point within radius of the component,
    // never snapped to a square, when armed and, with onlyWhenActive, the object active);
    // disarm.
    void Fire();
    void Try();
    void Disarm() { armed = false; }
};

}  // namespace game
