// GuideRoot: the root of a mission's tutorial guide. The mission manager makes the guide object
// from its template when the mission starts and hands out this component; the guide's steps are
// the object's children. Data only: the step setting remembers the last step entered.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"

namespace game {

class GuideRoot : public engine::Behaviour {
public:
    // Int setting: the id of the last step entered with storing.
    std::shared_ptr<ConfigEntity> stepSetting;

    template <class V>
    void Fields(V& v) {
        v("stepSetting", stepSetting);
    }
};

}  // namespace game
