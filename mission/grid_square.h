// GridSquare: a square of the tactical map by column and row, as orders, reports and units pass
// it around. The column follows the world x axis, the row the world z axis. Note the constructor
// takes the row first, while the label shows the column first ("142-365").
#pragma once

#include <string>

#include "platform/io/record.h"

namespace game {

struct GridSquare {
    int column = 0;
    int row = 0;

    GridSquare() = default;
    GridSquare(int rowNumber, int columnNumber) : column(columnNumber), row(rowNumber) {}

    // The label: column, separator, row.
    std::string ToString() const;
    friend bool operator==(const GridSquare&, const GridSquare&) = default;
    ENGINE_RECORD(GridSquare, column, row)
};

}  // namespace game
