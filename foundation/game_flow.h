// GameFlow carries the player from the menus into a mission and back and keeps the current
// profile. It is a component that lives for the whole run, with a static interface.
//
// So far it offers the profile reload that the configuration manager calls at start-up (without
// the profile files it loads nothing and says so in a warning) and the entry of the scene loads.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class GameFlow : public engine::Behaviour {
public:
    // Loads the profile at the configuration manager's profile path (or a new default profile)
    // and makes it the current profile.
    static void ReloadProfile();
    // Loads a scene behind the loading screen. With beginChange the scene change starts first
    // (toMenu chooses its variant); then the game flow instance's load coroutine loads sceneName
    // with mode (0 replaces the open scenes, 1 adds the scene). The instance and its coroutine
    // come with the scene loading; until then every call logs the missing instance.
    static void LoadScene(const std::string& sceneName, int mode, bool beginChange, bool toMenu);
};

}  // namespace game
