// RadioMessageComposer: turns order entries into radio messages; the airwaves hub keeps it as
// its composer. So far only its registration with the scene registry and the hand-over to the
// hub at the registry's start-up.
#pragma once

#include <memory>
#include <vector>

#include "mission/grid_square.h"
#include "mission/scene_registrant.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace game {

class RadioMessageComposer : public engine::Behaviour, public SceneRegistrant {
public:
    // Stores this composer as the registry's message composer; the registrant operation the
    // registry's collection walk calls. A null registry logs an error.
    void SetRegistry(SceneRegistry* registry);
    void RegisterWith(SceneRegistry* registry) override { SetRegistry(registry); }
    // Hands this composer to the airwaves hub; nothing without a hub (virtual so tests can
    // record the call).
    virtual void Register();
    // The command post's voice of a number and of a grid square, for the panel's playback of the
    // command post's own messages. None until the command post's composer is built.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> NumberClips(int /*number*/) const { return {}; }
    std::vector<std::shared_ptr<engine::audio::AudioClip>> GridSquareClips(const GridSquare& /*square*/) const {
        return {};
    }
};

}  // namespace game
