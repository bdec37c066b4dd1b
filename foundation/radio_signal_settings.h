// RadioSignalSettings: the airwaves' signal settings the audio manager reads for the noise bed --
// whether signal levels vary, and how far the noise wobbles around the speaker's level. The asset
// that holds them belongs to the radio, written above the audio side; it derives from this one, so
// the audio manager's "airwaves" field loads it by its path as before.
#pragma once

#include "platform/core/asset.h"

namespace game {

class RadioSignalSettings : public engine::Asset {
public:
    // Signal levels vary (its setting is on).
    virtual bool IsSignalVarying() const = 0;
    // The noise wobble's amplitude; 0 without its setting.
    virtual float GetSignalSpread() const = 0;
};

}  // namespace game
