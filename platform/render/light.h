// Light: a tint and an intensity laid over sprites (the map picture, a lamp's glow). The frame
// pass multiplies each target sprite's colour by the light's colour and by a brightness that
// follows the intensity: ambient when the intensity is 0, full at referenceIntensity and above,
// linear between, so a light that goes dark leaves the map readable. Several lights on one
// sprite multiply. At the lowest quality level lights are not applied.
//
//     light.targets = {mapPicture};  light.referenceIntensity = 5;  light.intensity = 2.5f;
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

class Light : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float referenceIntensity = 1.0f;
    float ambient = 0.35f;
    std::vector<Ref<SpriteRenderer>> targets;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
        v("referenceIntensity", referenceIntensity);
        v("ambient", ambient);
        v("targets", targets);
    }

    // The factor the light multiplies its targets' colours by (alpha untouched).
    Color Factor() const;
};

}  // namespace engine
