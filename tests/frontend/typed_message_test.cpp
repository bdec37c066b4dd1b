/*
 * Checks a message that types itself into a label and is cleared again after a set time. The play
 * calls start a tween on the label, while a separate timer in the component counts towards
 * hideAfter and then repeats the hide step each frame. The two run on different clocks, so the
 * tests count frames at 60 a second to place typing, hiding, pausing and restarting against each
 * other. The last test drives the same behaviour from scene files, through toggle events and
 * hooks.
 */
#include "app/register_game_types.h"
#include "frontend/typed_message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/typed_text.h"
#include "platform/ui/toggle.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// A HUD label and a switched-off message object typing into it; Enable() switches it on, which
// runs AutoPlay. 60 headless frames a second.
class TypedMessageTest : public ::testing::Test {
protected:
    // The fields are set while the holder is still inactive, so AutoPlay first sees them complete
    // when Enable() runs. Typing takes 0.5 s, or 30 frames, and the hide comes after 2 s, or 120
    // frames.
    TypedMessageTest() {
        msg.textElement = &label;
        msg.message = std::make_shared<TextObject>();
        msg.message->AddText("Hold the bridge");
        msg.secondMessage = std::make_shared<TextObject>();
        msg.secondMessage->AddText("Well done");
        msg.typeDuration = 0.5f;
        msg.secondTypeDuration = 0.5f;
        msg.hideAfter = 2.0f;
        msg.onHidden.AddListener([this] { ++hidden; });
    }
    void Enable() { holder.SetActive(true); }

    // Switches the object off before the fixture adds the component to it; on an active object
    // AutoPlay could run before the constructor has filled in the fields.
    static engine::GameObject& Inactive(const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        return go;
    }

    engine::Engine engine;
    engine::ui::Text& label = engine::GameObject::Create("Label").AddComponent<engine::ui::Text>();
    engine::GameObject& holder = Inactive("Message");
    // Must stay below holder, since members are initialised in declaration order and this one is
    // created on it.
    TypedMessage& msg = holder.AddComponent<TypedMessage>();
    int hidden = 0;
};

TEST_F(TypedMessageTest, TypesTheOverrideUnlessItIsTheNoOverrideText) {
    struct Case {
        std::string overrideText;
        std::string typed;
    };
    for (const Case& c : {Case{TypedMessage::kNoOverrideText, "Hold the bridge"}, Case{"Contact north", "Contact north"},
                          Case{"", ""}}) {
        msg.overrideText = c.overrideText;
        // Play is called without Enable(): the typing runs as a tween on the label and does not
        // depend on the holder being switched on by the fixture.
        msg.Play();
        EXPECT_TRUE(msg.played);
        EXPECT_EQ(label.text, "");
        engine.Step(15);  // half the typing
        // The visible length is rounded down: half of the 15 characters of "Hold the bridge" is 7,
        // which gives "Hold th".
        EXPECT_EQ(label.text, c.typed.substr(0, c.typed.size() / 2)) << c.overrideText;
        // 15 + 16 = 31 frames, one more than the 30 that the typing takes.
        engine.Step(16);
        EXPECT_EQ(label.text, c.typed) << c.overrideText;
    }
}

TEST_F(TypedMessageTest, HidesAfterItsTimeAndRepeatsTheHideStepUntilSwitchedOff) {
    Enable();
    EXPECT_TRUE(msg.timerRunning);
    // 100 frames are about 1.67 s, still short of the 2 s limit; the next 30 pass it at about
    // frame 120.
    engine.Step(100);
    EXPECT_EQ(label.text, "Hold the bridge");
    EXPECT_EQ(hidden, 0);
    engine.Step(30);
    EXPECT_EQ(label.text, TypedMessage::kClearedText);
    // The timer is held exactly at the limit and keeps running there, which is why the hide step
    // repeats.
    EXPECT_EQ(msg.timer, msg.hideAfter);
    EXPECT_GT(hidden, 1);  // once per frame since the timer reached its limit

    const int before = hidden;
    holder.SetActive(false);
    engine.Step(10);
    EXPECT_EQ(hidden, before);
    Enable();  // the timer still runs at its limit: AutoPlay does nothing, the hide step goes on
    engine.Step(1);
    EXPECT_EQ(label.text, TypedMessage::kClearedText);
    EXPECT_EQ(hidden, before + 1);
}

TEST_F(TypedMessageTest, AHideDuringTheTypingLetsTheTextFinishBeforeItIsCleared) {
    msg.typeDuration = 1.0f;
    msg.hideAfter = 0.25f;
    Enable();
    engine.Step(40);
    EXPECT_GT(hidden, 0);
    // 40 of 60 frames are two thirds of the typing, so 10 of 15 characters show. The hide fell due
    // at about frame 15 and has raised its event since, but the text keeps growing.
    EXPECT_EQ(label.text, std::string("Hold the bridge").substr(0, 10));
    // Frame 61 is just past the end of the typing. The repeated hide step now clears the label; a
    // hide that ran just once would have left the full text standing.
    engine.Step(21);
    EXPECT_EQ(label.text, TypedMessage::kClearedText);
}

