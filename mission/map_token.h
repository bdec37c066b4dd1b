// MapToken: a token on the tactical map with its text. It registers with the scene registry
// like any registrant, and the registry calls Init as the last step of the scene start-up.
// (Its dragging, selection and records come with the map tokens; for now the registration and
// the static test of whether the HUD's map overlay holds the map.)
#pragma once

#include <string>

#include "mission/scene_registrant.h"
#include "platform/core/component.h"

namespace game {

class MapToken : public engine::Behaviour, public SceneRegistrant {
public:
    std::string text;

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }

    // True when the HUD's MapOverlayPanel exists and is open or holds its blocking flag.
    static bool IsInteractionBlocked();

    // Hands the token to the registry's token list.
    void RegisterWith(SceneRegistry* registry) override;
    // The token's own start-up, run by the registry after every other manager's.
    virtual void Init() {}
};

}  // namespace game
