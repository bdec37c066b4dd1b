// MissionHook: a mission script that puts a map label for one scene object on the map when the
// mission starts, through the HUD's map point list, unless map input is blocked at that moment.
#pragma once

#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class MissionHook : public engine::Behaviour {
public:
    engine::Ref<MapLabelList> labelList;  // the HUD's map point list
    engine::Ref<engine::GameObject> labelledObject;

    template <class V>
    void Fields(V& v) {
        v("labelList", labelList);
        v("labelledObject", labelledObject);
    }

protected:
    // Unless GameStateFlags::IsMapInputBlocked: labelList->SpawnMapLabel(labelledObject, not from
    // the list); an error when either is missing.
    void Start() override;
};

}  // namespace game
