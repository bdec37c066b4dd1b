// MapPointNames: writes the name of every map point of the scene (Bridge, Hill, Ford ...) on the
// map beside it, by its type and number as the radio names it ("Bridge", "Hill 2"), so that the places an
// order names can be found on the map without opening the list. It sits on an object at the
// map's origin; each frame its labels (child objects with a TextRenderer, laid flat on the map
// like the unit labels) follow the active map points of the registry, one label a point, added,
// moved and switched off as points come, move and go.
//
//     { "type": "MapPointNames", "colour": [0.2, 0.16, 0.1, 1], "characterSize": 0.06 }
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
class TextRenderer;
}

namespace game {

class MapPointNames : public engine::Behaviour {
public:
    engine::Color colour{0.22f, 0.16f, 0.08f, 1.0f};
    float characterSize = 0.06f;
    // From the point to the left end of its name, in world units on the map: just above the
    // point, clear of the unit labels that stand to the right of their markers.
    engine::Vector3 offset{-0.04f, 0.012f, 0.075f};

    template <class V>
    void Fields(V& v) {
        v("colour", colour);
        v("characterSize", characterSize);
        v("offset", offset);
    }

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Ref<engine::TextRenderer>> labels_;
};

}  // namespace game
