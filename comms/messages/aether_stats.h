// AetherStats: the airwaves settings, four shared configuration entries. The three floats are
// tuning values, read from their defaults (the current values are not used): duplicateMemory (the
// seconds the hub holds back a repeated report), signalStep and signalSpread (the noise wobble's
// pace and amplitude; the audio manager reads the spread too). signalVariation's current bool
// switches the wobble on.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "foundation/radio_signal_settings.h"

namespace game {

class AetherStats : public RadioSignalSettings {
public:
    std::shared_ptr<ConfigEntity> duplicateMemory;
    std::shared_ptr<ConfigEntity> signalStep;
    std::shared_ptr<ConfigEntity> signalSpread;
    std::shared_ptr<ConfigEntity> signalVariation;

    // signalVariation's bool; false without it.
    bool IsSignalVarying() const override { return signalVariation && signalVariation->GetBool(); }
    // signalSpread's default float; 0 without it.
    float GetSignalSpread() const override { return signalSpread ? signalSpread->defaultFloat : 0.0f; }

    template <class V>
    void Fields(V& v) {
        v("duplicateMemory", duplicateMemory);
        v("signalStep", signalStep);
        v("signalSpread", signalSpread);
        v("signalVariation", signalVariation);
    }
};

}  // namespace game
