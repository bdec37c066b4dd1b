// MapPointMarker: sits inside a map token's panel on the map; the pointer manager hovers it
// (its object tagged as a marker) and reads the token it stands for. (Hover, hold and click of
// the marker come with the HUD's map point list.)
#pragma once

#include "mission/map_token_panel.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class MapToken;
class MapTokenPanel;

class MapPointMarker : public engine::Behaviour {
public:
    // Found at start in the marker's own object or its parents when not set.
    engine::Ref<MapTokenPanel> tokenPanel;

    template <class V>
    void Fields(V& v) {
        v("tokenPanel", tokenPanel);
    }

    // The token of the marker's panel; none for no marker or a marker without a panel.
    static MapToken* GetLinkedObject(const MapPointMarker* marker);

protected:
    void Start() override;
};

}  // namespace game
