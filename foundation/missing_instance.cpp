/*
 * Formats and logs the shared error, for example "LanguageState.Validate: no LanguageState
 * instance in the scene".
 */
#include "foundation/missing_instance.h"

#include <fmt/format.h>

#include "platform/core/debug.h"

namespace game {

void LogMissingInstance(std::string_view manager, std::string_view operation) {
    engine::Debug::LogError(fmt::format("{}.{}: no {} instance in the scene", manager, operation, manager));
}

}  // namespace game
