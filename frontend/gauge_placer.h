// GaugePlacer: moves a HUD mark by the world offset between two points -- a difference along z
// moves it sideways by factorX per world unit, one along x moves it up or down by factorY --
// within +-limitX and +-limitY.
#pragma once

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace game {

class GaugePlacer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointA;
    engine::Ref<engine::Transform> pointB;
    engine::Ref<engine::ui::RectTransform> rectangle;
    float factorX = 600.0f;
    float factorY = -300.0f;
    float limitX = 200.0f;
    float limitY = 100.0f;

    template <class V>
    void Fields(V& v) {
        v("pointA", pointA);
        v("pointB", pointB);
        v("factorX", factorX);
        v("factorY", factorY);
        v("limitX", limitX);
        v("limitY", limitY);
    }

    void Place() {
        engine::ui::RectTransform* r = rectangle.get();
        const engine::Transform* a = pointA.get();
        const engine::Transform* b = pointB.get();
        if (!r || !a || !b) return;
        const engine::Vector3 pa = a->position();
        const engine::Vector3 pb = b->position();
        r->anchoredPosition = {std::clamp(factorX * (pa.z - pb.z), -limitX, limitX),
                               std::clamp(factorY * (pa.x - pb.x), -limitY, limitY)};
    }

protected:
    void Start() override { rectangle = GetComponent<engine::ui::RectTransform>(); }
    void Update() override { Place(); }
};

}  // namespace game
