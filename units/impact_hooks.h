// ImpactHooks: where rounds land, told to the presentation. An artillery round, an air-strike
// pass and a mine going off each raise onImpact with their kind and world point, after the
// game has dealt with them; the front end fills the hook (smoke, flash, a shake near the camera)
// and nothing of the game depends on it. Unfilled, nothing happens.
//
//     RaiseImpact(ImpactKind::ArtilleryRound, firePoint);
#pragma once

#include <functional>

#include "platform/core/engine_static.h"
#include "platform/core/vector.h"

namespace game {

enum class ImpactKind { ArtilleryRound = 0, AirStrikePass = 1, MineBlast = 2 };

struct ImpactHooks {
    std::function<void(ImpactKind, engine::Vector3)> onImpact;
};

inline engine::EngineStatic<ImpactHooks> impactHooks;

inline void RaiseImpact(ImpactKind kind, engine::Vector3 point) {
    if (const auto& hook = impactHooks->onImpact) hook(kind, point);
}

}  // namespace game
