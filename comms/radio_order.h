// RadioOrder: one word slot of a player order, and the eight static vocabulary tables with their
// word and id lookups. So far only the map point name of table 6, which the map point placer
// uses to label tokens; the tables themselves come with the radio.
#pragma once

#include <string>

#include "mission/map_point_key.h"

namespace game {

class RadioOrder {
public:
    // The map point's name: the kind word of table 6, with one blank and the number when the
    // number is 2 or more. An empty table logs a warning and a kind missing from the table gives
    // the kind's enumeration name without the number.
    static std::string WordForIdTable6(MapPointKey key);
};

}  // namespace game
