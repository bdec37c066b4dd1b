// SentMessageRecord: one transmitted message as the operator's repeat avoidance remembers it --
// its kind and the mission date and time at which it went out. LogPair: the text of one
// radio-log line and its time text, as the log line hands them back after writing a message.
#pragma once

#include <memory>
#include <string>

#include "comms/messages/radio_message.h"
#include "platform/io/date_time.h"

namespace game {

struct SentMessageRecord {
    MessageKind kind = MessageKind::Generic;
    engine::DateTime time;
    std::shared_ptr<RadioMessage> message;

    SentMessageRecord() = default;
    // Stamped with the mission clock's current time.
    SentMessageRecord(MessageKind kind, std::shared_ptr<RadioMessage> message);

    MessageKind GetKind() const { return kind; }
    engine::DateTime GetTime() const { return time; }
};

struct LogPair {
    std::string text;
    std::string timeText;
};

}  // namespace game
