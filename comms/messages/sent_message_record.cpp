/*
 * Builds the record, reading the clock at construction, so create it when the message goes out.
 */
#include "comms/messages/sent_message_record.h"

#include <utility>

#include "foundation/mission_clock.h"

namespace game {

SentMessageRecord::SentMessageRecord(MessageKind kind, std::shared_ptr<RadioMessage> message)
    : kind(kind), time(MissionClock::GetCurrentTime()), message(std::move(message)) {}

}  // namespace game
