/*
 * Checks the tween that types a text into a label, one visible character after another. TypeText
 * empties the label, each engine step then writes a longer prefix of the target, and IsTweening
 * turns false once the whole text stands there. Typing runs on unscaled time, and a label has one
 * tween at a time, so a new call replaces the old one. Most tests step a known number of frames
 * and compare the label, while one calls VisibleLength and TypedPrefix directly to pin down how
 * tags and multi-byte characters are counted.
 */
#include "platform/tween/typed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/io/text.h"

namespace engine::tween {
namespace {

class TypedText : public ::testing::Test {
protected:
    // The three members depend on each other in this order: the object needs the engine, and the
    // label is added to the object.
    Engine engine;  // 60 headless frames a second
    GameObject& go = GameObject::Create("Label");
    ui::Text& label = go.AddComponent<ui::Text>();
};

TEST_F(TypedText, GrowsLinearlyInRealTimeAndEndsOnTheTarget) {
    label.text = "old message";
    Time::SetTimeScale(0.0f);  // the pause does not hold the HUD's typing
    // Ten characters in 60 frames make one every 6 frames. The count is rounded down: frame 59
    // gives 9.83 and shows 9, and the tenth comes with the last frame.
    TypeText(label, "abcdefghij", 1.0f);
    EXPECT_EQ(label.text, "");
    EXPECT_TRUE(IsTweening(label));
    engine.Step(30);
    EXPECT_EQ(label.text, "abcde");
    engine.Step(29);
    EXPECT_EQ(label.text, "abcdefghi");
    EXPECT_TRUE(IsTweening(label));
    engine.Step(1);
    EXPECT_EQ(label.text, "abcdefghij");
    EXPECT_FALSE(IsTweening(label));
    // Text written after the end must stay, which shows that the finished tween has let go of the
    // label.
    label.text = "written later";
    engine.Step(5);
    EXPECT_EQ(label.text, "written later");
}

TEST_F(TypedText, ANonPositiveDurationWritesTheWholeTextAndStopsARunningTween) {
    // NaN is in the list because every ordered comparison with it is false, so a plain test for
    // zero or less would miss it.
    for (float duration : {0.0f, -2.0f, std::nanf("")}) {
        TypeText(label, "running", 1.0f);
        engine.Step(10);
        TypeText(label, "<b>at once</b>", duration);
        EXPECT_EQ(label.text, "<b>at once</b>") << duration;
        EXPECT_FALSE(IsTweening(label));
        // Sixty frames are enough for the first tween to finish, so if it were still alive it
        // would have written over the text.
        engine.Step(60);
        EXPECT_EQ(label.text, "<b>at once</b>") << duration;
    }
}

TEST_F(TypedText, ANewTweenOnTheSameElementReplacesTheRunningOne) {
    auto& other = GameObject::Create("Other").AddComponent<ui::Text>();
    TypeText(label, "first message", 1.0f);
    TypeText(other, "abcd", 2.0f);
    engine.Step(30);
    TypeText(label, "wxyz", 2.0f);
    EXPECT_EQ(label.text, "");
    // Four characters in 2 s take 30 frames each, so 45 frames give 1.5 and show one. The other
    // label is at frame 75 of 120, which gives 2.5 and shows two.
    engine.Step(45);  // the first tween would have finished by now
    EXPECT_EQ(label.text, "w");
    EXPECT_EQ(other.text, "ab");  // other elements keep their own tween
    engine.Step(75);
    EXPECT_EQ(label.text, "wxyz");
    EXPECT_FALSE(IsTweening(label));
}

TEST_F(TypedText, CountsCodePointsAndWritesTagsWhole) {
    struct Case {
        const char* target;
        bool rich;
        std::vector<std::string> prefixes;  // after 0, 1, 2 ... characters, up to the whole text
    };
    // With rich text on, a tag counts as no character and is written whole together with the
    // character before it. Tags at the very start are there from count 0, as "<b>" in the second
    // case.
    const std::vector<Case> cases = {
        {"żó日", true, {"", "ż", "żó", "żó日"}},
        {"<b>Hi</b>!", true, {"<b>", "<b>H", "<b>Hi</b>", "<b>Hi</b>!"}},
        {"a<color=#ff0000>é</color=x>", true, {"", "a<color=#ff0000>", "a<color=#ff0000>é</color=x>"}},
        // not tags: no letter after '<', no closing '>', a line break inside
        {"a < b", true, {"", "a", "a ", "a <", "a < ", "a < b"}},
        {"<b", true, {"", "<", "<b"}},
        {"<\n>", true, {"", "<", "<\n", "<\n>"}},
        {"<i>x", false, {"", "<", "<i", "<i>", "<i>x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The list also holds the prefix for 0 characters, so it is one longer than the count:
        // "<b>Hi</b>!" has four entries and three visible characters.
        EXPECT_EQ(VisibleLength(c.target, c.rich), c.prefixes.size() - 1);
        for (std::size_t n = 0; n < c.prefixes.size(); ++n) EXPECT_EQ(TypedPrefix(c.target, n, c.rich), c.prefixes[n]);
        // A count past the end gives the whole text.
        EXPECT_EQ(TypedPrefix(c.target, 99, c.rich), c.target);
    }
}

TEST_F(TypedText, EveryFrameShowsAWholeCharacterAndWholeTags) {
    const std::string target = "Zażółć <b>gęślą</b> <color=red>jaźń</color> 日本";
    TypeText(label, target, 0.5f);
    std::size_t shown = 0;
    while (IsTweening(label)) {
        engine.Step(1);
        SCOPED_TRACE(label.text);
        // Searching backwards from position 0 can only match at the start, so this is a test for a
        // prefix.
        ASSERT_EQ(target.rfind(label.text, 0), 0u);  // a prefix of the target
        EXPECT_TRUE(Text::IsValidUtf8(label.text));
        const auto open = label.text.rfind('<');
        // The target has no '<' outside its tags, so a last '<' without a '>' after it means a tag
        // was cut in two.
        EXPECT_TRUE(open == std::string::npos || label.text.find('>', open) != std::string::npos);
        EXPECT_GE(label.text.size(), shown);
        shown = label.text.size();
    }
    EXPECT_EQ(label.text, target);
}

TEST_F(TypedText, TweensOfADestroyedElementAreDroppedSilently) {
    LogCapture log;
    TypeText(label, "gone soon", 1.0f);
    engine.Step(10);
    DestroyImmediate(go);
    auto& next = GameObject::Create("Next").AddComponent<ui::Text>();
    // A second tween runs while the first has lost its label, to show that dropping one does not
    // hold up the others.
    TypeText(next, "ab", 0.5f);
    engine.Step(60);
    EXPECT_EQ(next.text, "ab");
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine::tween
