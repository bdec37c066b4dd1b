/*
 * Adds one map label at start and does nothing afterwards; a blocked map input is a normal case
 * and is not logged.
 */
#include "mission/mission_hook.h"

#include <fmt/format.h>

#include "foundation/game_state_flags.h"
#include "platform/core/debug.h"

namespace game {

void MissionHook::Start() {
    if (GameStateFlags::IsMapInputBlocked()) return;
    MapLabelList* list = labelList.get();
    engine::GameObject* labelled = labelledObject.get();
    // When both references are missing, the message names only the label list.
    if (!list || !labelled) {
        engine::Debug::LogError(fmt::format("MissionHook on '{}': no {}; no map label spawned", gameObject().name(),
                                            list ? "labelled object" : "label list"));
        return;
    }
    list->SpawnMapLabel(*labelled, false);
}

}  // namespace game
