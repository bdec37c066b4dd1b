// EditorAspectFitter: keeps an editor element (the map preview) at width:height, the width
// deciding the height, through the UI kit's aspect-ratio fitter it adds at start. The ratio is
// set a hair below width / height so that rounding never lets the height overshoot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/aspect_ratio_fitter.h"

namespace game {

class EditorAspectFitter : public engine::Behaviour {
public:
    float width = 16.0f;
    float height = 9.0f;

    template <class V>
    void Fields(V& v) {
        v("width", width);
        v("height", height);
    }

protected:
    void Start() override {
        auto& fitter = gameObject().AddComponent<engine::ui::AspectRatioFitter>();
        fitter.aspectMode = engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight;
        fitter.aspectRatio = width / height - 0.001f;
    }
};

}  // namespace game
