// The written form of number tokens and the message record's token list.
#include <gtest/gtest.h>

#include "comms/messages/radio_message.h"

namespace game {
namespace {

// The cases sit on both sides of each range's edge. Without the exact flag, 8 to 12 read "10", 13
// to 17 "15", 18 to 25 "20", 26 to 39 "30" and 40 to 75 "50"; anything above 75 or below 0 reads
// ">75". The flag changes the result only up to 59: 7 reads "7" instead of "5", but 60 reads "50"
// either way.
TEST(NumberWords, ExactNumbersAreDigitsUpTo59AndOthersTheirRangesRepresentative) {
    struct Case {
        int number;
        bool exact;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0"},   {5, false, "5"},   {6, false, "5"},   {7, false, "5"},    {8, false, "10"},
        {12, false, "10"}, {13, false, "15"}, {17, false, "15"}, {18, false, "20"},  {25, false, "20"},
        {26, false, "30"}, {39, false, "30"}, {40, false, "50"}, {59, false, "50"},  {60, false, "50"},
        {75, false, "50"}, {76, false, ">75"}, {-1, false, ">75"},
        {7, true, "7"},    {50, true, "50"},  {59, true, "59"},  {60, true, "50"},   {75, true, "50"},
        {76, true, ">75"}, {-1, true, ">75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << (c.exact ? " exact" : ""));
        const auto token = LineToken::ForNumber(c.number, c.exact);
        EXPECT_EQ(token->type, TokenType::Number);
        EXPECT_FLOAT_EQ(token->level, 1.0f);
        EXPECT_EQ(LineToken::PickNumberWord(*token), c.text);
    }
}

TEST(RadioMessages, AMessageBuiltWithoutTokensHasAnEmptyListAndAWordNamesItsSquare) {
    // The token list is passed as absent, not as empty, and the message still ends up with a list
    // that can be walked without a check.
    const RadioMessage none(nullptr, std::nullopt, nullptr, MessagePriority::Urgent, 2, MessageKind::FireCeased, nullptr);
    EXPECT_TRUE(none.tokens.empty());
    EXPECT_EQ(none.priority, MessagePriority::Urgent);
    EXPECT_EQ(none.kind, MessageKind::FireCeased);

    const auto word = LineToken::ForWord(GridSquare(365, 142));
    const RadioMessage some(nullptr, RadioMessage::Tokens{word}, nullptr, MessagePriority::CommandPost, 0,
                            MessageKind::Generic, nullptr);
    ASSERT_EQ(some.tokens.size(), 1u);
    // Compares the pointers, so a change made to the token after the message is built shows in the
    // message as well.
    EXPECT_EQ(some.tokens[0], word);  // shared, not copied
    EXPECT_EQ(word->type, TokenType::Word);
    EXPECT_EQ(word->WordText(), GridSquare(365, 142).ToString());
}

}  // namespace
}  // namespace game
