// MissionLoaderPrefabs: the palettes a user mission is built from (data/assets/editor/...): the
// placed sprite props, the layered props, the unit prefabs and the prefab of a random chance
// event. Each entry pairs the name the editor searches by (a prefix test, in list order) with
// the prefab it makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace game {

struct PaletteEntry {
    std::string name;
    std::string prefab;  // prefab path under prefabs/

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("prefab", prefab);
    }
};

class MissionLoaderPrefabs : public engine::Asset {
public:
    std::vector<PaletteEntry> placedObjectPrefabs;
    std::vector<PaletteEntry> layeredObjectPrefabs;
    std::vector<PaletteEntry> unitPrefabs;
    std::string chancePrefab;  // carries a RandomChanceTrigger

    template <class V>
    void Fields(V& v) {
        v("placedObjectPrefabs", placedObjectPrefabs);
        v("layeredObjectPrefabs", layeredObjectPrefabs);
        v("unitPrefabs", unitPrefabs);
        v("chancePrefab", chancePrefab);
    }

    // The first entry whose name starts with text (case-sensitive), or null.
    static const PaletteEntry* Find(const std::vector<PaletteEntry>& palette, std::string_view text);
};

// The props of the two palettes, by the record's objectType; their member names are what the
// palettes are searched with.
enum class PlacedObjectType : int { Crate = 0, Tent = 1, Wreck = 2, Sandbags = 3 };
enum class LayeredObjectType : int { Trees = 0, Smoke = 1, Ruins = 2 };
std::optional<std::string_view> PlacedObjectTypeName(int type);
std::optional<std::string_view> LayeredObjectTypeName(int type);

}  // namespace game
