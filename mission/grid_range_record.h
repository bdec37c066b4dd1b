// GridRangeRecord: a rectangle of grid squares (inclusive column and row ranges) in the map
// grid's area list. Map squares belong to the playable map; CutOut squares are cut out of it
// and raise onEnter whenever MapGrid::IsInsideMap tests one of them; other kinds are ignored.
#pragma once

#include <string>
#include <utility>

#include "platform/core/event.h"

namespace game {

// What a grid range does to the playable map.
enum class GridAreaKind : int { Map = 0, CutOut = 1 };

struct GridRangeRecord {
    std::string name;
    GridAreaKind kind = GridAreaKind::Map;
    int minColumn = 0;
    int maxColumn = 0;
    int minRow = 0;
    int maxRow = 0;
    engine::Event<> onEnter;

    GridRangeRecord() = default;
    GridRangeRecord(std::string n, GridAreaKind k, int minC, int maxC, int minR, int maxR)
        : name(std::move(n)), kind(k), minColumn(minC), maxColumn(maxC), minRow(minR), maxRow(maxR) {}

    bool Contains(int column, int row) const {
        return minColumn <= column && column <= maxColumn && minRow <= row && row <= maxRow;
    }

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("kind", kind);
        v("minColumn", minColumn);
        v("maxColumn", maxColumn);
        v("minRow", minRow);
        v("maxRow", maxRow);
        v("onEnter", onEnter);
    }
};

}  // namespace game
