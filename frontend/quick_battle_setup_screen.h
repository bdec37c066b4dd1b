// QuickBattleSetupScreen: the quick-battle set-up screen, one quick-battle mission per mode. So
// far its mission lookup by id, the game flow's last place to look a mission up.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MissionStats;

class QuickBattleSetupScreen : public engine::Behaviour {
public:
    // The registered screen.
    static inline engine::EngineStatic<engine::Ref<QuickBattleSetupScreen>> screen;

    std::vector<std::shared_ptr<MissionStats>> missions;

    template <class V>
    void Fields(V& v) {
        v("missions", missions);
    }

    // The first of missions with that id, or none; without a registered screen an error and
    // none.
    static std::shared_ptr<MissionStats> FindMission(int id);

protected:
    void Awake() override { screen = this; }
    void OnDestroy() override;
};

}  // namespace game
