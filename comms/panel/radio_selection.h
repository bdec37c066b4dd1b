// RadioSelection: the row numbers (1-based) of the radio panel's selected operator, entry and
// order -- what a preset stores and recalls. A new selection is 1/1/1.
#pragma once

#include <string>

namespace game {

struct RadioSelection {
    int operatorIndex = 1;
    int entryIndex = 1;
    int orderIndex = 1;

    // "operator/entry/order", e.g. "1/1/1".
    std::string ToString() const {
        return std::to_string(operatorIndex) + "/" + std::to_string(entryIndex) + "/" + std::to_string(orderIndex);
    }
    friend bool operator==(const RadioSelection&, const RadioSelection&) = default;
};

}  // namespace game
