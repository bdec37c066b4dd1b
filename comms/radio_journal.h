// RadioJournal: where each radio line the player hears is recorded beyond the radio log. The
// radio panel calls the hook as it plays a line; the campaign fills it at its registration, for
// its journal of the mission's lines. Empty, nothing is recorded.
//
//     RadioJournal::record = [](const RadioMessage& m, const auto& text, const auto& time) { ... };
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "comms/messages/radio_message.h"
#include "platform/core/engine_static.h"

namespace game {

struct RadioJournal {
    // The message as played, with the log line's text and mission time when a line was written.
    using Record = std::function<void(const RadioMessage& message, const std::optional<std::string>& text,
                                      const std::optional<std::string>& timeText)>;

    static inline engine::EngineStatic<Record> record;
};

}  // namespace game
