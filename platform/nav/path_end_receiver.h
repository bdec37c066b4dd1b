// PathEndReceiver: the one way the pathfinding kit calls back into the game. A component on the
// agent's object that implements it is told when the agent reaches the end of a path.
#pragma once

namespace engine::nav {

class PathEndReceiver {
public:
    virtual ~PathEndReceiver() = default;
    // Called on the main thread, once per path, when the agent stands at its path's last point.
    virtual void OnPathEnd() = 0;
};

}  // namespace engine::nav
