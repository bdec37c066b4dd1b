// The game speed the presentation's effects follow: the mission clock's speed factor while a
// clock runs the scene, 1 without one (the menus' backdrops move at normal pace).
#pragma once

#include "foundation/mission_clock.h"

namespace game {

inline float PresentationGameSpeed() {
    return MissionClock::instance ? static_cast<float>(MissionClock::GetSpeed()) : 1.0f;
}

}  // namespace game
