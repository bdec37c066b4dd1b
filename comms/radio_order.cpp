#include "comms/radio_order.h"

#include <string>

#include "platform/core/debug.h"

namespace game {

std::string RadioOrder::WordForIdTable6(MapPointKey key) {
    // Table 6 is filled by the radio's vocabulary assets, which are not loaded yet.
    engine::Debug::LogWarning("RadioOrder.WordForIdTable6: the map point vocabulary is empty");
    const auto name = MapPointTypeName(key.type);
    return name ? std::string(*name) : std::to_string(key.type);
}

}  // namespace game
