/*
 * Formats the label as column, hyphen, row, without padding either number.
 */
#include "mission/grid_square.h"

#include <fmt/format.h>

namespace game {

std::string GridSquare::ToString() const { return fmt::format("{}-{}", column, row); }

}  // namespace game
