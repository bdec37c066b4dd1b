// MapGridCorner: one of the four corner objects of the map grid. Its world position is the
// centre of the square whose column and row numbers it carries.
#pragma once

#include "platform/core/component.h"

namespace game {

class MapGridCorner : public engine::Component {
public:
    int column = 0;
    int row = 0;

    template <class V>
    void Fields(V& v) {
        v("column", column);
        v("row", row);
    }
};

}  // namespace game
