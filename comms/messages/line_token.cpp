/*
 * Builds word and number tokens and turns their contents into text. Fields a factory does not set
 * keep the defaults of LineToken, such as level 1 and a null clip.
 */
#include "comms/messages/line_token.h"

namespace game {

std::shared_ptr<LineToken> LineToken::ForWord(const GridSquare& square) {
    auto token = std::make_shared<LineToken>();
    token->type = TokenType::Word;
    token->wordObject = square;
    return token;
}

std::shared_ptr<LineToken> LineToken::ForNumber(int number, bool exact) {
    auto token = std::make_shared<LineToken>();
    token->type = TokenType::Number;
    token->number = number;
    token->exact = exact;
    return token;
}

std::string LineToken::PickNumberWord(const LineToken& token) {
    const auto n = static_cast<unsigned int>(token.number);
    if (token.exact) {
        if (n <= 59) return std::to_string(n);
        return n <= 75 ? "50" : ">75";
    }
    // The first bound that fits wins, so the tests must stay in ascending order: 27 fails at 25,
    // passes at 39 and gives "30".
    if (n <= 5) return std::to_string(n);
    if (n <= 7) return "5";
    if (n <= 12) return "10";
    if (n <= 17) return "15";
    if (n <= 25) return "20";
    if (n <= 39) return "30";
    if (n <= 75) return "50";
    return ">75";
}

std::string LineToken::WordText() const { return wordObject ? wordObject->ToString() : std::string(); }

}  // namespace game
