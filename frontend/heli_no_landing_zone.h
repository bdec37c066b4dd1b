// HeliNoLandingZone: a trigger volume where helicopters may not land. While blockLanding is set,
// a helicopter unit entering the volume refuses to land; leaving it always lets it land again
// (whatever the flag says by then), so no helicopter stays unable to land.
#pragma once

#include "platform/core/component.h"

namespace game {

class HeliNoLandingZone : public engine::Behaviour {
public:
    bool blockLanding = false;

    template <class V>
    void Fields(V& v) {
        v("blockLanding", blockLanding);
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
