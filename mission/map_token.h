// MapToken: a token on the tactical map with its text. (Its behaviour comes with the map tokens;
// for now only the static test of whether the HUD's map overlay holds the map.)
#pragma once

#include "platform/core/component.h"

namespace game {

class MapToken : public engine::Behaviour {
public:
    // True when the HUD's MapOverlayPanel exists and is open or holds its blocking flag.
    static bool IsInteractionBlocked();
};

}  // namespace game
