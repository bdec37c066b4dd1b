// MaterialProperties: named float properties of what a renderer draws with, set from code or a
// scene file. The frame pass honours two of them on sprites, lines and particles:
//   "_Alpha"  multiplies the colour's alpha (1 when unset);
//   "_Pulse"  a rate in cycles per second of game time: the alpha swings between 0.25 and 1
//             times its value (no pulse when unset or 0).
// Other names are kept for the game's own use.
//
//     line.material.SetFloat("_Alpha", 0.6f);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/vector.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

struct MaterialProperties {
    std::vector<MaterialFloat> floats;
    template <class V>
    void Fields(V& v) {
        v("floats", floats);
    }

    void SetFloat(const std::string& name, float value);
    std::optional<float> GetFloat(const std::string& name) const;
    // The colour with the alpha and pulse applied at the given game time (seconds).
    Color Apply(Color color, float time) const;
};

}  // namespace engine
