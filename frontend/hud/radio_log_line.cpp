#include "frontend/hud/radio_log_line.h"

#include "comms/airwaves_hub.h"
#include "foundation/mission_clock.h"
#include "mission/map_point_key.h"
#include "mission/map_point_registry.h"
#include "mission/map_token_spawner.h"

namespace game {

namespace {

// Reply lines are written to stand alone ("Cannot open fire. ") and closings to follow a clause
// (", how copy? "): where a piece opens with a comma, it takes the place of the full stop before
// it ("cannot open fire, how copy?"), never ". ,".
void Append(std::string& text, const std::string& piece) {
    if (piece.starts_with(',')) {
        std::size_t end = text.find_last_not_of(' ');
        if (end != std::string::npos && text[end] == '.') text.erase(end);
    }
    text += piece;
}

}  // namespace

LogPair RadioLogLine::Build(const RadioMessage& message, float threshold) {
    std::string text;
    if (messageText) {
        for (const auto& token : message.tokens) {
            if (!token) continue;
            std::string piece;
            const bool clear = token->level > threshold;
            switch (token->type) {
                case TokenType::Line: piece = token->text; break;
                case TokenType::Word:
                    piece = token->WordText();
                    if (clear && token->wordObject) {
                        coordinates.push_back(*token->wordObject);
                        if (pingButton) pingButton->interactable = true;
                        MapTokenSpawner::SpawnAtSquare(*token->wordObject);
                    }
                    break;
                case TokenType::Number:
                    // A line before a number already ends with its blank when a word may follow
                    // it; a second separator there would double the blank.
                    if (!text.ends_with(LineToken::kNumberSeparator)) piece = LineToken::kNumberSeparator;
                    piece += LineToken::PickNumberWord(*token);
                    piece += LineToken::kNumberSeparator;
                    break;
                case TokenType::LineWithMapPoint:
                    piece = token->text;
                    if (clear) {
                        // A point the registry does not know places no token.
                        if (auto p = MapPointRegistry::GetPosition(MapPointKey(token->pointType, token->number)))
                            MapTokenSpawner::SpawnAtPosition(p->x, p->y, p->z);
                    }
                    break;
            }
            if (token->level < threshold) piece = AirwavesHub::Garble(piece);
            Append(text, piece);
        }
        messageText->text = text;
        SetType(static_cast<int>(message.priority));
    }
    std::string time;
    if (timeText) {
        time = MissionClock::GetCurrentTime().ToString("HH:mm:ss");
        timeText->text = time;
    }
    return LogPair{text, time};
}

void RadioLogLine::SetType(int type) {
    lineType = type;
    if (!messageText) return;
    messageText->color = type == 3 ? commandPostColour : type == 2 ? urgentColour : type == 1 ? priorityColour : normalColour;
}

void RadioLogLine::PingCoordinates() {
    for (const GridSquare& square : coordinates) MapTokenSpawner::SpawnAtSquare(square);
}

RadioLogText RadioLogLine::GetState() const {
    RadioLogText state;
    state.messageText = messageText ? messageText->text : std::string();
    state.timeText = timeText ? timeText->text : std::string();
    state.interactable = pingButton && pingButton->interactable;
    state.lineType = lineType;
    state.message_Coordinates = coordinates;
    return state;
}

void RadioLogLine::SetState(const RadioLogText& value) {
    if (messageText) messageText->text = value.messageText;
    if (timeText) timeText->text = value.timeText;
    if (pingButton) pingButton->interactable = value.interactable;
    SetType(value.lineType);
    coordinates = value.message_Coordinates;
}

}  // namespace game
