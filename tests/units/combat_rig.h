// The world of the combat tests: the unit rig with fighters built in code, each spawned with a
// small collider so that the registry's spatial queries find it, and its ranges computed.
// The rig's map scale is 1/10000: sight 3000, weapon 2000 and fire 1000 map units are 0.3, 0.2
// and 0.1 world units.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "mission/mission_manager.h"
#include "platform/physics/collider.h"
#include "tests/units/unit_rig.h"
#include "units/terrain_modyficators.h"
#include "units/unit_controller.h"

namespace game::testing {

// A unit type of the given side with the ranges above, firepower, protection and meters that
// make a fight.
inline std::shared_ptr<QX_UniversalStatsSO> Fighter(int side, int members = 4) {
    auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    UnitStats& s = *view->unitStats;
    s.side = side;
    s.allegiance = side;
    s.strength = members;
    s.sightRange = 3000;
    s.weaponRange = 2000;
    s.fireRange = 1000;
    s.firepower = 1.0f;
    s.protection = 1.0f;
    s.accuracy = 0.5f;
    s.killChance = 0.3f;
    s.lossMoraleImpact = 1.0f;
    s.underFireMemory = 30.0f;
    s.exchangePeriod = 10.0f;
    s.crossfireThreshold = 0.7f;
    s.crossfireAngleFactor = 0.6f;
    s.crossfireAngleFactorAlt = 0.6f;
    s.lightFactor = 1.0f;
    s.minimumVisibility = 0.2f;
    s.terrainModifiers = std::make_shared<TerrainModyficators>();
    return view;
}

class CombatRig : public UnitRig {
public:
    // A spawned unit with a small collider, so that the registry's spatial queries find it, and
    // its ranges computed.
    UnitParts Unit(const std::string& name, engine::Vector3 at, std::shared_ptr<QX_UniversalStatsSO> view) {
        UnitParts p = MakeUnit(name, at, std::move(view), false);
        p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        p.unit->Spawn();
        p.unit->ComputeRanges();
        return p;
    }

    // Unit with a module of type M on its object before the spawn, so that the unit sets it up;
    // `ready` sees the module first (its settings).
    template <class M, class Ready>
    std::pair<UnitParts, M*> UnitWith(const std::string& name, engine::Vector3 at,
                                      std::shared_ptr<QX_UniversalStatsSO> view, Ready ready) {
        UnitParts p = MakeUnit(name, at, std::move(view), false);
        M& module = p.object->AddComponent<M>();
        ready(module);
        p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        p.unit->Spawn();
        p.unit->ComputeRanges();
        return {p, &module};
    }
};

}  // namespace game::testing
