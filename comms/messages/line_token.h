// LineToken: one spoken part of a radio message -- a fixed line, a word naming a grid square, a
// number, or a line that carries a map point. Tokens are the unit of voice and text alike: the
// panel plays one clip (or a short run of clips) per token and the radio log writes one piece of
// text per token, each at the token's own signal level, so a weak part of a transmission can be
// garbled while the rest stays readable.
//
// Tokens are shared, never copied: the message, the playlist and the log line hold the same
// token, the hub rewrites its level, and the say-again reply reuses the tokens of the last
// transmission.
//
//     auto t = LineToken::ForNumber(12, false);   // written " 10 " (approximated)
//     auto s = LineToken::ForWord(GridSquare(365, 142));
// Line tokens (types 0 and 3) come from LineContainer::MakeToken.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mission/grid_square.h"
#include "platform/audio/audio_clip.h"

namespace game {

enum class TokenType : int {
    Line = 0,
    Word = 1,
    Number = 2,
    LineWithMapPoint = 3,
};

struct LineToken {
    // Written before and after a number's text.
    static constexpr const char* kNumberSeparator = " ";

    TokenType type = TokenType::Line;
    // The line's text (types 0 and 3).
    std::string text;
    // The line's voice clip (types 0 and 3); may be null.
    std::shared_ptr<engine::audio::AudioClip> clip;
    // The square a word token names (type 1); its text form is its label.
    std::optional<GridSquare> wordObject;
    // The number of a number token; the map point's number of a type-3 token.
    int number = 0;
    // Number token: written in digits up to 59 instead of approximated above 5.
    bool exact = false;
    // Type 3: the map point's type; with number it forms the MapPointKey.
    int pointType = 0;
    // Signal level 0 to 1, lowered by the airwaves hub.
    float level = 1.0f;
    // Part of a report's addressing header (the callsigns).
    bool isHeader = false;

    // A word token naming the square, at level 1.
    static std::shared_ptr<LineToken> ForWord(const GridSquare& square);
    // A number token, at level 1.
    static std::shared_ptr<LineToken> ForNumber(int number, bool exact);
    // The written form of a number token's number, compared as an unsigned value (so a negative
    // number is above 75). Exact: 0 to 59 in digits, 60 to 75 "50", above "> 75"'s word. Not
    // exact: 0 to 5 in digits, then the representative number of its range in digits: 6-7 "5",
    // 8-12 "10", 13-17 "15", 18-25 "20", 26-39 "30", 40-75 "50", above 75 ">75".
    static std::string PickNumberWord(const LineToken& token);
    // The text form of a word token's object: the square's label; empty without one.
    std::string WordText() const;
};

}  // namespace game
