/*
 * Turns a map point key into its kind's name, or the kind's number as text when it has no name,
 * and a word into an index of the shared static table6.
 */
#include "comms/radio_order.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/io/text.h"

namespace game {

std::string RadioOrder::WordForIdTable6(MapPointKey key) {
    // Table 6 is filled by the radio's vocabulary assets, which are not loaded yet.
    engine::Debug::LogWarning("RadioOrder.WordForIdTable6: the map point vocabulary is empty");
    const auto name = MapPointTypeName(key.type);
    return name ? std::string(*name) : std::to_string(key.type);
}

int RadioOrder::IdForWord(const std::string& word) {
    if (table6.empty()) {
        engine::Debug::LogWarning("RadioOrder.IdForWord: the map point vocabulary is empty");
        return kUnknownWord;
    }
    const std::string lower = engine::Text::ToLower(word);
    // The lowest index wins: with "hill" at 0 and "hillock" at 1, "Hillock 2" gives 0.
    for (std::size_t i = 0; i < table6.size(); ++i) {
        if (lower.find(engine::Text::ToLower(table6[i])) != std::string::npos) return static_cast<int>(i);
    }
    return kUnknownWord;
}

}  // namespace game
