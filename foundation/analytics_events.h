// AnalyticsEvents: the one way usage events leave the game. LogEvent forwards an event to the
// analytics kit's tracker only while the player's analytics setting (a bool configuration entry)
// is on; the caller learns nothing of the sending. The component is a scene instance reached
// through the static call.
//
//     AnalyticsEvents::LogEvent("menu", "open", "news", 0);
#pragma once

#include <memory>
#include <string>

#include "foundation/config_entity.h"
#include "platform/analytics/analytics_tracker.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class AnalyticsEvents : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<AnalyticsEvents>> instance;

    engine::Ref<engine::analytics::Tracker> tracker;
    std::shared_ptr<ConfigEntity> enabledEntry;

    template <class V>
    void Fields(V& v) {
        v("tracker", tracker);
        v("enabledEntry", enabledEntry);
    }

    // Without an instance: a warning, nothing sent. With the entry off (or no entry, or no
    // tracker): nothing sent, silently. Otherwise one event hit; an empty text is left out of
    // the hit as a missing one, and the value is widened to 64 bits.
    static void LogEvent(const std::string& category, const std::string& action, const std::string& label, int value);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;
};

}  // namespace game
