// GameFlow carries the player from the menus into a mission and back and keeps the current
// profile. It is a component that lives for the whole run, with a static interface.
//
// So far it offers only the profile reload that the configuration manager calls at start-up;
// without the profile files it loads nothing and says so in a warning.
#pragma once

#include "platform/core/component.h"

namespace game {

class GameFlow : public engine::Behaviour {
public:
    // Loads the profile at the configuration manager's profile path (or a new default profile)
    // and makes it the current profile.
    static void ReloadProfile();
};

}  // namespace game
