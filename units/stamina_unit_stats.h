// StaminaUnitStats: how a soldier type tires -- stamina used per world unit walked (more at fast
// speed), and two tuning entries shared through the configuration: the stamina regained per
// game second at rest and the drain after which a campaign soldier may suffer from fatigue. A
// shared read-only data asset.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/asset.h"

namespace game {

class StaminaUnitStats : public engine::Asset {
public:
    float drainPerDistance = 0.001f;      // speed modes slow and normal
    float drainPerDistanceFast = 0.003f;  // speed mode fast
    std::shared_ptr<ConfigEntity> recoveryRate;          // its default float
    std::shared_ptr<ConfigEntity> fatigueRollThreshold;  // its default float

    template <class V>
    void Fields(V& v) {
        v("drainPerDistance", drainPerDistance);
        v("drainPerDistanceFast", drainPerDistanceFast);
        v("recoveryRate", recoveryRate);
        v("fatigueRollThreshold", fatigueRollThreshold);
    }
};

}  // namespace game
