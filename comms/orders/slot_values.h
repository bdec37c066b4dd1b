// SlotValues: what the order handlers read of an entry's word slots -- for each slot type the
// value of the last slot of that type (a later slot replaces an earlier one). A handler's decode
// step takes what its order needs from it:
//
//     const SlotValues values(entry);
//     return MoveOrder{values.Point(), values.square, values.Speed(), values.Direction()};
#pragma once

#include <optional>

#include "comms/compose/radio_order.h"
#include "mission/grid_square.h"
#include "mission/map_point_key.h"

namespace game {

struct OrderEntry;

struct SlotValues {
    static constexpr int kNotGiven = RadioOrder::kNotGiven;

    // kNotGiven where no slot gives a value; the square (0, 0) when no grid-square slot does.
    GridSquare square;
    int mode = kNotGiven;
    int speed = kNotGiven;
    int flight = kNotGiven;
    int pickup = kNotGiven;
    int carry = kNotGiven;
    int pointKind = kNotGiven;
    int pointNumber = kNotGiven;
    int hold = kNotGiven;
    int direction = kNotGiven;

    explicit SlotValues(const OrderEntry& entry);

    // A value, none where it is kNotGiven.
    static std::optional<int> Given(int value) {
        return value == kNotGiven ? std::nullopt : std::optional<int>(value);
    }
    // The map point, none without a point kind.
    std::optional<MapPointKey> Point() const {
        if (pointKind == kNotGiven) return std::nullopt;
        return MapPointKey(pointKind, pointNumber);
    }
    // The key that UnitController::MoveTo reads as no map point.
    static MapPointKey NoPoint() { return MapPointKey(kNotGiven, kNotGiven); }
};

}  // namespace game
