// MissionSelectionMenu: the menu scene's list of built-in missions, from its catalogue asset.
// So far its mission lookup by id, which the game flow asks after the campaign list (saved games,
// the next mission). MissionCatalog is the data asset that lists the built-in missions in order.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MissionStats;

class MissionCatalog : public engine::Asset {
public:
    std::vector<std::shared_ptr<MissionStats>> missions;

    template <class V>
    void Fields(V& v) {
        v("missions", missions);
    }
};

class MissionSelectionMenu : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MissionSelectionMenu>> instance;

    std::shared_ptr<MissionCatalog> catalogue;

    template <class V>
    void Fields(V& v) {
        v("catalogue", catalogue);
    }

    // The built-in mission with that id (an info line when found), or none; without a menu or
    // its catalogue an error and none.
    static std::shared_ptr<MissionStats> FindMissionById(int id);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;
};

}  // namespace game
