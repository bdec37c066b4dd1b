/*
 * Exercises small interface components: panels that show and hide, a scrolling view, a slider,
 * fades, dimming and event relays. Each test has its own engine, builds objects in it, sets their
 * fields, then calls a method or steps frames of 1/60 s and reads the result. The order of set-up
 * matters, because some components look for their neighbours or store values as soon as they wake.
 * Listeners append to a string or a vector, so the checks cover the order and number of events as
 * well as their arrival.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/auto_scroller.h"
#include "foundation/event_pair_relay.h"
#include "foundation/control_value_relay.h"
#include "foundation/game_state_flags.h"
#include "foundation/graphic_dimmer.h"
#include "foundation/panel_toggle.h"
#include "foundation/quiet_slider.h"
#include "foundation/value_tween_helper.h"
#include "frontend/sliding_panel_animator.h"
#include "mission/pointer_manager.h"
#include "mission/register_types.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/io/culture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// ---- Panel toggle ------------------------------------------------------------------------------

// A panel of either kind: switched on and off (no animator) or sliding (an animator on it).
class PanelToggleTest : public ::testing::TestWithParam<bool> {
protected:
    // The pointer's hover state reaches the toggle through the mission's hooks.
    PanelToggleTest() { RegisterMissionTypes(); }

    bool sliding() const { return GetParam(); }
    // The toggle hides its panel as soon as it is added, before any frame, so the rectangle and
    // the animator must already be on the object. The listeners are attached last, so the string
    // holds only what happens after that first hide.
    PanelToggle& MakePanel() {
        engine::GameObject& go = engine::GameObject::Create("Panel");
        go.AddComponent<engine::ui::RectTransform>();
        if (sliding()) go.AddComponent<SlidingPanelAnimator>();
        PanelToggle& panel = go.AddComponent<PanelToggle>();
        panel.onShow.AddListener([this] { events += "S"; });
        panel.onHide.AddListener([this] { events += "H"; });
        return panel;
    }
    bool ObjectOn(const PanelToggle& p) const { return p.gameObject().activeSelf(); }

    engine::Engine engine;
    std::string events;
};

TEST_P(PanelToggleTest, StartsHiddenAndShowsThroughItsAnimatorOrItsObject) {
    PanelToggle& panel = MakePanel();
    EXPECT_FALSE(panel.IsShown());
    // A sliding panel stays on (it slides off screen); the other kind is switched off.
    EXPECT_EQ(ObjectOn(panel), sliding());
    panel.SetShown(true);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(ObjectOn(panel));
    if (sliding()) {
        EXPECT_TRUE(panel.gameObject().GetComponent<SlidingPanelAnimator>()->shown);
    }
    panel.SetShown(false);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(ObjectOn(panel), sliding());
    EXPECT_EQ(events, "SH");
}

TEST_P(PanelToggleTest, ToggleFollowsTheModalInputAndTheLock) {
    struct Case {
        bool respectModal;
        bool modalOpen;
        bool locked;
        bool shownBefore;
        bool shownAfter;
        const char* events;
    };
    // With respectModal, an open modal freezes the panel in either state. Without it, the modal
    // flag is ignored. The lock works in one direction only: it stops showing but not hiding.
    const Case cases[] = {
        {true, false, false, false, true, "S"},  {true, false, false, true, false, "H"},
        {true, true, false, false, false, ""},   {true, true, false, true, true, ""},
        {false, true, false, false, true, "S"},  {false, true, false, true, false, "H"},
        {true, false, true, false, false, ""},   // locked hidden: not shown
        {true, false, true, true, false, "H"},   // a locked panel shown by code still hides
    };
    for (const Case& c : cases) {
        PanelToggle& panel = MakePanel();
        panel.respectModal = c.respectModal;
        // The starting state is set before the lock, since a locked panel refuses to be shown.
        panel.SetShown(c.shownBefore);
        panel.lockedHidden = c.locked;
        // This flag is what the toggle reads as an open modal. It is static and keeps its value
        // between rows, so each row sets it.
        GameStateFlags::SetFlag5(c.modalOpen);
        // Drops the "S" that setting up a shown panel has just recorded.
        events.clear();
        panel.Toggle();
        EXPECT_EQ(panel.IsShown(), c.shownAfter) << c.respectModal << c.modalOpen << c.locked << c.shownBefore;
        EXPECT_EQ(events, c.events) << c.respectModal << c.modalOpen << c.locked << c.shownBefore;
    }
}

TEST_P(PanelToggleTest, ToggleLockHidesAndLocksThenShowsAndUnlocks) {
    PanelToggle& panel = MakePanel();
    panel.Show();
    panel.ToggleLock();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(panel.lockedHidden);
    // Neither Show nor Toggle can open the panel while it is locked, and neither raises an event.
    panel.Show();
    panel.Toggle();
    EXPECT_FALSE(panel.IsShown());
    panel.ToggleLock();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(panel.lockedHidden);
    panel.Toggle();
    panel.Toggle();
    EXPECT_TRUE(panel.IsShown());
    // Show gives S and the first ToggleLock H. The refused calls add nothing, the second
    // ToggleLock gives S, and the last two toggles give H and S.
    EXPECT_EQ(events, "SHSHS");
}

TEST_P(PanelToggleTest, HideFirstTimeHidesOnceAndOnlyAShownPanel) {
    PanelToggle& panel = MakePanel();
    panel.HideFirstTime();  // hidden: nothing, and it stays armed
    EXPECT_FALSE(panel.hiddenOnce);
    panel.Show();
    panel.HideFirstTime();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(panel.hiddenOnce);
    panel.Show();
    // The panel has used up its one hide, so this call leaves it shown and adds no event.
    panel.HideFirstTime();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(events, "SHS");
}

TEST_P(PanelToggleTest, HidingClearsThePointersHover) {
    PanelToggle& panel = MakePanel();
    panel.Show();
    PointerManager::hoverSuspended = true;
    // Showing again leaves the flag alone, which ties the clearing to Hide and not to any change
    // of the panel.
    panel.Show();
    EXPECT_TRUE(PointerManager::hoverSuspended);
    panel.Hide();
    EXPECT_FALSE(PointerManager::hoverSuspended);
}

// Runs each panel test above twice, once for each kind, with the kind in the test's name.
INSTANTIATE_TEST_SUITE_P(BothKinds, PanelToggleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sliding" : "Switched"; });

TEST(SlidingPanelAnimatorTest, ThePanelToggleHandsOverItsRectangleAndSnapsItHidden) {
    // The hidden place lies the rectangle's size less the margin away from zero, on one axis: 200
    // - 24 = 176 for side 0, -(200 - 20) = -180 for side 1, and 300 - 24 = 276 either way for
    // sides 2 and 3. The other coordinate keeps its value. Side 4 is not a known side, so the
    // rectangle stays where it was and an error is logged.
    struct Case {
        int side;
        engine::Vector2 position;
    };
    // Rectangles of 300 x 200 at (10, 5) with a margin of 24 (20 for the bottom panel).
    for (const Case c : {Case{0, {10, 176}}, Case{1, {10, -180}}, Case{2, {276, 5}}, Case{3, {-276, 5}},
                         Case{4, {10, 5}}}) {
        engine::Engine engine;
        engine::LogCapture log;
        engine::GameObject& go = engine::GameObject::Create("Panel");
        auto& rect = go.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {300, 200};
        rect.anchoredPosition = {10, 5};
        auto& animator = go.AddComponent<SlidingPanelAnimator>();
        animator.side = c.side;
        animator.margin = c.side == 1 ? 20.0f : 24.0f;
        // Added last, because the toggle passes the rectangle to the animator and snaps the panel
        // at once, using the side and margin set above.
        go.AddComponent<PanelToggle>();
        EXPECT_EQ(animator.rectangle, &rect);
        EXPECT_EQ(rect.anchoredPosition, c.position) << c.side;
        EXPECT_EQ(log.Has(engine::LogLevel::Error), c.side == 4) << c.side;
    }
}

// ---- Auto-scroller -----------------------------------------------------------------------------

class AutoScrollerTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so it only fills them in. The view
    // starts at 0.4, neither top nor bottom, which shows that the scroller goes to the top by
    // itself.
    AutoScrollerTest() {
        view.AddComponent<engine::ui::RectTransform>();
        scroll.SetVerticalNormalizedPosition(0.4f);
        scroller.scrollView = &scroll;
        scroller.scrollSpeed = 25.0f;  // 0.25 a step
        scroller.holdSeconds = 0.1f;
    }
    // The position after each frame, runs of one value told once.
    std::vector<float> Trace(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            const float p = scroll.verticalNormalizedPosition();
            if (seen.empty() || seen.back() != p) seen.push_back(p);
        }
        return seen;
    }
    // Exact comparison works here, because 1 and steps of 0.25 have exact float values.
    int FramesAtTop(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            if (scroll.verticalNormalizedPosition() == 1.0f) ++n;
        }
        return n;
    }

    // The engine comes first, since the references below create their object and components in it
    // while the fixture is being built.
    engine::Engine engine;
    engine::GameObject& view = engine::GameObject::Create("View");
    engine::ui::ScrollRect& scroll = view.AddComponent<engine::ui::ScrollRect>();
    AutoScroller& scroller = view.AddComponent<AutoScroller>();
};

TEST_F(AutoScrollerTest, ScrollsDownStepByStepAndStartsAgainFromTheTopAfterItsHold) {
    // Twenty frames are two passes of ten: six frames held at 1.0, then one each at 0.75, 0.5,
    // 0.25 and 0.0.
    EXPECT_EQ(Trace(20), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    // Each hold of 0.1 s lasts six frames of 1/60 s, and each pass four steps.
    EXPECT_EQ(FramesAtTop(60), 6 * 6);
}

TEST_F(AutoScrollerTest, StandsStillWhilePausedAndEndsWhenItsObjectIsSwitchedOff) {
    engine.Step(10);
    GameStateFlags::SetPaused(true);
    const float before = scroll.verticalNormalizedPosition();
    // A single value over 30 frames means no movement, as that time would otherwise hold three
    // whole passes.
    EXPECT_EQ(Trace(30), (std::vector<float>{before}));
    GameStateFlags::SetPaused(false);
    EXPECT_GT(Trace(30).size(), 3u);

    // Switching the object off ends the scrolling for good: switching it on again does not restart
    // it, so the position stays put.
    view.SetActive(false);
    view.SetActive(true);
    const float stopped = scroll.verticalNormalizedPosition();
    EXPECT_EQ(Trace(30), (std::vector<float>{stopped}));
}

TEST(AutoScrollerStartTest, DoesNothingWithoutAView) {
    engine::Engine engine;
    auto& scroller = engine::GameObject::Create("View").AddComponent<AutoScroller>();
    scroller.scrollSpeed = 10.0f;
    engine.Step(5);  // no view: no loop, no crash
    SUCCEED();
}

// ---- Quiet slider ------------------------------------------------------------------------------

TEST(QuietSliderTest, SetsAClampedValueAndNotifiesOnlyWhenAskedAndChanged) {
    engine::Engine engine;
    auto& slider = engine::GameObject::Create("Slider").AddComponent<QuietSlider>();
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float value;
        bool notify;
        float stored;
    };
    // 12 is cut to the maximum of 10 and -1 raised to 0, while 4.5 is stored as the whole number
    // 4. The next row sets 4 again, which is no change, so it raises nothing even though it asks
    // to notify.
    for (const Case c : {Case{3.0f, false, 3.0f}, Case{12.0f, false, 10.0f}, Case{4.5f, true, 4.0f},
                         Case{4.0f, true, 4.0f}, Case{-1.0f, true, 0.0f}}) {
        slider.SetValue(c.value, c.notify);
        EXPECT_EQ(slider.value(), c.stored) << c.value;
    }
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 0.0f}));
}

// ---- Fader, dimmer and value relay -------------------------------------------------------------

class FaderTest : public ::testing::Test {
protected:
    // The alpha starts below 1, so a rate worked out from a full fade would give the wrong numbers
    // in the tests.
    FaderTest() { image.color = {0.2f, 0.3f, 0.4f, 0.8f}; }
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Picture");
    engine::ui::Image& image = go.AddComponent<engine::ui::Image>();
    ValueTweenHelper& fader = go.AddComponent<ValueTweenHelper>();
};

TEST_F(FaderTest, AFadeTakesItsDurationFromAnyAlpha) {
    fader.SetDuration(0.5f);
    fader.BeginFadeOut();
    // The rate is the alpha still to cover divided by the duration: 0.8 / 0.5 = 1.6 a second. A
    // fade from part way therefore still takes the full 0.5 s.
    EXPECT_FLOAT_EQ(fader.rate, 1.6f);
    engine.Step(15);  // 0.25 s
    EXPECT_NEAR(image.color.a, 0.4f, 1e-5f);
    EXPECT_TRUE(fader.fadingOut);
    // Makes 31 frames in all, one more than the 30 that fill 0.5 s, so rounding in the frame times
    // cannot leave the fade unfinished.
    engine.Step(16);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(fader.fadingOut);
    EXPECT_EQ(image.color.r, 0.2f);  // the colour is kept

    image.color.a = 0.8f;
    fader.BeginFadeIn();
    // Fading in has only 1 - 0.8 = 0.2 to cover, so the rate is 0.2 / 0.5 = 0.4, and 0.25 s later
    // the alpha stands at 0.9.
    EXPECT_FLOAT_EQ(fader.rate, 0.4f);
    engine.Step(15);
    EXPECT_NEAR(image.color.a, 0.9f, 1e-5f);
    engine.Step(16);
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_FALSE(fader.fadingIn);
}

TEST_F(FaderTest, AFadeOfNoLengthSetsTheEndAlphaAtOnce) {
    // Zero and negative durations behave alike: the end alpha is there when the call returns, with
    // no frame needed and no fade left running.
    for (const float duration : {0.0f, -1.0f}) {
        image.color.a = 0.8f;
        fader.SetDuration(duration);
        fader.BeginFadeOut();
        EXPECT_EQ(image.color.a, 0.0f) << duration;
        EXPECT_FALSE(fader.fadingOut);
        fader.BeginFadeIn();
        EXPECT_EQ(image.color.a, 1.0f) << duration;
        EXPECT_FALSE(fader.fadingIn);
        // Further frames must not move the alpha, which would show a fade still at work.
        engine.Step(3);
        EXPECT_EQ(image.color.a, 1.0f) << duration;
    }
}

TEST(GraphicDimmerTest, RestoresTheColourOfAwakeAfterDimmingTwice) {
    engine::Engine engine;
    auto& label = engine::GameObject::Create("Label").AddComponent<engine::ui::Text>();
    label.color = {0.9f, 0.8f, 0.7f, 0.6f};
    // The dimmer wakes with its graphic set, as a scene's references are resolved by then.
    engine::GameObject& holder = engine::GameObject::Create("Dimmer");
    holder.SetActive(false);
    auto& dimmer = holder.AddComponent<GraphicDimmer>();
    dimmer.graphic = &label;
    dimmer.dimAlpha = 0.25f;
    holder.SetActive(true);
    label.color = {0.1f, 0.1f, 0.1f, 1.0f};  // changed after awake: not what is restored
    dimmer.Dim();
    // The second call would spoil the stored colour if it were taken when dimming and not at
    // awake.
    dimmer.Dim();
    // Dimming takes red, green and blue from the colour stored at awake and only the alpha from
    // dimAlpha, so the later grey is gone here too.
    EXPECT_EQ(label.color, (engine::Color{0.9f, 0.8f, 0.7f, 0.25f}));
    dimmer.Restore();
    EXPECT_EQ(label.color, (engine::Color{0.9f, 0.8f, 0.7f, 0.6f}));
}

TEST(ControlValueRelayTest, ConfirmRaisesAtOnceAndSendsTheValueOnTheNextFrame) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Setting");
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    auto& relay = go.AddComponent<ControlValueRelay>();
    std::vector<std::string> seen;
    relay.firstEvent.AddListener([&] {
        seen.push_back("first");
        toggle.SetIsOn(false);  // a receiver changes the control; the value sent is the new one
    });
    relay.secondEvent.AddListener([&] { seen.push_back("second"); });
    relay.valueText.AddListener([&](std::string t) { seen.push_back(t); });
    engine.Step();
    relay.Confirm();
    // The value is still outstanding when Confirm returns, which gives receivers of the first
    // event time to change the control.
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    engine.Step();
    // A second frame shows that the value goes out once and is not repeated.
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "False"}));
    toggle.SetIsOn(true);
    // Cancel raises the second event without sending a value. SendValue, called directly, sends at
    // once and waits for no frame.
    relay.Cancel();
    relay.SendValue();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "False", "second", "True"}));

    // With a slider too: the toggle's text, then the slider's number.
    auto& slider = go.AddComponent<engine::ui::Slider>();
    slider.SetValue(0.25f);
    seen.clear();
    relay.SendValue();
    // The expected number is formatted through the current culture, since the decimal mark depends
    // on it.
    EXPECT_EQ(seen, (std::vector<std::string>{"True", engine::Culture::Current().Format(0.25f)}));
}

// A dialog's yes and no wired in a scene file: each hook, called by name as a button's listener
// calls it, reaches the receivers of its own event and not the other's.
TEST(EventPairRelayTest, EachHookRaisesTheReceiversOfItsOwnEvent) {
    engine::Engine engine;
    // Must come before the scene is loaded, because the file names its component types and hooks
    // as text.
    RegisterGameTypes();
    testing_support::TempDir data;
    data.Write("scenes/dialog.json", R"({"objects": [
        {"name": "Yes"}, {"name": "No"},
        {"name": "Dialog", "components": [{"type": "EventPairRelay",
            "firstEvent": [{"target": "Yes", "component": "GameObject", "hook": "SetActive", "arg": false}],
            "secondEvent": [{"target": "No", "component": "GameObject", "hook": "SetActive", "arg": false}]}]}
    ]})");
    // The scene name "dialog" is looked up in the scenes folder below this path, where the file
    // was just written.
    engine.SetDataPath(data.str());
    ASSERT_TRUE(engine::SceneManager::LoadScene("dialog"));
    engine::GameObject* yes = engine::GameObject::Find("Yes");
    engine::GameObject* no = engine::GameObject::Find("No");
    auto* relay = engine::GameObject::Find("Dialog")->GetComponent<EventPairRelay>();
    ASSERT_TRUE(yes && no && relay);
    const engine::ComponentType* type = engine::TypeRegistry::Get().FindComponent("EventPairRelay");
    ASSERT_TRUE(type);
    // Going through the registered hook by name, and not the method itself, also tests the
    // registration: at() throws if the name is unknown.
    type->hooks.at("RaiseFirst").call(*relay, engine::HookArg{});
    EXPECT_FALSE(yes->activeSelf());
    EXPECT_TRUE(no->activeSelf());
    // Switched on again so that the second half can show RaiseSecond leaving this object alone.
    yes->SetActive(true);
    type->hooks.at("RaiseSecond").call(*relay, engine::HookArg{});
    EXPECT_TRUE(yes->activeSelf());
    EXPECT_FALSE(no->activeSelf());
}

}  // namespace
}  // namespace game
