// MapPointCategory and MapPointCategoryItem: the configured rows of the HUD's map point list,
// edited in the scene. A category has a localised name, a background colour shared by its rows
// and its items; an item has a fixed name, or none (then the row is named after the next free
// point of its map point type), the map label prefab a click puts on the map, and optionally an
// event channel that a click raises instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_object.h"
#include "foundation/vellrh_event.h"
#include "platform/core/vector.h"

namespace game {

struct MapPointCategoryItem {
    std::shared_ptr<TextObject> name;
    std::string labelTemplate;
    int mapPointType = 0;
    std::shared_ptr<VellrhEvent> channel;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("labelTemplate", labelTemplate);
        v("mapPointType", mapPointType);
        v("channel", channel);
    }
};

struct MapPointCategory {
    std::shared_ptr<TextObject> name;
    engine::Color32 colour{255, 255, 255, 255};
    std::vector<MapPointCategoryItem> items;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("colour", colour);
        v("items", items);
    }
};

}  // namespace game
