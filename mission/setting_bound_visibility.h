// SettingBoundVisibility: an object shown or hidden by a bool configuration entry when it starts
// (its own object, or otherObject when useOtherObject is set). Entries of other types are
// ignored.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class SettingBoundVisibility : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> setting;
    bool useOtherObject = false;
    engine::Ref<engine::GameObject> otherObject;

    template <class V>
    void Fields(V& v) {
        v("setting", setting);
        v("useOtherObject", useOtherObject);
        v("otherObject", otherObject);
    }

    // Activates the target when the entry is true, deactivates it otherwise; nothing without a
    // bool entry, or with useOtherObject and no other object.
    void Apply() {
        if (!setting || setting->valueType != ConfigValueType::Bool) return;
        engine::GameObject* target = useOtherObject ? otherObject.get() : &gameObject();
        if (target) target->SetActive(setting->GetBool());
    }

protected:
    void Start() override { Apply(); }
};

}  // namespace game
