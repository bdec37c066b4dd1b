/*
 * Builds small scenes in code and checks how frontend widgets behave in them: random switching,
 * click filtering, alpha curves and pulses, snapping, gauge marks, key combos, tints and device
 * set-up. A test creates objects, adds the component and sets its public fields. Time then moves
 * in one of two ways: Advance takes a chosen step, which makes the numbers exact, while
 * engine.Step runs a whole frame with its input, scripts and labels. Objects and input belong to
 * the current engine, so an engine has to exist before the first GameObject::Create. Many expected
 * numbers rest on the components' own defaults, so a changed default shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "frontend/alpha_click_filter.h"
#include "frontend/axis_snap_follower.h"
#include "frontend/button_gates.h"
#include "frontend/curve_alpha_animator.h"
#include "frontend/device_startup.h"
#include "frontend/gauge_placer.h"
#include "frontend/key_combo_shortcut.h"
#include "frontend/material_pulse.h"
#include "frontend/timed_random_switcher.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/servers/servers.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::GameObject;

// GoogleTest builds a new fixture for each test, so each one starts with an engine and a scene of
// its own.
class Widgets : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the engine already exists when the types
    // are registered, although it is declared below.
    Widgets() { RegisterGameTypes(); }
    engine::Engine engine;
};

TEST_F(Widgets, TheSwitcherAlternatesNeverLoopsAndSwitchesOnlyWhenBothCountersAreDue) {
    GameObject& host = GameObject::Create("Switcher");
    auto& s = host.AddComponent<TimedRandomSwitcher>();
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.SetActive(false);
    b.SetActive(false);
    s.variants = {&a, &b};
    std::vector<std::string> shown;
    // The current variant is not picked again, so with two in the list the choice is open on the
    // first call at most and forced from then on.
    for (int i = 0; i < 6; ++i) {
        s.Switch();
        shown.push_back(s.current->name());
        // Exactly one of the two is on: the switch hides the old variant as it shows the new one.
        EXPECT_NE(a.activeSelf(), b.activeSelf());
    }
    // Which variant comes first is left open, so the expected order is built from the names seen.
    // The check after it is needed, because six times the same name would pass this one.
    EXPECT_EQ(shown, (std::vector<std::string>{shown[0], shown[1], shown[0], shown[1], shown[0], shown[1]}));
    EXPECT_NE(shown[0], shown[1]);

    // One object, the same object twice, or an empty entry beside it: nothing else to show.
    for (const std::vector<engine::Ref<GameObject>>& list :
         {std::vector<engine::Ref<GameObject>>{&a}, {&a, &a}, {&a, nullptr}}) {
        s.variants = list;
        s.current = &a;
        s.Switch();
        EXPECT_EQ(s.current.get(), &a);
    }
    s.variants = {nullptr, &a, nullptr, &b};
    s.current = &a;
    s.Switch();
    EXPECT_EQ(s.current.get(), &b) << "empty entries are skipped";
    // The index counts the empty entries too: b is at 3 in the list, not at 1 among the filled
    // ones.
    EXPECT_EQ(s.currentIndex, 3);

    // The totals both counters have reached at the last request, and whether that is enough. In
    // the first case 400 passes on both and the stop asks too early, with the first counter at
    // 400; another 400 makes it 800 and 400, and the second request switches. 300 on the second
    // counter or 700 on the first is too little.
    const struct {
        float first, second;
        bool switches;
    } due[] = {{800, 400, true}, {800, 300, false}, {700, 400, false}};
    for (const auto& d : due) {
        SCOPED_TRACE(d.second);
        s.variants = {&a, &b};
        s.current = &a;
        s.firstCounter = 0;
        // Starting also sets the second counter back to 0: the case before the last leaves it at
        // 300, and the last one still expects 400, not 700.
        s.StartSecondCounter();
        s.Advance(d.second);
        s.StopSecondCounter();  // stops the second counter and asks
        // The second counter stands still now, so this adds to the first alone: 400 + 300 = 700 in
        // the last case.
        s.Advance(d.first - d.second);
        s.StopSecondCounter();
        EXPECT_EQ(s.current.get() == &b, d.switches);
        if (!d.switches) EXPECT_FLOAT_EQ(s.secondCounter, d.second) << "stopped where it was";
    }
    // Both counters run again, and a step far beyond the limit leaves each at its cap of 28800
    // instead of growing on.
    s.StartSecondCounter();
    s.Advance(40000);
    EXPECT_FLOAT_EQ(s.firstCounter, 28800.0f);
    EXPECT_FLOAT_EQ(s.secondCounter, 28800.0f);
}

TEST_F(Widgets, AClickFilterTakesOnlyHitsOnVisiblePixels) {
    // A 4 x 2 texture whose sprite is its right half (x 2..3): alpha 0 at x 2, 51/255 (0.2) at
    // x 3; the image is 20 x 10 points at (100, 50). Bilinear sampling blends the two columns.
    auto texture = std::make_shared<engine::Texture2D>(4, 2);
    for (int y = 0; y < 2; ++y) {
        // The two columns outside the sprite are opaque on purpose. A filter that mapped the image
        // to the whole texture would read x = 105 as the border of columns 0 and 1, alpha 1, and
        // take a hit it must refuse.
        texture->SetPixel(0, y, engine::Color32{0, 0, 0, 255});
        texture->SetPixel(1, y, engine::Color32{0, 0, 0, 255});
        texture->SetPixel(2, y, engine::Color32{0, 0, 0, 0});
        texture->SetPixel(3, y, engine::Color32{0, 0, 0, 51});
    }
    GameObject& go = GameObject::Create("Shape");
    auto& image = go.AddComponent<engine::ui::Image>();
    image.sprite = engine::Sprite::Create(texture, {2, 0, 2, 2}, {0.5f, 0.5f}, 100.0f);
    auto& filter = go.AddComponent<AlphaClickFilter>();
    // The sprite's 2 columns spread over 20 points, 10 each, with centres at 105 and 115. Between
    // them alpha rises from 0 to 0.2, so 111 gives 0.2 * 6 / 10 = 0.12.
    const engine::ScreenRect rect{100, 50, 20, 10};
    const struct {
        float x;
        bool hit;
    } cases[] = {
        {105.0f, false},  // the clear column's centre (the texture's opaque half is left of it)
        {110.0f, false},  // half way between the columns: alpha 0.1, not above it
        {111.0f, true},   // alpha 0.12
        {115.0f, true},   // the 0.2 column's centre
    };
    // y = 55 lies half way between the two rows; they are equal, so only x decides.
    for (const auto& c : cases) EXPECT_EQ(filter.IsRaycastLocationValid({c.x, 55}, rect), c.hit) << c.x;

    // The capture has to be open before the filter is added: the error is expected from
    // AddComponent itself, ahead of any hit test.
    engine::LogCapture log;
    GameObject& bare = GameObject::Create("Bare");
    bare.AddComponent<engine::ui::Image>();
    auto& open = bare.AddComponent<AlphaClickFilter>();
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"AlphaClickFilter"}));
    EXPECT_TRUE(open.IsRaycastLocationValid({0, 0}, rect)) << "an unreadable picture takes every hit";
}

TEST_F(Widgets, TheCurveRestsAtItsEndUntilPlayedAndRestartsWhenPlayedAgain) {
    GameObject& go = GameObject::Create("Fade");
    auto& image = go.AddComponent<engine::ui::Image>();
    image.color.a = 0.5f;
    auto& fade = go.AddComponent<CurveAlphaAnimator>();
    fade.graphic = &image;
    fade.curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine.Step();
    fade.Advance(0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f) << "nothing before Play";
    fade.Play();
    fade.Advance(0.25f);
    // The first step after Play applies the curve at time 0 and moves the time on afterwards, so
    // 0.25 s shows 1 and not yet 0.75.
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    fade.Advance(0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 0.75f);
    // The time stands at 0.5 by now. Without going back to 0, the next step would show 0.5 instead
    // of 1.
    fade.Play();
    fade.Advance(0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f) << "played again from the start";
    // These steps apply 0.75, 0.5 and 0.25; the next one reaches the last key at time 1 and ends
    // the run without writing its 0, so 0.25 stays however many steps follow.
    for (int i = 0; i < 10; ++i) fade.Advance(0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 0.25f) << "the value at the last key is never applied";
}

TEST_F(Widgets, TheFollowerChecksEveryIntervalOfGameTimeAndIgnoresTinyDrift) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({10.005f, 0, 7});
    GameObject& go = GameObject::Create("Unit");
    auto& unit = go.AddComponent<UnitController>();
    go.transform().SetPosition({10.0f, 0, 0});
    auto& follow = go.AddComponent<AxisSnapFollower>();
    follow.target = &target.transform();
    follow.unit = &unit;
    follow.Advance(3.0f);
    EXPECT_FLOAT_EQ(go.transform().position().x, 10.0f) << "a drift below the threshold stays";
    target.transform().SetPosition({12.0f, 0, 7});
    // Interval 15 at speed 3: one check every 5 s of frame time, i.e. every fifth 1 s frame.
    std::vector<int> checks;
    // Each call adds 3, so 15 is reached with every fifth one: frames 5 and 10. The loop ends at
    // 11, before a third check is due.
    for (int frame = 1; frame <= 11; ++frame) {
        const float before = go.transform().position().x;
        follow.Advance(3.0f);
        if (go.transform().position().x != before) checks.push_back(frame);
        // Put back after each frame, or the unit would already be on its target after the first
        // check and later checks would move nothing.
        go.transform().SetPosition({10.0f, 0, 0});
    }
    EXPECT_EQ(checks, (std::vector<int>{5, 10}));
    // Mode 1 follows z instead of x. Check is called directly, without waiting for the interval,
    // and x stays at 10 although the target is at 12.
    follow.mode = 1;
    follow.Check();
    EXPECT_FLOAT_EQ(go.transform().position().z, 7.0f);
    EXPECT_FLOAT_EQ(go.transform().position().x, 10.0f);
}

TEST_F(Widgets, TheGaugeMarkFollowsTheOffsetWithinItsLimits) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& mark = GameObject::Create("Mark");
    auto& rect = mark.AddComponent<engine::ui::RectTransform>();
    auto& gauge = mark.AddComponent<GaugePlacer>();
    gauge.pointA = &a.transform();
    gauge.pointB = &b.transform();
    engine.Step();
    // Point B stays at the origin, so A's position is the offset. Along z it counts 600 per unit
    // to the right, held at 200: 0.5 gives 300, so 200, and -0.2 gives -120. Along x it counts 300
    // per unit downwards: 0.1 gives -30, and -1 gives 300, held at 100.
    const struct {
        engine::Vector3 a;
        engine::Vector2 placed;
    } cases[] = {
        {{0, 0, 0.5f}, {200, 0}},   // 300 clamped
        {{0, 0, -0.2f}, {-120, 0}},
        {{0.1f, 0, 0}, {0, -30}},
        {{-1.0f, 0, 0}, {0, 100}},  // 300 clamped
    };
    for (const auto& c : cases) {
        a.transform().SetPosition(c.a);
        engine.Step();
        EXPECT_NEAR(rect.anchoredPosition.x, c.placed.x, 1e-3f);
        EXPECT_NEAR(rect.anchoredPosition.y, c.placed.y, 1e-3f);
    }
}

// Queues one key event at the current engine's input server; the tests see its effect after the
// next engine.Step.
void Key(engine::InputEventKind kind, engine::KeyCode key) {
    engine::InputEvent e;
    e.kind = kind;
    e.key = key;
    engine::Servers::Current().input().Push(e);
}

TEST_F(Widgets, AKeyComboFiresOncePerPressAndNotWhileDisabled) {
    GameObject& go = GameObject::Create("Shortcut");
    auto& combo = go.AddComponent<KeyComboShortcut>();
    combo.keyA = engine::KeyCode::LeftControl;
    combo.keyB = engine::KeyCode::F5;
    combo.shortcutSwitch = std::make_shared<ConfigEntity>();
    combo.shortcutSwitch->currentBool = true;
    int fired = 0;
    combo.onFire.AddListener([&] { ++fired; });
    Key(engine::InputEventKind::KeyDown, engine::KeyCode::LeftControl);
    Key(engine::InputEventKind::KeyDown, engine::KeyCode::F5);
    // Both keys stay down for ten frames, yet the combo may fire only in the first.
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(fired, 1);
    // Only F5 is let go and Control stays held. The release gets a frame of its own, so the combo
    // is seen broken before the second press.
    Key(engine::InputEventKind::KeyUp, engine::KeyCode::F5);
    engine.Step();
    Key(engine::InputEventKind::KeyDown, engine::KeyCode::F5);
    engine.Step();
    EXPECT_EQ(fired, 2) << "a new press fires again";
    combo.DisableShortcut();
    combo.Fire();
    EXPECT_EQ(fired, 2);
    // The shortcut is switched on again first, so that only the disabled component can stop the
    // next Fire.
    combo.EnableShortcut();
    combo.SetEnabled(false);
    combo.Fire();
    EXPECT_EQ(fired, 2) << "a disabled component does nothing";
}

TEST_F(Widgets, APulseRisesToTheMaximumAndFallsBackAtItsSpeed) {
    GameObject& go = GameObject::Create("Pulse");
    auto& image = go.AddComponent<engine::ui::Image>();
    auto& pulse = go.AddComponent<MaterialPulse>();
    pulse.material = &image;
    pulse.speed = 2.0f;
    engine.Step();
    EXPECT_FALSE(pulse.animating) << "rests at the minimum without pulse on start";
    pulse.Pulse();
    // Pulse jumps to the maximum at once, and the steps that follow start by falling.
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) {
        pulse.Advance(0.125f);
        values.push_back(image.color.a);
    }
    // A step is 2 * 0.125 = 0.25: four steps down to 0, then four up to 1. These values are exact
    // in binary, so the floats can be compared without a tolerance.
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    // Alpha is 1 at this point; one more step of the pulse would give 0.75, so the 0 below comes
    // from the stop.
    pulse.StopPulse();
    pulse.Advance(0.125f);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
}

TEST_F(Widgets, TintAndStepperFollowTheirControls) {
    GameObject& go = GameObject::Create("Tinted");
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& image = go.AddComponent<engine::ui::Image>();
    auto& tint = go.AddComponent<SelectableTint>();
    tint.selectable = &button;
    tint.graphic = &image;
    tint.normalColour = {1, 0, 0, 1};
    tint.markedColour = {0, 1, 0, 1};
    tint.disabledColour = {0, 0, 1, 1};
    // The last case is both marked and not interactable: the disabled colour wins over the mark.
    const struct {
        bool interactable, marked;
        engine::Color colour;
    } cases[] = {{true, false, {1, 0, 0, 1}}, {true, true, {0, 1, 0, 1}}, {false, true, {0, 0, 1, 1}}};
    for (const auto& c : cases) {
        button.interactable = c.interactable;
        tint.SetMarked(c.marked);
        engine.Step();
        EXPECT_EQ(image.color, c.colour);
    }

    auto& scroll = GameObject::Create("Scroll").AddComponent<engine::ui::ScrollRect>();
    auto& stepper = scroll.gameObject().AddComponent<ScrollbarStepper>();
    stepper.scrollbar = &scroll;
    // One step is 0.1 and the result is held within 0 and 1: 0.95 would become 1.05 and ends at 1,
    // and 0.05 would become -0.05 and ends at 0.
    scroll.SetVerticalNormalizedPosition(0.95f);
    stepper.Up();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(0.05f);
    stepper.Down();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    stepper.Up();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.1f);
}

TEST_F(Widgets, QualityObjectsShowWithinTheirRangeAndEditorNamesDecideInTestMissions) {
    GameObject& item = GameObject::Create("Item");
    GameObject& go = GameObject::Create("Weather");
    auto& sw = go.AddComponent<QualityObjectSwitch>();
    sw.objects = {&item};
    // The engine's levels are 0..2, so the upper bound is tried with a range of 0..1.
    const struct {
        int quality, max;
        bool editorTest;
        const char* name;
        bool on;
    } cases[] = {
        {0, 3, false, "Weather", true},       {2, 3, false, "Weather", true},
        {2, 1, false, "Weather", false},      {1, 1, false, "Weather", true},
        {0, 3, true, "Weather", false},       {2, 1, true, "Editor shown", true},
        {0, 3, true, "Other", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        engine::QualitySettings::SetQualityLevel(c.quality);
        sw.maxQuality = c.max;
        GameStateFlags::SetFlag7(c.editorTest);
        go.SetName(c.name);
        sw.Apply();
        EXPECT_EQ(item.activeSelf(), c.on) << c.name;
    }
    // Without objects the switch's own object follows the quality.
    sw.objects.clear();
    // The last case left the flag set; it is cleared so that the quality decides again and not the
    // name.
    GameStateFlags::SetFlag7(false);
    sw.maxQuality = 1;
    engine::QualitySettings::SetQualityLevel(2);
    sw.Apply();
    EXPECT_FALSE(go.activeSelf());
}

TEST(DeviceStartup, SafeAreaNameTweaksAndTheFrameRateLabel) {
    engine::Engine engine;
    engine.SetServers(engine::MakeHeadlessServers({2436, 1125}));
    RegisterGameTypes();
    // The cast holds only because the headless servers were put in place just above.
    auto& display = static_cast<engine::HeadlessDisplayServer&>(engine::Servers::Current().display());
    // The area starts at x 132 and ends at 132 + 2304 = 2436, the full width, so only the left
    // side has an inset.
    display.SetSafeArea({132, 0, 2304, 1125});
    GameObject& barGo = GameObject::Create("Bar");
    barGo.SetActive(false);
    barGo.AddComponent<engine::ui::RectTransform>();
    auto& bar = barGo.AddComponent<engine::ui::Image>();
    GameObject& panelGo = GameObject::Create("Panel");
    auto& panel = panelGo.AddComponent<engine::ui::RectTransform>();
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    panel.sizeDelta = {-40, 0};
    panel.anchoredPosition = {0, 0};  // offsets (20, 0) to (-20, 0)
    auto& fitter = GameObject::Create("Fitter").AddComponent<SafeAreaFitter>();
    fitter.bar = &bar;
    fitter.panels = {&panel};
    fitter.Fit();
    EXPECT_TRUE(barGo.activeSelf());
    EXPECT_EQ(barGo.GetComponent<engine::ui::RectTransform>()->sizeDelta, (engine::Vector2{132, 1125}));
    // The anchors span the parent, so the edges are offsets worked out from position, size and
    // pivot. The left one becomes 132 itself, not 20 + 132: the size is then -20 - 132 = -152 and,
    // with the pivot at 0.5, the position 56.
    const float left = panel.anchoredPosition.x - panel.sizeDelta.x * panel.pivot.x;
    const float right = panel.anchoredPosition.x + panel.sizeDelta.x * (1 - panel.pivot.x);
    EXPECT_FLOAT_EQ(left, 132.0f);
    EXPECT_FLOAT_EQ(right, -20.0f) << "the right edge stays";

    // The device name is compared with its case, and the option has to be on as well; one of the
    // two alone lowers nothing.
    const struct {
        const char* device;
        bool option;
        bool lowered;
    } cases[] = {{"software", true, true}, {"Software", true, false}, {"software", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        display.SetDevice(c.device, "");
        // The display and the quality level outlive a case, so each one sets them again before
        // Apply.
        display.SetScreenSaverEnabled(true);
        display.SetWindowSize({1600, 900});
        engine::QualitySettings::SetQualityLevel(2);
        auto& tweaks = GameObject::Create("Tweaks").AddComponent<DeviceStartupTweaks>();
        tweaks.lowEndOption = std::make_shared<ConfigEntity>();
        tweaks.lowEndOption->currentBool = c.option;
        tweaks.Apply();
        EXPECT_FALSE(display.screenSaverEnabled()) << "the screen never sleeps";
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel() == 0, c.lowered);
        EXPECT_EQ(display.size() == (engine::Vector2Int{1280, 720}), c.lowered);
    }

    // The font takes 4 % of the height, 750 * 0.04 = 30, and the box is one such line across the
    // full width. A frame of 0.02 s reads as 20.0 ms and 1 / 0.02 = 50 fps.
    EXPECT_EQ(FpsLabel::LabelFor({1334, 750}, 0.02f).fontSize, 30);
    const engine::GuiLabel label = FpsLabel::LabelFor({1334, 750}, 0.02f);
    EXPECT_EQ(label.box.width, 1334.0f);
    EXPECT_EQ(label.box.height, 30.0f);
    EXPECT_EQ(label.anchor, engine::TextAnchor::UpperCenter);
    EXPECT_EQ(label.text, "20.0 ms (50 fps)");
    auto& fps = GameObject::Create("Fps").AddComponent<FpsLabel>();
    fps.setting = std::make_shared<ConfigEntity>();
    engine.Step();
    EXPECT_TRUE(engine::Servers::Current().lastGuiLabels().empty()) << "off by default";
    fps.setting->currentBool = true;
    engine.Step();
    ASSERT_EQ(engine::Servers::Current().lastGuiLabels().size(), 1u);
    // 720 * 0.04 = 28.8 is cut to 28. The last case had set 900 rows, which would give 36, so the
    // window was lowered again during these frames.
    EXPECT_EQ(engine::Servers::Current().lastGuiLabels()[0].fontSize, 28) << "4 % of the 720 rows the tweaks left";
}

}  // namespace
}  // namespace game