TEST_F(TypedMessageTest, ThePauseHoldsTheHideTimerButNotTheTyping) {
    Enable();
    engine::Time::SetTimeScale(0.0f);
    // 300 frames are 5 s of real time, far beyond both durations, so the timer stays at 0 purely
    // because it counts scaled time, while the tween does not.
    engine.Step(300);
    EXPECT_EQ(label.text, "Hold the bridge");
    EXPECT_EQ(msg.timer, 0.0f);
    // The scale has to be restored before the timer can move; it then needs its full 120 frames,
    // as none of the paused time counted.
    engine::Time::SetTimeScale(1.0f);
    engine.Step(125);
    EXPECT_GT(hidden, 0);
}

TEST_F(TypedMessageTest, ShowTextActivatesTheMessageAndASecondCallRestartsTimerAndTyping) {
    msg.ShowText("Enemy tanks at 0412");
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_TRUE(engine::tween::IsTweening(label));
    engine.Step(90);
    EXPECT_EQ(label.text, "Enemy tanks at 0412");
    EXPECT_GT(msg.timer, 1.0f);

    // The longer duration makes the restart visible: after 30 of 60 frames half of the 5 letters,
    // rounded down to 2, are shown.
    msg.typeDuration = 1.0f;
    msg.ShowText("Bravo");
    EXPECT_EQ(msg.timer, 0.0f);
    EXPECT_EQ(label.text, "");
    engine.Step(30);
    EXPECT_EQ(label.text, "Br");
    // Counted from the first call this would be frame 210, long past the limit of 120, so no hide
    // yet means that the second call restarted the timer.
    engine.Step(90);  // 2 s after the second call, not after the first
    EXPECT_EQ(label.text, "Bravo");
    EXPECT_EQ(hidden, 0);
    engine.Step(10);
    EXPECT_GT(hidden, 0);

    msg.ShowText("Again");  // after the hide step: shown anew
    engine.Step(60);
    EXPECT_EQ(label.text, "Again");
}

TEST_F(TypedMessageTest, PlayAfterTheHideShowsTheNewMessageForItsWholeTime) {
    Enable();
    engine.Step(130);
    ASSERT_GT(hidden, 0);
    const int before = hidden;
    msg.overrideText = "Bridge taken";
    // Unlike AutoPlay, which leaves a timer at its limit alone, Play sets it back to 0. Without
    // that the next frame would hide the new text.
    msg.Play();
    EXPECT_EQ(msg.timer, 0.0f);
    engine.Step(60);
    EXPECT_EQ(label.text, "Bridge taken");
    EXPECT_EQ(hidden, before);
    engine.Step(70);
    EXPECT_GT(hidden, before);
    EXPECT_EQ(label.text, TypedMessage::kClearedText);
}

TEST_F(TypedMessageTest, WithoutAutoHidePlayNeverHidesButPlaySecondDoes) {
    msg.autoHide = false;
    msg.autoPlay = false;
    Enable();
    EXPECT_FALSE(msg.played);
    msg.Play();
    // 10 s is five times hideAfter, so a timer started by mistake would have fired.
    engine.Step(600);
    EXPECT_FALSE(msg.timerRunning);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(label.text, "Hold the bridge");

    // Cleared to show that PlaySecond leaves this flag alone; it does start the timer, even with
    // autoHide off.
    msg.played = false;
    msg.PlaySecond();
    EXPECT_TRUE(msg.timerRunning);
    EXPECT_FALSE(msg.played);
    engine.Step(60);
    EXPECT_EQ(label.text, "Well done");
    engine.Step(90);
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(label.text, TypedMessage::kClearedText);

    msg.secondOverrideText = "Second override";
    msg.timer = 0.0f;  // at its limit the timer would clear the text on the next frame
    msg.PlaySecond();
    engine.Step(40);
    EXPECT_EQ(label.text, "Second override");
}

TEST_F(TypedMessageTest, PlayOnceWithoutAutoHidePlaysThroughAutoPlayOnlyOnce) {
    for (bool playOnce : {true, false}) {
        SCOPED_TRACE(playOnce);
        msg.played = false;
        msg.playOnce = playOnce;
        // With autoHide off no timer runs, so neither a running timer nor the hide step can
        // interfere, and playOnce with played decides alone whether AutoPlay types again.
        msg.autoHide = false;
        Enable();
        engine.Step(40);
        EXPECT_EQ(label.text, "Hold the bridge");
        holder.SetActive(false);
        // A marker text: if it survives the next 40 frames, nothing was typed, since typing would
        // have replaced it within 30.
        label.text = "something else";
        Enable();
        engine.Step(40);
        EXPECT_EQ(label.text, playOnce ? "something else" : "Hold the bridge");
        label.text = "something else";
        msg.AutoPlay();
        engine.Step(40);
        EXPECT_EQ(label.text, playOnce ? "something else" : "Hold the bridge");
        msg.Play();  // a direct Play always plays
        engine.Step(40);
        EXPECT_EQ(label.text, "Hold the bridge");
        // Leaves the holder off, so that Enable() in the next round is a real switch from inactive
        // to active and runs AutoPlay again.
        holder.SetActive(false);
    }
}

