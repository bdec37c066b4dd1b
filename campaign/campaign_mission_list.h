// CampaignMissionList: the campaign screen's list of campaign missions. So far its mission lookup
// by id, the first place the game flow looks a mission up (saved games, the next mission).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MissionStats;

class CampaignMissionList : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<CampaignMissionList>> instance;

    std::vector<std::shared_ptr<MissionStats>> missions;

    template <class V>
    void Fields(V& v) {
        v("missions", missions);
    }

    // The campaign mission with that id, or none; without a list the missing-instance error and
    // none.
    static std::shared_ptr<MissionStats> FindMissionById(int id);

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
