#include "comms/airwaves_hub.h"

#include <string>

#include "foundation/missing_instance.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"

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

RegisteredUnitIdList AirwavesHub::SaveRoster() { return {}; }

void AirwavesHub::RestoreRoster(const RegisteredUnitIdList& list) {
    if (!instance) return;
    for (int id : list.unitIds) {
        if (!SceneRegistry::FindUnitById(id))
            engine::Debug::LogError("AirwavesHub.RestoreRoster: no unit with id " + std::to_string(id));
    }
}

}  // namespace game
