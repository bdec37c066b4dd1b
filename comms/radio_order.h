// RadioOrder: one word slot of a player order, and the eight static vocabulary tables with their
// word and id lookups. So far only the map point name of table 6, which the map point placer
// uses to label tokens; the tables themselves come with the radio.
#pragma once

#include <string>
#include <vector>

#include "mission/map_point_key.h"

namespace game {

class RadioOrder {
public:
    // The map point's name: the kind word of table 6, with one blank and the number when the
    // number is 2 or more. An empty table logs a warning and a kind missing from the table gives
    // the kind's enumeration name without the number.
    static std::string WordForIdTable6(MapPointKey key);

    // The id given to a word that is not in the vocabulary.
    static constexpr int kUnknownWord = 11;
    // The words of table 6 (map point kinds), an entry's id being its index; filled by the
    // radio's vocabulary assets.
    static inline std::vector<std::string> table6;
    // The id of the first table-6 entry contained in the word, both lower-cased ("Hill 2" gives
    // the id of "hill"); kUnknownWord when none is. An empty table also logs a warning.
    static int IdForWord(const std::string& word);
};

}  // namespace game
