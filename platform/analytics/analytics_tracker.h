// The analytics kit: an event sink for usage events. A Tracker component takes event hits
// (category, action and label, each optional, and a 64-bit value). Nothing is ever sent over a
// network: the headless tracker appends each hit as one JSON line to a file in the persistent
// data folder and keeps the last hits in memory, where tests read them.
//
//     auto& tracker = go.AddComponent<engine::analytics::Tracker>();
//     tracker.SendEvent({.category = "menu", .action = "open", .label = {}, .value = 0});
//     // <persistentDataPath>/analytics/events.jsonl gains {"category":"menu","action":"open","value":0}
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace engine::analytics {

struct EventHit {
    std::optional<std::string> category;
    std::optional<std::string> action;
    std::optional<std::string> label;
    std::int64_t value = 0;
    friend bool operator==(const EventHit&, const EventHit&) = default;
};

class Tracker : public Behaviour {
public:
    // The event file, relative to the persistent data folder; empty keeps hits in memory only.
    std::string fileName = "analytics/events.jsonl";
    // How many of the latest hits stay in memory.
    int keepLast = 64;

    template <class V>
    void Fields(V& v) {
        v("fileName", fileName);
        v("keepLast", keepLast);
    }

    // Records one hit: appended as one whole JSON line (missing texts are left out), and kept
    // in memory. A file that cannot be written logs a warning once and the hit is still kept.
    void SendEvent(const EventHit& hit);
    const std::deque<EventHit>& recentEvents() const { return recent_; }

private:
    std::deque<EventHit> recent_;
    bool warned_ = false;
};

}  // namespace engine::analytics
