// TimelineStarter: plays the timeline director on its own object when the scene starts (a
// director whose playOnAwake is off waits for it). Without a director it logs one error.
#pragma once

#include "platform/anim/playable_director.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class TimelineStarter : public engine::Behaviour {
public:
    engine::Ref<engine::PlayableDirector> director;

    template <class V>
    void Fields(V&) {}

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
