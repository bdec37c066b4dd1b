/*
 * Looks up a terrain's factor and name by scanning the entries in order, so a later duplicate key
 * is ignored.
 */
#include "units/terrain_modyficators.h"

namespace game {

float TerrainModyficators::GetFactor(const std::string& key) const {
    for (const Entry& e : entries) {
        if (e.key == key) return e.factor;
    }
    return 1.0f;
}

std::string TerrainModyficators::GetName(const std::string& key) const {
    for (const Entry& e : entries) {
        if (e.key == key) return e.name ? e.name->GetText() : kUnknownTerrain;
    }
    return kUnknownTerrain;
}

}  // namespace game
