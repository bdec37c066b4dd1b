// AnalyticsEventSender: lets designers log analytics events from designer events, with fixed
// texts or with the text or number the event passes. Every operation ends in
// AnalyticsEvents::LogEvent.
//
//   Send()                  category, action, label, 0
//   SendValue(v)            category, action, label, v
//   SendLabel(s)            category, action, s, 0
//   SendAction(s)           category, s, label, 0
//   SendActionLabel("a|b")  category, a, b, 0
//   SendLabelValue("a|12")  category, action, a, 12
//
// The two combined texts are split at every kChangeTextSeparator; fewer than two parts send
// nothing, parts after the second are ignored, and SendLabelValue sends nothing unless the
// second part is an optional sign and decimal digits that fit in 32 bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace game {

class AnalyticsEventSender : public engine::Behaviour {
public:
    std::string category;
    std::string action;
    std::string label;

    template <class V>
    void Fields(V& v) {
        v("category", category);
        v("action", action);
        v("label", label);
    }

    void Send();
    void SendValue(int value);
    void SendLabel(const std::string& text);
    void SendAction(const std::string& text);
    void SendActionLabel(const std::string& combined);
    void SendLabelValue(const std::string& combined);

    // An optional '+' or '-' and decimal digits within the int range, else nothing.
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace game
