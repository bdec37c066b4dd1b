// AreaTrigger: an area that pulls units to its centre. Every frame while a mission runs (not
// while paused) and the component is enabled, each live unit within the radius whose side (or
// allegiance) matches is sent to the trigger's position through UnitLeash::SendUnitTo. A unit
// whose destination marker already stands on the centre is left alone: sending it again would
// recompute its path every frame. A unit without a destination marker is left alone too. The
// trigger can be placed switched off and switched on by a designer event (its enabled flag).
#pragma once

#include "platform/core/component.h"

namespace game {

class RegisteredUnit;

class AreaTrigger : public engine::Behaviour {
public:
    float radius = 0.0f;  // map units
    bool bySide = true;
    int side = 0;
    bool byAllegiance = false;
    int allegiance = 0;
    int speedMode = 1;  // the unit body's speed mode (units/unit_body.h): 0 slow, 1 normal, 2 fast
    bool skipAiModes = false;

    template <class V>
    void Fields(V& v) {
        v("radius", radius);
        v("bySide", bySide);
        v("side", side);
        v("byAllegiance", byAllegiance);
        v("allegiance", allegiance);
        v("speedMode", speedMode);
        v("skipAiModes", skipAiModes);
    }

    // One pass over the units in the area (the frame update calls it).
    void PullUnits();

protected:
    void Update() override;

private:
    void Pull(RegisteredUnit& unit);
};

}  // namespace game
