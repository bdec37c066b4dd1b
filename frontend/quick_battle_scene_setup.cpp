#include "frontend/quick_battle_scene_setup.h"

namespace game {

void QuickBattleSceneSetup::Apply() {}

}  // namespace game
