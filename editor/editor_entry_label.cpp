/*
 * Builds the text that names an editor object from its id, the name of its kind and its object's
 * name.
 */
#include "editor/editor_entry_label.h"

#include <fmt/format.h>

#include <array>

#include "platform/core/game_object.h"

namespace game {

std::string_view EditorObjectKindName(int kind) {
    static constexpr std::array<std::string_view, 14> kNames{
        "Event",      "Map marker", "Placed unit", "Dialogue",     "Dialogue group", "Dialogue option", "Map point",
        "Spawn group", "Spawn point", "Map note",  "Placed object", "Layered object", "Point group",   "Route point"};
    if (kind < 1 || kind > static_cast<int>(kNames.size())) return "Unknown";
    // Kinds count from 1 and the array from 0, so kind 4 reads index 3, "Dialogue". The order of
    // the names must therefore match the kind numbers.
    return kNames[static_cast<std::size_t>(kind - 1)];
}

std::string EntryLabel(EditorObject& object) {
    return fmt::format("#{} {}: {}", object.GetId(), EditorObjectKindName(object.kind), object.gameObject().name());
}

}  // namespace game
