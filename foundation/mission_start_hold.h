// MissionStartHold: keeps a loaded mission from beginning while the player cannot see it yet --
// the loading screen waiting on its tip, and anything else shown before play (a briefing video).
// Each holder takes the hold under its own name and releases it when it is gone; the mission
// manager begins the mission at its first frame with no hold taken. Until then the mission's
// clock stands, its world does not update and nothing draws from the game's random stream, so
// how long the player reads the tip changes nothing of the mission.
//
//     MissionStartHold::Take("loading screen");      // the screen waits for the player
//     MissionStartHold::Release("loading screen");   // dismissed: the mission may begin
//     if (MissionStartHold::IsHeld()) ...
//
// A holder that takes the hold twice holds it once; releasing a hold not taken does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine_static.h"

namespace game {

class MissionStartHold {
public:
    static void Take(const std::string& holder);
    static void Release(const std::string& holder);
    // Some holder still keeps the mission from beginning.
    static bool IsHeld();

private:
    static inline engine::EngineStatic<std::vector<std::string>> holders;
};

}  // namespace game
