// WinConditionEvents: a result listener (placed under the mission manager's result listener
// root) that fires onConditionMet when a won mission met a limit: finished within a real-time
// or a game-time limit (strictly less), or with at most so many killed and wounded members of
// the player's side. Each test that passes fires the event once, so one win can fire it three
// times.
#pragma once

#include "mission/mission_result_listener.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class WinConditionEvents : public engine::Behaviour, public MissionResultListener {
public:
    bool checkRealTime = false;
    float realTimeLimit = 0.0f;  // seconds
    bool checkGameTime = false;
    float gameTimeLimit = 0.0f;  // game seconds
    bool checkLosses = false;
    int killedLimit = 0;   // most killed members (counter A2)
    int woundedLimit = 0;  // most wounded members (counter A1)
    engine::Event<> onConditionMet;

    template <class V>
    void Fields(V& v) {
        v("checkRealTime", checkRealTime);
        v("realTimeLimit", realTimeLimit);
        v("checkGameTime", checkGameTime);
        v("gameTimeLimit", gameTimeLimit);
        v("checkLosses", checkLosses);
        v("killedLimit", killedLimit);
        v("woundedLimit", woundedLimit);
        v("onConditionMet", onConditionMet);
    }

    // Nothing unless the mission is won; then the three tests, each independently, in order.
    void OnMissionWon(MissionManager& manager) override;
};

}  // namespace game
