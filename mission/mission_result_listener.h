// MissionResultListener: implemented by components placed under the mission manager's
// resultListenersRoot (its children and grandchildren); the manager calls OnMissionWon on each,
// in hierarchy order, when the mission is won.
#pragma once

namespace game {

class MissionManager;

class MissionResultListener {
public:
    virtual ~MissionResultListener() = default;
    virtual void OnMissionWon(MissionManager& manager) = 0;
};

}  // namespace game
