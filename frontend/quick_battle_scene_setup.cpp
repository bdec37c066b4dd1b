/*
 * Turns the quick battle's settings into scene events: limited or unlimited, then unit types, then
 * enemy thresholds. A continued game keeps the settings already held here and raises nothing.
 */
#include "frontend/quick_battle_scene_setup.h"

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "platform/core/debug.h"

namespace game {

void QuickBattleSceneSetup::Apply() {
    const bool continuing = GameStateFlags::GetFlag3();
    if (!continuing) settings = QuickBattleSettings::current;
    int chosen = 0;
    for (const bool on : settings.unitTypes) chosen += on;
    engine::Debug::Log(fmt::format("QuickBattleSceneSetup: mode {}, {}, {} enemy units, {} unit types{}", settings.mode,
                                   settings.unlimited ? "unlimited" : "limited", settings.enemyUnits, chosen,
                                   continuing ? "; a saved game goes on, nothing switched" : ""));
    if (continuing) return;
    (settings.unlimited ? onUnlimited : onLimited).Invoke();
    // Settings and events pair up by position; the surplus of the longer list is ignored.
    for (std::size_t k = 0; k < settings.unitTypes.size() && k < unitTypeEvents.size(); ++k)
        if (settings.unitTypes[k]) unitTypeEvents[k].Invoke();
    // Thresholds add up: with 12 enemy units, minimums 0 and 10 both fire, 20 does not.
    for (const EnemyUnitsThreshold& t : enemyUnitsThresholds)
        if (settings.enemyUnits >= t.minimumEnemyUnits) t.trigger.Invoke();
}

}  // namespace game
