// RadioStatus and RadioLogText: what a save game keeps of the radio panel -- whether the radio
// was on, and each radio log line (its two texts, whether it takes clicks, its line type and the
// grid squares it made readable), top to bottom.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mission/grid_square.h"
#include "platform/io/record.h"

namespace game {

struct RadioLogText {
    std::string messageText;
    std::string timeText;
    bool interactable = false;
    int lineType = 0;
    std::vector<GridSquare> message_Coordinates;
    ENGINE_RECORD(RadioLogText, messageText, timeText, interactable, lineType, message_Coordinates)
    friend bool operator==(const RadioLogText&, const RadioLogText&) = default;
};

struct RadioStatus {
    bool radioOpen = false;
    // None when the panel had no log to give.
    std::optional<std::vector<RadioLogText>> radio_LogTexts;
    ENGINE_RECORD(RadioStatus, radioOpen, radio_LogTexts)
    friend bool operator==(const RadioStatus&, const RadioStatus&) = default;
};

}  // namespace game
