// The radio log line: what each token type writes at, below and above the readability threshold,
// which squares and map points get map tokens, the colours of the line types, and the state a
// saved game keeps.
#include <gtest/gtest.h>

#include "app/register_game_types.h"
#include "comms/airwaves_hub.h"
#include "frontend/hud/radio_log_line.h"
#include "mission/map_token_spawner.h"
#include "platform/io/application.h"
#include "platform/ui/button.h"
#include "tests/units/unit_rig.h"

namespace game {
namespace {

// Readability limit the tests pass to Build. The levels used sit around it: 0.4 is garbled, 0.5 is
// already plain text, and only a level above it, such as 0.6, also earns a map token.
constexpr float kThreshold = 0.5f;

// One log line with its text elements and ping button, plus a token spawner, in a fresh test
// world. The pointers refer to components that belong to their game objects, so the rig never
// deletes them. The world is the first member, so it exists before the constructor body creates
// objects.
struct LogLineRig {
    testing::UnitRig world{1};
    MapTokenSpawner* spawner = nullptr;
    RadioLogLine* line = nullptr;
    engine::ui::Button* ping = nullptr;

    LogLineRig() {
        const std::string data = std::string(CALLSIGN_SOURCE_DIR) + "/data";
        world.engine.SetDataPath(data);
        engine::Application::SetDataPath(data);
        RegisterGameTypes();
        spawner = &engine::GameObject::Create("Tokens").AddComponent<MapTokenSpawner>();
        spawner->tokenPrefab = "tokens/arrow";
        line = NewLine();
    }
    // Each call also repoints ping at the newest line's button, while line keeps the first one
    // made. The round trip test relies on this to look at the copy's button.
    RadioLogLine* NewLine() {
        engine::GameObject& o = engine::GameObject::Create("Line");
        auto* l = &o.AddComponent<RadioLogLine>();
        l->messageText = &engine::GameObject::Create("Message", &o).AddComponent<engine::ui::Text>();
        l->timeText = &engine::GameObject::Create("Time", &o).AddComponent<engine::ui::Text>();
        ping = &engine::GameObject::Create("Ping", &o).AddComponent<engine::ui::Button>();
        // Starts switched off, so a button found on after Build or SetState was switched on by
        // that call.
        ping->interactable = false;
        l->pingButton = ping;
        return l;
    }
    // Tokens are counted as children of the spawner's transform. The count covers the whole rig,
    // so a test that has already built a message must compare with an earlier count.
    int Tokens() const { return spawner->transform().childCount(); }
};

// Checks the length and the alphabet, not the exact symbols: each character must be one of the
// first five of kGarbleSymbols. The view is given its length of 5, so the search doesn't depend on
// a terminating zero.
bool Garbled(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (std::string_view(AirwavesHub::kGarbleSymbols, 5).find(c) == std::string_view::npos) return false;
    return true;
}

// Makes a line token by hand with a chosen level. With point set it becomes a map point, which
// type and number identify; a plain line leaves both at 0.
std::shared_ptr<LineToken> LineOf(const std::string& text, float level, bool point = false, int type = 0, int number = 0) {
    auto t = std::make_shared<LineToken>();
    t->type = point ? TokenType::LineWithMapPoint : TokenType::Line;
    t->text = text;
    t->pointType = type;
    t->number = number;
    t->level = level;
    return t;
}

// Covers two different limits: text is plain from the threshold upwards, but tokens, remembered
// squares and the ping need a level strictly above it.
TEST(RadioLogLine, EachTokenTypeIsWrittenPlainOrGarbledByItsLevelAndClearPlacesGetTokens) {
    const GridSquare square(110, 105);
    const std::string label = square.ToString();
    struct Case {
        const char* name;
        std::shared_ptr<LineToken> token;
        std::string plain;  // empty: garbled, as long as the plain text would be
        std::size_t garbledLength;
        std::size_t coordinates;
        bool ping;
        int tokens;
    };
    // Overwrites the level after the factory call, so the factory's own level plays no part in the
    // case.
    auto word = [&](float level) {
        auto t = LineToken::ForWord(square);
        t->level = level;
        return t;
    };
    // The number 12 made with false is written as " 10 ". With its two blanks that is four
    // characters, which is why the garbled case expects a length of 4.
    auto number = [](float level) {
        auto t = LineToken::ForNumber(12, false);
        t->level = level;
        return t;
    };
    // A square above the threshold is remembered, enables the ping and puts one token on the map.
    // A map point above it gets a token too, but is not remembered and leaves the ping off. The
    // pair 9 and 4 matches no known point: its text is still written, without a token.
    const Case cases[] = {
        {"line below", LineOf("Contact ", 0.4f), "", 8, 0, false, 0},
        {"line at", LineOf("Contact ", 0.5f), "Contact ", 0, 0, false, 0},
        {"line above", LineOf("Contact ", 0.9f), "Contact ", 0, 0, false, 0},
        {"square below", word(0.4f), "", label.size(), 0, false, 0},
        {"square at", word(0.5f), label, 0, 0, false, 0},
        {"square above", word(0.6f), label, 0, 1, true, 1},
        {"number below", number(0.4f), "", 4, 0, false, 0},
        {"number above", number(0.6f), " 10 ", 0, 0, false, 0},
        {"map point below", LineOf("bridge", 0.4f, true, 2, 1), "", 6, 0, false, 0},
        {"map point at", LineOf("bridge", 0.5f, true, 2, 1), "bridge", 0, 0, false, 0},
        {"map point above", LineOf("bridge", 0.6f, true, 2, 1), "bridge", 0, 0, false, 1},
        {"unknown map point above", LineOf("hill", 0.6f, true, 9, 4), "hill", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case brings the token count back to 0 and the ping back to off.
        LogLineRig rig;
        const RadioMessage m(nullptr, RadioMessage::Tokens{c.token}, nullptr, MessagePriority::Normal, 0,
                             MessageKind::Generic, nullptr);
        const LogPair pair = rig.line->Build(m, kThreshold);
        if (c.plain.empty()) {
            EXPECT_TRUE(Garbled(pair.text, c.garbledLength)) << pair.text;
        } else {
            EXPECT_EQ(pair.text, c.plain);
        }
        // Build returns the text and also writes it to the element; the two must agree.
        EXPECT_EQ(rig.line->messageText->text, pair.text);
        EXPECT_EQ(rig.line->coordinates.size(), c.coordinates);
        EXPECT_EQ(rig.ping->interactable, c.ping);
        EXPECT_EQ(rig.Tokens(), c.tokens);
    }
}

// The lines carry their own blanks: a number after a line that already ends with one gets no
// second blank, and one after a bare word still stands apart from it.
TEST(RadioLogLine, ANumberNeverDoublesTheBlankBeforeIt) {
    auto number = [] { return LineToken::ForNumber(4, true); };
    // A number on its own brings a blank on each side, as the last case shows with " 4 men". After
    // ", break, " the leading blank is dropped, after "about" it is kept.
    const struct {
        const char* name;
        RadioMessage::Tokens tokens;
        std::string text;
    } cases[] = {
        {"after a blank", {LineOf(", break, ", 1.0f), number(), LineOf("men", 1.0f)}, ", break, 4 men"},
        {"after a word", {LineOf("about", 1.0f), number(), LineOf("men", 1.0f)}, "about 4 men"},
        {"first", {number(), LineOf("men", 1.0f)}, " 4 men"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogLineRig rig;
        const RadioMessage m(nullptr, c.tokens, nullptr, MessagePriority::Normal, 0, MessageKind::Generic, nullptr);
        EXPECT_EQ(rig.line->Build(m, kThreshold).text, c.text);
    }
}

// A line written to stand alone loses its full stop to a closing that opens with a comma.
TEST(RadioLogLine, AClosingCommaReplacesTheFullStopBeforeIt) {
    // In the first case both the stop and the blank after it go: "fire. " and ", how copy? " join
    // as "fire, how copy? ". Only a stop at the end of the text so far counts, so the one after
    // "Roger" survives.
    const struct {
        const char* name;
        RadioMessage::Tokens tokens;
        std::string text;
    } cases[] = {
        {"full stop", {LineOf("cannot open fire. ", 1.0f), LineOf(", how copy? ", 1.0f)}, "cannot open fire, how copy? "},
        {"no full stop", {LineOf("moving", 1.0f), LineOf(", over. ", 1.0f)}, "moving, over. "},
        {"a stop mid-line stays", {LineOf("Roger. Moving", 1.0f), LineOf(" now. ", 1.0f)}, "Roger. Moving now. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogLineRig rig;
        const RadioMessage m(nullptr, c.tokens, nullptr, MessagePriority::Normal, 0, MessageKind::Generic, nullptr);
        EXPECT_EQ(rig.line->Build(m, kThreshold).text, c.text);
    }
}

TEST(RadioLogLine, TheTimeIsTheMissionsAndTheColourFollowsTheLineType) {
    LogLineRig rig;
    // The clock is static and Build reads it, so it has to be set before the line is built. Hours,
    // minutes and seconds are padded to two digits.
    MissionClock::SetCurrentTime(*engine::DateTime::Create(1983, 6, 12, 4, 7, 9));
    const RadioMessage m(nullptr, RadioMessage::Tokens{LineOf("Over.", 1.0f)}, nullptr, MessagePriority::CommandPost, 0,
                         MessageKind::Generic, nullptr);
    const LogPair pair = rig.line->Build(m, kThreshold);
    EXPECT_EQ(pair.timeText, "04:07:09");
    EXPECT_EQ(rig.line->timeText->text, "04:07:09");
    // The type comes from the message's priority: CommandPost gives 3, and Urgent gives 2 in the
    // round trip test.
    EXPECT_EQ(rig.line->lineType, 3);
    // Indexed by line type. A type outside the table, such as 9 below, falls back to white.
    const engine::Color colours[] = {engine::Color::white(), engine::Color::yellow(), engine::Color::red(),
                                     engine::Color::green(), engine::Color::white()};
    for (int type = 0; type < 5; ++type) {
        rig.line->SetType(type);
        EXPECT_EQ(rig.line->messageText->color, colours[type]) << type;
    }
    rig.line->SetType(9);
    EXPECT_EQ(rig.line->messageText->color, engine::Color::white());

    // Without text elements nothing is written and both texts come back empty.
    RadioLogLine* bare = &engine::GameObject::Create("Bare").AddComponent<RadioLogLine>();
    const LogPair none = bare->Build(m, kThreshold);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.timeText, "");
}

TEST(RadioLogLine, AStateRoundTripRestoresTextsColourButtonAndSquares) {
    LogLineRig rig;
    auto square = LineToken::ForWord(GridSquare(110, 105));
    const RadioMessage m(nullptr, RadioMessage::Tokens{LineOf("At ", 1.0f), square}, nullptr, MessagePriority::Urgent, 0,
                         MessageKind::Generic, nullptr);
    rig.line->Build(m, kThreshold);
    const RadioLogText state = rig.line->GetState();
    EXPECT_EQ(state.messageText, "At " + GridSquare(110, 105).ToString());
    EXPECT_TRUE(state.interactable);
    EXPECT_EQ(state.lineType, 2);
    ASSERT_EQ(state.message_Coordinates.size(), 1u);

    // From here on rig.ping is the copy's button, which starts switched off, so the check further
    // down shows that SetState enabled it.
    RadioLogLine* copy = rig.NewLine();
    copy->SetState(state);
    EXPECT_EQ(copy->GetState(), state);
    EXPECT_EQ(copy->messageText->color, engine::Color::red());
    EXPECT_TRUE(rig.ping->interactable);
    // The ping puts the remembered squares on the map again.
    const int before = rig.Tokens();
    copy->PingCoordinates();
    EXPECT_EQ(rig.Tokens(), before + 1);
}

}  // namespace
}  // namespace game