TEST_F(TypedMessageTest, AMissingTextElementOrMessageIsLoggedAndTheTimerStillRuns) {
    engine::LogCapture log;
    msg.textElement = nullptr;
    msg.message = nullptr;
    msg.hideAfter = 0.5f;
    Enable();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Message", "message"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Message", "text element"}));
    engine.Step(40);
    EXPECT_GT(hidden, 0);
    // The hide step has repeated for about 10 frames by now, yet the missing text element was
    // reported just once and not on each frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(TypedMessageScene, SceneFilesSetItsFieldsAndCallItsHooks) {
    testing_support::TempDir dir;
    engine::Engine engine;
    engine.SetDataPath(dir.str());
    // The type names in the JSON below are looked up when the scene loads, so registration has to
    // come first.
    RegisterGameTypes();
    dir.Write("assets/texts/objective.json", R"({"type": "TextObject", "texts": ["Take the hill"]})");
    // Each hook names its target by object path, then the component, the method and an optional
    // fixed argument. ShowText therefore receives "Contact lost" and not the value of the toggle.
    dir.Write("scenes/hud.json", R"({"objects": [ {"name": "Hud", "children": [
        {"name": "Label", "components": [ {"type": "Text"} ]},
        {"name": "Message", "active": false, "components": [
            {"type": "TypedMessage", "textElement": "Hud/Label", "autoPlay": false,
             "message": "texts/objective", "typeDuration": 0.5, "hideAfter": 1.5,
             "secondOverrideText": "Objective complete", "secondTypeDuration": 0.5,
             "onHidden": [ {"target": "Hud/Message", "component": "GameObject", "hook": "SetActive", "arg": false} ]} ]},
        {"name": "Report", "components": [ {"type": "Toggle",
            "onValueChanged": [ {"target": "Hud/Message", "component": "TypedMessage", "hook": "ShowText",
                                 "arg": "Contact lost"} ]} ]},
        {"name": "Objective", "components": [ {"type": "Toggle",
            "onValueChanged": [ {"target": "Hud/Message", "component": "TypedMessage", "hook": "Play"},
                                {"target": "Hud/Message", "component": "TypedMessage", "hook": "PlaySecond"} ]} ]}
        ]} ]})");
    std::string error;
    ASSERT_TRUE(engine::SceneManager::TryLoadScene("hud", engine::LoadSceneMode::Single, error)) << error;
    engine::Transform* messageAt = engine::GameObject::Find("Hud")->transform().Find("Message");
    ASSERT_TRUE(messageAt);
    engine::GameObject* message = &messageAt->gameObject();
    auto* typed = message->GetComponent<TypedMessage>();
    auto* label = engine::GameObject::Find("Hud/Label")->GetComponent<engine::ui::Text>();
    ASSERT_TRUE(typed && label && typed->message);
    EXPECT_EQ(typed->message->GetText(), "Take the hill");
    // The scene sets no overrideText, so this is the default that lets the message asset be typed.
    EXPECT_EQ(typed->overrideText, TypedMessage::kNoOverrideText);
    EXPECT_EQ(typed->hideAfter, 1.5f);

    engine::GameObject::Find("Hud/Report")->GetComponent<engine::ui::Toggle>()->Click();
    EXPECT_TRUE(message->activeSelf());
    engine.Step(60);
    EXPECT_EQ(label->text, "Contact lost");
    // 60 + 40 = 100 frames pass the limit of 1.5 s, or 90 frames.
    engine.Step(40);
    EXPECT_FALSE(message->activeSelf());  // the hidden event switched it off
    EXPECT_EQ(label->text, "");

    // Cleared so that the check after the click proves that Play ran, as PlaySecond does not set
    // it.
    typed->played = false;
    typed->timer = 0.0f;
    message->SetActive(true);
    // The hooks run in the order of the file: Play starts the objective text and PlaySecond then
    // replaces it, so the second override is what remains.
    engine::GameObject::Find("Hud/Objective")->GetComponent<engine::ui::Toggle>()->Click();
    EXPECT_TRUE(typed->played);
    engine.Step(60);
    EXPECT_EQ(label->text, "Objective complete");
}

}  // namespace
}  // namespace game
