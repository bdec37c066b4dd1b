// SceneRegistrant: what a scene object implements to be collected by the scene registry. The
// registry's start-up walks its subtree and calls RegisterWith on each registrant, which hands
// itself to the registry's registration operation of its own kind (a unit to RegisterUnit, the
// mission manager to SetMissionManager, ...).
#pragma once

namespace game {

class SceneRegistry;

class SceneRegistrant {
public:
    virtual ~SceneRegistrant() = default;
    // Registers this object with the registry; a null registry logs an error and registers nothing.
    virtual void RegisterWith(SceneRegistry* registry) = 0;
};

// The error a registrant logs when it is given no registry.
void LogNoRegistry(const char* registrant);

}  // namespace game
