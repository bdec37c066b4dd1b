// TerrainModyficators: per terrain (a tag name of the pathfinding grid) a protection factor and
// a localised name. A shared data asset referenced by unit types; the unit reads the factor for
// its terrain protection and the name for the unit info panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

class TerrainModyficators : public engine::Asset {
public:
    struct Entry {
        std::string key;
        float factor = 1.0f;
        std::shared_ptr<TextObject> name;

        template <class V>
        void Fields(V& v) {
            v("key", key);
            v("factor", factor);
            v("name", name);
        }
    };

    // The text GetName gives for a terrain without an entry (or an entry without a name).
    static constexpr const char* kUnknownTerrain = "unknown terrain";

    std::vector<Entry> entries;

    template <class V>
    void Fields(V& v) {
        v("entries", entries);
    }

    // factor of the first entry whose key equals the given one exactly; 1.0 when there is none.
    float GetFactor(const std::string& key) const;
    // The current-language name of the first entry with that key; kUnknownTerrain when none.
    std::string GetName(const std::string& key) const;
};

}  // namespace game
