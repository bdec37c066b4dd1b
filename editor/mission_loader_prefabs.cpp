/*
 * Looks up palette entries by the start of their name and turns a stored type number into the text
 * to search with; a number outside the names gives nullopt.
 */
#include "editor/mission_loader_prefabs.h"

#include <array>

namespace game {

const PaletteEntry* MissionLoaderPrefabs::Find(const std::vector<PaletteEntry>& palette, std::string_view text) {
    // Where several names match, list order decides. An empty text matches the first entry,
    // because every string starts with it.
    for (const PaletteEntry& e : palette)
        if (std::string_view(e.name).starts_with(text)) return &e;
    return nullptr;
}

std::optional<std::string_view> PlacedObjectTypeName(int type) {
    static constexpr std::array<std::string_view, 4> kNames{"Crate", "Tent", "Wreck", "Sandbags"};
    if (type < 0 || type >= static_cast<int>(kNames.size())) return std::nullopt;
    return kNames[static_cast<std::size_t>(type)];
}

std::optional<std::string_view> LayeredObjectTypeName(int type) {
    static constexpr std::array<std::string_view, 3> kNames{"Trees", "Smoke", "Ruins"};
    if (type < 0 || type >= static_cast<int>(kNames.size())) return std::nullopt;
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace game
