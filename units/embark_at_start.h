// EmbarkAtStart: at scene start puts a passenger on board a transporter (embark) and/or takes it
// off again (disembark), without checks, timer or report. Nothing unless both are set.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/transport_unit.h"
#include "units/transportable.h"

namespace game {

class EmbarkAtStart : public engine::Behaviour {
public:
    bool embark = false;
    bool disembark = false;
    engine::Ref<TransportUnit> transporter;
    engine::Ref<Transportable> passenger;

    template <class V>
    void Fields(V& v) {
        v("embark", embark);
        v("disembark", disembark);
        v("transporter", transporter);
        v("passenger", passenger);
    }

    void Embark();
    void Disembark();

protected:
    void Start() override;
};

}  // namespace game
