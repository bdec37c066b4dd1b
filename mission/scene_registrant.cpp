/*
 * Hands a switchable object to the scene registry and words the shared error for a null registry,
 * which for this class names SwitchableObject.RegisterWith.
 */
#include "mission/scene_registrant.h"

#include "foundation/missing_instance.h"
#include "mission/scene_registry.h"
#include "mission/switchable_object.h"

namespace game {

void LogNoRegistry(const char* registrant) { LogMissingInstance("SceneRegistry", std::string(registrant) + ".RegisterWith"); }

void SwitchableObject::RegisterWith(SceneRegistry* registry) {
    if (!registry) {
        LogNoRegistry("SwitchableObject");
        return;
    }
    registry->RegisterSavable(*this);
}

}  // namespace game
