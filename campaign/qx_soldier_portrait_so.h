// QX_SoldierPortraitSO: a soldier's picture in four layers (drawn in order, each only when
// present), a data asset under data/assets/campaign/portraits/. The save records store
// portraits by id.
#pragma once

#include <memory>

#include "platform/core/asset.h"
#include "platform/io/sprite.h"

namespace game {

class QX_SoldierPortraitSO : public engine::Asset {
public:
    int id = 0;
    std::shared_ptr<engine::Sprite> layer1;
    std::shared_ptr<engine::Sprite> layer2;
    std::shared_ptr<engine::Sprite> layer3;
    std::shared_ptr<engine::Sprite> layer4;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("layer1", layer1);
        v("layer2", layer2);
        v("layer3", layer3);
        v("layer4", layer4);
    }
};

}  // namespace game
