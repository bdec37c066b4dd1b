// The one error text logged when a static call needs a scene instance that is missing.
#pragma once

#include <string_view>

namespace game {

// Logs "<manager>.<operation>: no <manager> instance in the scene" at error level.
void LogMissingInstance(std::string_view manager, std::string_view operation);

}  // namespace game
