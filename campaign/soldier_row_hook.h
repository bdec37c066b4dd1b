// SoldierRowHook: how the soldier roster fills a row it made from its soldier row prefab. The
// row carries the soldier detail panel, which shows the soldier under his roster number; the
// campaign's registration fills the slot with the panel's SetSoldier, and a test may put a
// recorder in its place. An empty slot leaves the row as the prefab made it (the roster logs a
// warning).
//
//     if (*SoldierRowHook::setSoldier) (*SoldierRowHook::setSoldier)(row, soldier, number);
#pragma once

#include <functional>
#include <memory>

#include "campaign/qx_soldier_so.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"

namespace game {

struct SoldierRowHook {
    using SetSoldier = std::function<void(engine::GameObject& row, const std::shared_ptr<QX_SoldierSO>& soldier, int number)>;
    static inline engine::EngineStatic<SetSoldier> setSoldier;
};

}  // namespace game
