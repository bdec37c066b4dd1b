// ArtyUnit: the unit module of an artillery or mortar battery -- reload, fire missions and their
// rounds. The unit sets it up at spawn (the battery starts ready) and ticks it every frame; the
// radio operator hands it fire orders (SetTarget) and reads its status. An order is checked
// against the reload, the range, the ammunition, the map and the battery being carried, and
// answered on the radio; an accepted order fires `rounds` rounds, one every roundInterval game
// seconds, each hitting every unit within the blast radius of the fire point, friend or foe.
// ArtyRandomTarget orders a battery to fire at a random point near a place (scripted barrages).
#pragma once

#include <vector>

#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class ArtyUnit : public UnitModule {
public:
    float reloadTimer = 240.0f;  // game seconds since the last mission, clamped to the reload time
    engine::Vector3 firePoint{};
    engine::Vector3 requestedPoint{};
    engine::Vector3 aimPoint{};
    bool firing = false;
    int roundsFired = 666;  // 1 plus the rounds fired in the running mission
    float roundTimer = 0.0f;
    float nextReloadTimer = 0.0f;
    bool reloaded = false;
    engine::Ref<UnitController> unit;
    engine::Event<> onOrderAccepted;
    engine::Event<> onMissionComplete;
    engine::Event<> onReloaded;
    engine::Event<> onNoAmmunition;
    float warningMargin = 200.0f;  // map units added to the blast radius for the friendly-fire check
    engine::Event<> onFriendlyFire;
    std::vector<engine::Ref<UnitController>> nearUnits;
    std::vector<engine::Ref<UnitController>> hitUnits;

    template <class V>
    void Fields(V& v) {
        v("onOrderAccepted", onOrderAccepted);
        v("onMissionComplete", onMissionComplete);
        v("onReloaded", onReloaded);
        v("onNoAmmunition", onNoAmmunition);
        v("warningMargin", warningMargin);
        v("onFriendlyFire", onFriendlyFire);
    }

    // The battery; the reload timer at the reload time (ready to fire).
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 100; }
    void SetUp(UnitController& owner) override { Init(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    // The reload step, then the fire-mission step while firing.
    void Tick() override;
    // A fire order on a square: the requested point is its world point; a grid-order unit aims
    // at the point of the square it resolves for it (with scatter). Then CheckOrder on the aim.
    void SetTarget(const GridSquare& square);
    // The first failing check refuses with its report (reloading, out of range, too close, no
    // ammunition, off the map, carried); else the mission starts at the point.
    void CheckOrder(float x, float y, float z);
    // The requested point for grid-order units, else the fire point.
    engine::Vector3 GetTargetPoint() const;
    // Ends a running mission at once, without its report; half reloaded. The rounds counter is
    // left as it is.
    void ResetReload();

    float GetReloadTimer() const { return reloadTimer; }
    void SetReloadTimer(float value) { reloadTimer = value; }
    bool IsFiring() const { return firing; }
    void SetFiring(bool value) { firing = value; }
    int GetRoundsFired() const { return roundsFired; }
    void SetRoundsFired(int value) { roundsFired = value; }

private:
    void FireMissionStep(float step);
    void FireRound();
    // Whether the unit and its stats view are there; the first time they are not, an error.
    bool Configured(const char* what) const;
    mutable bool faultLogged_ = false;
};

class ArtyRandomTarget : public engine::Behaviour {
public:
    engine::Ref<ArtyUnit> artillery;
    bool onlyWhenActive = true;
    float radius = 0.0f;  // map units
    bool armed = false;
    bool gateOpen = false;
    engine::Ref<engine::GameObject> origin;  // the centre; the component's own position when empty

    template <class V>
    void Fields(V& v) {
        v("artillery", artillery);
        v("onlyWhenActive", onlyWhenActive);
        v("radius", radius);
        v("armed", armed);
        v("gateOpen", gateOpen);
        v("origin", origin);
    }

    // Designer hooks: arm and try; the same only while the gate is open; the attempt (a random
    // point within radius of the origin ordered to the battery, when armed and, with
    // onlyWhenActive, the object active); disarm; open or close the gate.
    void Fire();
    void FireIfGated();
    void Try();
    void Disarm() { armed = false; }
    void SetGate(bool open) { gateOpen = open; }
};

}  // namespace game
