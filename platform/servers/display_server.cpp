/*
 * Writes a display mode as text, leaving out a refresh rate of 0 or less.
 */
#include "platform/servers/display_server.h"

#include <fmt/format.h>

namespace engine {

std::string Resolution::ToString() const {
    if (refreshRate <= 0) return fmt::format("{} x {}", width, height);
    return fmt::format("{} x {} @ {}Hz", width, height, refreshRate);
}

}  // namespace engine
