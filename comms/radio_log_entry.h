// RadioLogEntry: one line of the radio log as the radio panel writes, saves and restores it. The
// line's presentation is written above the radio; the panel finds the entry on each line it makes
// from the log-line prefab and talks to it through this interface.
#pragma once

#include "comms/messages/radio_message.h"
#include "comms/messages/sent_message_record.h"
#include "mission/radio_status.h"

namespace game {

class RadioLogEntry {
public:
    virtual ~RadioLogEntry() = default;

    // Writes the message as this line (tokens below the threshold unreadable) and returns the
    // texts written: the line's text and its mission time.
    virtual LogPair Build(const RadioMessage& message, float threshold) = 0;
    // The line's saved state, and the line written again from it.
    virtual RadioLogText GetState() const = 0;
    virtual void SetState(const RadioLogText& value) = 0;
};

}  // namespace game
