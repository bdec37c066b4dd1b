// QuickBattleSceneSetup: the battle scene's side of a quick battle. When the scene registry
// starts up it calls Apply, which copies the player's choice (QuickBattleSettings) into the
// scene's settings copy and raises the designer events that switch the chosen parts of the scene
// on: the unlimited or the limited variant, one event per chosen unit type, and one event per
// enemy threshold the chosen number of enemy units reaches. A continued saved game keeps the
// scene's own copy and raises nothing (the saved world already holds the battle's objects).
#pragma once

#include <vector>

#include "frontend/quick_battle_setup_screen.h"
#include "mission/registered_parts.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

struct EnemyUnitsThreshold {
    int minimumEnemyUnits = 0;
    engine::Event<> trigger;

    template <class V>
    void Fields(V& v) {
        v("minimumEnemyUnits", minimumEnemyUnits);
        v("trigger", trigger);
    }
};

class QuickBattleSceneSetup : public SceneSetup {
public:
    QuickBattleSettings::Block settings;
    engine::Event<> onUnlimited;
    engine::Event<> onLimited;
    std::vector<EnemyUnitsThreshold> enemyUnitsThresholds;
    // One per unit type, in the order of the settings' unitTypes.
    std::vector<engine::Event<>> unitTypeEvents;

    template <class V>
    void Fields(V& v) {
        v("mode", settings.mode);
        v("unlimited", settings.unlimited);
        v("enemyUnits", settings.enemyUnits);
        v("unitTypes", settings.unitTypes);
        v("onUnlimited", onUnlimited);
        v("onLimited", onLimited);
        v("enemyUnitsThresholds", enemyUnitsThresholds);
        v("unitTypeEvents", unitTypeEvents);
    }

    // Unless a saved game is being continued: the settings copied, the variant event, the events
    // of the chosen unit types in order, then each threshold's trigger whose minimum the enemy
    // number reaches, in array order. Virtual so tests can record the call.
    void Apply() override;
};

}  // namespace game
