// Helpers shared by the mission-runtime tests.
#pragma once

#include <memory>
#include <string>

#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/text_object.h"
#include "mission/map_token_spawner.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "platform/core/engine.h"
#include "campaign/register_types.h"
#include "comms/register_types.h"
#include "foundation/register_types.h"
#include "frontend/register_types.h"
#include "mission/register_types.h"
#include "platform/physics/collider.h"
#include "platform/register_types.h"
#include "units/register_types.h"

namespace game::testing_rig {

// Builds the text with a single AddText call on a new object, so texts made by separate calls
// never share state. The caller gets shared ownership and can hand the result straight to a field
// such as a mission's name or an objective's text.
inline std::shared_ptr<TextObject> Text(const std::string& first) {
    auto t = std::make_shared<TextObject>();
    t->AddText(first);
    return t;
}

}  // namespace game::testing_rig
