/*
 * Checks how a text object chooses the text for the current language, turns its placeholder into
 * line breaks on reading, and stores texts by index. The fixture's language entry is shared, so
 * changing its currentInt changes what GetText returns from the same object.
 */
#include <gtest/gtest.h>

#include "foundation/text_object.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

class Texts : public testing::TextFixture {};

TEST_F(Texts, GetTextFallsBackToTheFirstTextThenToTheFallback) {
    auto t = Text("title", {"Radio", "Radio PL"});
    const std::vector<std::pair<int, std::string>> cases = {{0, "Radio"}, {1, "Radio PL"}, {2, "Radio"}, {5, "Radio"}, {-1, "Radio"}};
    for (const auto& [index, expected] : cases) {
        language->currentInt = index;
        EXPECT_EQ(t->GetText(), expected) << index;
    }
    t->languageEntry = nullptr;
    EXPECT_EQ(t->GetText(), "Radio");
    // Without any texts there is no first one to fall back on, so both getters give the fixed
    // fallback.
    t->ClearTexts();
    EXPECT_EQ(t->GetText(), TextObject::kFallbackText);
    EXPECT_EQ(t->GetFirstText(), TextObject::kFallbackText);
}

TEST_F(Texts, EveryPlaceholderReadsAsALineBreak) {
    auto t = Text("t", {"a\u00B6b\u00B6c", "x\u00B6"});
    language->currentInt = 1;
    EXPECT_EQ(t->GetText(), "x\n");
    EXPECT_EQ(t->GetFirstText(), "a\nb\nc");
    EXPECT_EQ(t->texts[0], "a\u00B6b\u00B6c");  // stored as it came
}

TEST_F(Texts, SetTextSetsItsLanguageAndMovesNoOther) {
    auto t = Text("t", {"en"});
    // The index comes as text. Writing at 2 into a list of one pads index 1 with an empty string.
    t->SetText("2", "de");
    EXPECT_EQ(t->texts, (std::vector<std::string>{"en", "", "de"}));
    EXPECT_EQ(t->parsedIndex, 2);
    // The padded language reads as not translated: the first text, not a blank.
    const std::vector<std::pair<int, std::string>> reads = {{0, "en"}, {1, "en"}, {2, "de"}};
    for (const auto& [index, expected] : reads) {
        language->currentInt = index;
        EXPECT_EQ(t->GetText(), expected) << index;
    }
    t->SetText("1", "pl");
    // Spaces around the number are accepted.
    t->SetText(" 0 ", "EN");
    EXPECT_EQ(t->texts, (std::vector<std::string>{"EN", "pl", "de"}));
    language->currentInt = 1;
    EXPECT_EQ(t->GetText(), "pl");

    // Empty, non-numeric, fractional, negative and too large indexes are each refused with one
    // warning that quotes the text.
    for (const char* bad : {"", "x", "1.5", "-1", "256", "99999999999"}) {
        log.Clear();
        t->SetText(bad, "oops");
        EXPECT_EQ(log.Count(LogLevel::Warning, {"oops"}), 1) << bad;
    }
    EXPECT_EQ(t->texts.size(), 3u);
    t->AddText("fr");
    EXPECT_EQ(t->texts.back(), "fr");
}

}  // namespace
}  // namespace game
