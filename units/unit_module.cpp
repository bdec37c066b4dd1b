/*
 * Gives modules a shared set-up check that logs once per module object, so a different item
 * missing later is refused without a message.
 */
#include "units/unit_module.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

bool UnitModule::SetUpComplete(const char* module, const char* missing) const {
    if (!missing) return true;
    if (!setUpFaultLogged_) {
        setUpFaultLogged_ = true;
        engine::Debug::LogError(fmt::format("{} on {}: no {}; it changes nothing", module, gameObject().path(), missing));
    }
    return false;
}

}  // namespace game
