/*
 * Turns calls wired up by designers into analytics events, filling each gap in the call from the
 * component's own category, action and label. The combined forms go through Split first, and
 * SendLabelValue also through ParseInt; a text that does not parse is dropped without a log
 * message.
 */
#include "foundation/analytics_event_sender.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "foundation/analytics_events.h"
#include "foundation/config_entity.h"

namespace game {
namespace {

std::vector<std::string> Split(const std::string& text) {
    // Starts with one empty part, so an empty text gives one part, not zero, and back() is valid
    // from the first character. "a|" gives "a" and "".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == kChangeTextSeparator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace

std::optional<int> AnalyticsEventSender::ParseInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        // Checked here because from_chars would itself accept a minus sign, letting "--5" through.
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Wider than int so that the magnitude of "-2147483648", which exceeds INT32_MAX, fits until
    // the sign is applied.
    long long magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

void AnalyticsEventSender::Send() { AnalyticsEvents::LogEvent(category, action, label, 0); }
void AnalyticsEventSender::SendValue(int value) { AnalyticsEvents::LogEvent(category, action, label, value); }
void AnalyticsEventSender::SendLabel(const std::string& text) { AnalyticsEvents::LogEvent(category, action, text, 0); }
void AnalyticsEventSender::SendAction(const std::string& text) { AnalyticsEvents::LogEvent(category, text, label, 0); }

void AnalyticsEventSender::SendActionLabel(const std::string& combined) {
    const auto parts = Split(combined);
    if (parts.size() < 2) return;
    AnalyticsEvents::LogEvent(category, parts[0], parts[1], 0);
}

void AnalyticsEventSender::SendLabelValue(const std::string& combined) {
    const auto parts = Split(combined);
    if (parts.size() < 2) return;
    const auto value = ParseInt(parts[1]);
    if (!value) return;
    AnalyticsEvents::LogEvent(category, action, parts[0], *value);
}

}  // namespace game
