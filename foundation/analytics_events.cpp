/*
 * Checks whether an event may be sent, then hands it to the tracker of the current scene instance.
 * Awake sets that instance and OnDestroy clears it.
 */
#include "foundation/analytics_events.h"

#include <optional>

#include "platform/core/debug.h"

namespace game {
namespace {

std::optional<std::string> Part(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

void AnalyticsEvents::OnDestroy() {
    // A newer instance may already have taken the place; it must not be cleared by the old one's
    // destruction.
    if (instance == this) instance = nullptr;
}

void AnalyticsEvents::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                               int value) {
    if (!instance) {
        engine::Debug::LogWarning("AnalyticsEvents.LogEvent: no AnalyticsEvents instance in the scene; event '" +
                                  category + "/" + action + "' not sent");
        return;
    }
    const AnalyticsEvents& self = *instance;
    // The setting is read on each call, so a change applies from the next event.
    if (!self.enabledEntry || !self.enabledEntry->GetBool() || !self.tracker) return;
    self.tracker->SendEvent({Part(category), Part(action), Part(label), static_cast<std::int64_t>(value)});
}

}  // namespace game
