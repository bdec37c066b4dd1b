// CurveThresholdEvents: the mission's light over the day. A designer curve maps the mission
// clock's hour of day (0 to 24) to a value -- the light that shortens every unit's sight and
// weapon ranges -- and fires onRise / onFall when the value crosses the threshold. One scene
// instance, set when it wakes; the units read it through the static GetCurrentValue at each
// behaviour step, which is also when crossings are detected.
//
//     float light = CurveThresholdEvents::GetCurrentValue();   // 1.0 without a curve
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

// A curve of (time, value) keys, linear between keys and constant beyond the first and last
// key. Keys are kept in the order given; they should rise in time.
struct TimeCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;

        template <class V>
        void Fields(V& v) {
            v("time", time);
            v("value", value);
        }
    };
    std::vector<Key> keys;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    bool empty() const { return keys.empty(); }
    // 0 for a curve without keys.
    float Evaluate(float time) const;
};

class CurveThresholdEvents : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<CurveThresholdEvents>> instance;

    TimeCurve curve;
    float value = 0.0f;
    float previous = 0.0f;
    float threshold = 0.5f;
    engine::Event<> onRise;
    engine::Event<> onFall;

    template <class V>
    void Fields(V& v) {
        v("curve", curve);
        v("value", value);
        v("previous", previous);
        v("threshold", threshold);
        v("onRise", onRise);
        v("onFall", onFall);
    }

    // With an instance that has a curve: Evaluate, then the value just computed; else 1.0.
    static float GetCurrentValue();
    // value = the curve at the clock's hour of day; onRise when it rose above the threshold
    // (from at most the threshold), onFall when it fell below it (from at least it); a value
    // exactly on the threshold fires nothing but arms the next crossing either way.
    void Evaluate();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }
};

}  // namespace game
