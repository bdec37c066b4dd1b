#include "comms/airwaves_hub.h"

#include "foundation/missing_instance.h"
#include "mission/scene_registry.h"

namespace game {

void AirwavesHub::ArmDelayedPlayback() {
    if (!instance) {
        LogMissingInstance("AirwavesHub", "ArmDelayedPlayback");
        return;
    }
    // The delayed dialogue queue arrives with the hub itself; with no queued entry there is
    // nothing to arm.
}

void AirwavesHub::SetRegistry(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("AirwavesHub");
    registry->SetAirwavesHub(*this);
}

void AirwavesHub::Init() {
    instance = this;
    Reset();
}

void AirwavesHub::Tick() {}

void AirwavesHub::Reset() {}

}  // namespace game
