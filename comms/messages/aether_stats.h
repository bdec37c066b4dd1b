// AetherStats: the airwaves settings, four shared configuration entries. The audio manager reads
// the default float of signalSpread (the amplitude of the noise wobble) and the current bool of
// signalVariation (noise modulation on); the hub reads all four.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/asset.h"

namespace game {

class AetherStats : public engine::Asset {
public:
    std::shared_ptr<ConfigEntity> duplicateMemory;
    std::shared_ptr<ConfigEntity> signalStep;
    std::shared_ptr<ConfigEntity> signalSpread;
    std::shared_ptr<ConfigEntity> signalVariation;

    template <class V>
    void Fields(V& v) {
        v("duplicateMemory", duplicateMemory);
        v("signalStep", signalStep);
        v("signalSpread", signalSpread);
        v("signalVariation", signalVariation);
    }
};

}  // namespace game
