// AnimationCurve: a value over time given by keys (time, value), read between keys by straight
// lines and held at the first and last key's value outside them. Scene files list the keys:
//     "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

struct AnimationCurve {
    // In increasing time.
    std::vector<Keyframe> keys;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    // The value at the time; 0 without keys.
    float Evaluate(float time) const;
    // The last key's time; 0 without keys.
    float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine
