/*
 * Runs the engine without a window or sound device and checks what comes out. Most tests follow
 * one path: events are queued on the current InputServer or objects are placed in the scene,
 * engine.Step() runs a frame, and the result is read from the static Input class, a component or
 * the servers' own records. Pushed events count only once a Step has run, while camera conversions
 * and LayoutUi() answer without one. Engine state is reached through statics such as
 * Servers::Current() and GameObject::Create, so tests that use them construct their Engine first,
 * and those that call SetServers fetch server references after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/sprite.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/servers/input.h"
#include "platform/servers/key_code.h"
#include "platform/servers/servers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/platform/servers/audio_cases.h"

namespace engine {
namespace {

// Sets only the kind and the position. The button keeps its default, and the tests below see such
// presses as mouse button 0.
InputEvent Pointer(InputEventKind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    return e;
}

InputEvent Key(InputEventKind kind, KeyCode key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

TEST(KeyCodes, NamesRoundTripAndUnknownNamesAreRefused) {
    for (KeyCode key : {KeyCode::A, KeyCode::Z, KeyCode::Alpha0, KeyCode::Return, KeyCode::Space,
                        KeyCode::F12, KeyCode::LeftShift, KeyCode::UpArrow, KeyCode::Slash}) {
        const std::string_view name = KeyCodeName(key);
        // The empty name is itself refused by the reverse lookup, so a key without a name could
        // not make the round trip.
        ASSERT_FALSE(name.empty()) << static_cast<int>(key);
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    // Lookup ignores case, although the names handed out are lower case, as "a" shows.
    EXPECT_EQ(KeyCodeFromName("RETURN"), KeyCode::Return);
    EXPECT_EQ(KeyCodeName(KeyCode::A), "a");
    // 200 stands for a value outside the named keys: the answer is an empty string, so callers
    // must test for that before using the name.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(200)), "");
    EXPECT_FALSE(KeyCodeFromName("hyper"));
    EXPECT_FALSE(KeyCodeFromName(""));
}

TEST(InputState, KeysButtonsWheelTextAndQuitLastTheRightFrames) {
    Engine engine;
    InputServer& input = Servers::Current().input();
    input.Push(Key(InputEventKind::KeyDown, KeyCode::Space));
    input.Push(Pointer(InputEventKind::PointerDown, 10, 20));
    InputEvent wheel;
    wheel.kind = InputEventKind::Wheel;
    wheel.wheel = {0, 2};
    input.Push(wheel);
    InputEvent text;
    text.kind = InputEventKind::Text;
    text.text = "ab";
    input.Push(text);
    // One step takes in all four queued events, so the press, wheel and text checks below describe
    // the same frame.
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The press carries its own position; no PointerMove was needed to bring the mouse there.
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
    EXPECT_EQ(Input::inputString(), "ab");
    // Asking for a button that nothing has pressed gives false.
    EXPECT_FALSE(Input::GetMouseButton(7));

    input.Push(Key(InputEventKind::KeyDown, KeyCode::Space));  // a repeat: no new press
    engine.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Holding is state that lasts until a release arrives, while the press edge, the wheel and the
    // typed text belong to one frame and are empty again in the next.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
    EXPECT_EQ(Input::inputString(), "");

    input.Push(Key(InputEventKind::KeyUp, KeyCode::Space));
    input.Push(Pointer(InputEventKind::PointerUp, 10, 20));
    InputEvent quit;
    quit.kind = InputEventKind::Quit;
    input.Push(quit);
    engine.Step();
    // In the frame of the release the up edge is true and the held state is already false; the two
    // do not overlap.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::quitRequested());
}

// A top-down camera over a 4 x 4 map on a 1280 x 720 display, as the demo's.
class CameraTest : public ::testing::Test {
protected:
    // Members are initialised in this order, so the engine exists before the object is created,
    // and the object before its camera is added. The two references own nothing.
    Engine engine;
    GameObject& go = GameObject::Create("Camera");
    Camera& camera = go.AddComponent<Camera>();
    void SetUp() override {
        go.transform().SetPosition({2, 10, 2});
        // A pitch of 90 degrees turns the view straight down: world x runs right on the screen and
        // world z runs up.
        go.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        camera.orthographic = true;
        // This is half the height of the view, so 4 world units fill 720 pixels: 180 pixels a
        // unit, on both axes.
        camera.orthographicSize = 2;
    }
};

TEST_F(CameraTest, TopDownOrthographicMapsTheMapOntoTheScreen) {
    EXPECT_EQ(Camera::main(), &camera);
    const Vector3 centre = camera.WorldToScreenPoint({2, 0, 2});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    // The z of a screen point is the depth in world units: from the camera at y 10 down to the
    // ground at y 0.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    const Vector3 north = camera.WorldToScreenPoint({2, 0, 4});  // the map's top edge
    // Screen y grows upwards: z 4 is 2 units above the centre, 360 + 2 * 180 = 720.
    EXPECT_NEAR(north.y, 720, 1e-3);
    const Vector3 east = camera.WorldToScreenPoint({4, 0, 2});
    EXPECT_NEAR(east.x, 640 + 360, 1e-3);

    // The inverse of the checks above: (1000 - 640) / 180 = 2 and (720 - 360) / 180 = 2, each
    // added to the camera's 2, give x 4 and z 4. An orthographic ray starts at a different place
    // for each pixel and keeps the same direction.
    const Ray ray = camera.ScreenPointToRay({1000, 720, 0});
    EXPECT_NEAR(ray.direction.y, -1, 1e-5);
    EXPECT_NEAR(ray.origin.x, 4, 1e-4);
    EXPECT_NEAR(ray.origin.z, 4, 1e-4);
}

TEST_F(CameraTest, PerspectiveRaysGoBackThroughTheirScreenPoints) {
    camera.orthographic = false;
    camera.fieldOfView = 60;
    for (const Vector3 world : {Vector3{2, 0, 2}, Vector3{0.5f, 0, 3.5f}, Vector3{3, 1, 0.2f}}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        const Ray ray = camera.ScreenPointToRay(screen);
        // Follows the ray down to the height of the world point. The distance is the drop divided
        // by the descent per unit of ray: from y 10 to y 1 with a direction.y of -0.9 it is 9 /
        // 0.9 = 10. The height then matches by construction, so only x and z are checked.
        const Vector3 hit = ray.GetPoint((ray.origin.y - world.y) / -ray.direction.y);
        EXPECT_NEAR(hit.x, world.x, 1e-3);
        EXPECT_NEAR(hit.z, world.z, 1e-3);
    }
    // A disabled camera does not count as the main one, and with no other camera in the scene the
    // result is null.
    go.GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A screen point with its depth (z) turns back into the world point it shows, for both kinds
// of camera and off the view's centre.
TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
    for (const bool orthographic : {true, false}) {
        camera.orthographic = orthographic;
        for (const Vector3 world : {Vector3{2, 0, 2}, Vector3{0.5f, 0, 3.5f}, Vector3{3, 1, 0.2f}}) {
            // The depth has to travel along in z, since x and y alone only fix a ray. The third
            // point lies at height 1, so its depth differs from that of the two on the ground.
            const Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
            EXPECT_NEAR(back.x, world.x, 1e-3) << orthographic;
            EXPECT_NEAR(back.y, world.y, 1e-3) << orthographic;
            EXPECT_NEAR(back.z, world.z, 1e-3) << orthographic;
        }
    }
}

// A canvas for 1280 x 720 with a button in its lower left quarter and a full-screen backdrop
// under it that takes no raycasts.
class EventSystemTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& backdrop = GameObject::Create("Backdrop");
    GameObject& control = GameObject::Create("Control");
    // Taken once from the servers the engine starts with. A test that called SetServers would have
    // to fetch it again.
    InputServer& input = Servers::Current().input();

    void SetUp() override {
        canvas.AddComponent<ui::Canvas>();
        backdrop.transform().SetParent(&canvas.transform());
        auto& full = backdrop.AddComponent<ui::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the backdrop over the whole
        // canvas.
        full.anchorMin = {0, 0};
        full.anchorMax = {1, 1};
        full.sizeDelta = {0, 0};
        backdrop.AddComponent<ui::Image>().raycastTarget = false;
        control.transform().SetParent(&canvas.transform());
        auto& rect = control.AddComponent<ui::RectTransform>();
        // With both anchors and the pivot at a lower left corner, anchoredPosition is the
        // control's own corner and sizeDelta its full size.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {100, 100};
        rect.sizeDelta = {200, 50};  // x 100..300, y 100..150 (bottom left origin)
        // The image gives the control a surface that raycasts can hit; each test adds the
        // behaviour it needs to the same object.
        control.AddComponent<ui::Image>();
    }

    // Queues a whole press and release and runs them in one frame, so the events have to be
    // handled one by one in order. Looking only at the state at the end of the frame would miss
    // the press.
    void Click(float x, float y, float upX, float upY) {
        input.Push(Pointer(InputEventKind::PointerMove, x, y));
        input.Push(Pointer(InputEventKind::PointerDown, x, y));
        input.Push(Pointer(InputEventKind::PointerMove, upX, upY));
        input.Push(Pointer(InputEventKind::PointerUp, upX, upY));
        engine.Step();
    }
};

TEST_F(EventSystemTest, AButtonClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
    auto& button = control.AddComponent<ui::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The pointer moves 5 pixels each way between press and release but stays on the control, so
    // this still counts as a click.
    Click(150, 120, 155, 125);
    EXPECT_EQ(clicks, 1);
    Click(150, 120, 500, 500);  // released elsewhere
    Click(50, 50, 50, 50);      // on the backdrop, which takes no raycasts
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Click(150, 120, 150, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesTheClickAndItBubblesToItsHandler) {
    auto& under = control.AddComponent<ui::Button>();
    GameObject& label = GameObject::Create("Label");
    label.transform().SetParent(&control.transform());
    label.AddComponent<ui::Text>().text = "Go";  // covers the button: no rect of its own
    int clicks = 0;
    under.onClick.AddListener([&] { ++clicks; });
    // The point is one pixel inside the control's upper right corner. The label's text is on top
    // there but has no click handler, so the click goes up to the button on its parent.
    Click(299, 149, 299, 149);
    EXPECT_EQ(clicks, 1);
    // A second button drawn later over the same place takes the click instead.
    GameObject& over = GameObject::Create("Over");
    // Joining the canvas after the control puts this object later in drawing order. It covers x
    // and y 100..150, so (120, 120) lies on both buttons.
    over.transform().SetParent(&canvas.transform());
    auto& rect = over.AddComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {100, 100};
    rect.sizeDelta = {50, 50};
    over.AddComponent<ui::Image>();
    int overClicks = 0;
    over.AddComponent<ui::Button>().onClick.AddListener([&] { ++overClicks; });
    Click(120, 120, 120, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overClicks, 1);
}

TEST_F(EventSystemTest, ControlsReactToTheirClicksAndDrags) {
    auto& toggle = control.AddComponent<ui::Toggle>();
    Click(150, 120, 150, 120);
    // A single click turns the toggle off, so it starts out on.
    EXPECT_FALSE(toggle.isOn());
    toggle.SetEnabled(false);
    // The slider goes on the same object next; the toggle has to be gone at once or both would
    // answer the same pointer.
    DestroyImmediate(toggle);

    auto& slider = control.AddComponent<ui::Slider>();
    slider.maxValue = 10;
    input.Push(Pointer(InputEventKind::PointerMove, 150, 120));
    input.Push(Pointer(InputEventKind::PointerDown, 150, 120));  // a quarter along
    engine.Step();
    // The press alone sets the value, before any drag: (150 - 100) / 200 = 0.25 of the range up to
    // 10.
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    // The slider keeps following a drag that began on it even when the pointer has left its rect.
    // (400 - 100) / 200 = 1.5 lies past the end, and the value stops at 10.
    input.Push(Pointer(InputEventKind::PointerMove, 400, 300));  // dragged past the end
    input.Push(Pointer(InputEventKind::PointerUp, 400, 300));
    engine.Step();
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST_F(EventSystemTest, AnInputFieldTakesFocusTextBackspaceAndSubmit) {
    auto& field = control.AddComponent<ui::InputField>();
    GameObject& caption = GameObject::Create("Caption");
    caption.transform().SetParent(&control.transform());
    field.textComponent = caption.AddComponent<ui::Text>();
    field.characterLimit = 4;
    std::vector<std::string> submitted, ended;
    field.onSubmit.AddListener([&](std::string t) { submitted.push_back(t); });
    field.onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });

    InputEvent typed;
    typed.kind = InputEventKind::Text;
    typed.text = "ab";
    input.Push(typed);
    engine.Step();
    EXPECT_EQ(field.text(), "") << "not focused yet";

    Click(150, 120, 150, 120);
    EXPECT_TRUE(field.isFocused());
    // The escapes spell one character in UTF-8. A hex escape runs on for as long as hex digits
    // follow; it ends here because l is not one, so a following letter from a to f would need a
    // split literal.
    typed.text = "h\xC3\xA9llo";  // five characters, one of two bytes; the limit keeps four
    input.Push(typed);
    engine.Step();
    EXPECT_EQ(field.text(), "h\xC3\xA9ll");
    input.Push(Key(InputEventKind::KeyDown, KeyCode::Backspace));
    engine.Step();
    // Without this release the second KeyDown would be a repeat, which does not count as a new
    // press. Two presses take the two l's off and leave the two-byte character whole.
    input.Push(Key(InputEventKind::KeyUp, KeyCode::Backspace));
    input.Push(Key(InputEventKind::KeyDown, KeyCode::Backspace));
    engine.Step();
    EXPECT_EQ(field.text(), "h\xC3\xA9");
    EXPECT_EQ(caption.GetComponent<ui::Text>()->text, "h\xC3\xA9");
    input.Push(Key(InputEventKind::KeyDown, KeyCode::Return));
    engine.Step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"h\xC3\xA9"}));
    // Return raises both events with the same text, so code listening to both hears about a submit
    // twice.
    EXPECT_EQ(ended, submitted);

    Click(150, 120, 150, 120);
    Click(600, 600, 600, 600);  // a click elsewhere ends the edit without a submit
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST(HeadlessDrawing, AFrameIsDrawnOnlyWhenAskedAndTheScreenshotIsBlankOfTheConfiguredSize) {
    Engine engine;
    // Replaces the servers the engine started with, which is why Servers::Current() is read only
    // further down.
    engine.SetServers(MakeHeadlessServers({320, 180}));
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographic = true;
    auto texture = std::make_shared<Texture2D>(4, 4);
    for (float x : {0.0f, 100.0f}) {  // the second is far off the screen
        GameObject& token = GameObject::Create("Token");
        token.transform().SetPosition({x, 0, 0});
        token.AddComponent<SpriteRenderer>().sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    }
    GameObject& hud = GameObject::Create("Hud");
    hud.AddComponent<ui::Canvas>();
    GameObject& panel = GameObject::Create("Panel");
    panel.transform().SetParent(&hud.transform());
    panel.AddComponent<ui::Image>();
    panel.AddComponent<ui::Text>().text = "<b></b>";  // nothing left to draw
    GameObject& label = GameObject::Create("Label");
    label.transform().SetParent(&hud.transform());
    label.AddComponent<ui::Text>().text = "<b>Take</b> the bridge";
    EXPECT_EQ(label.GetComponent<ui::Text>()->PlainText(), "Take the bridge");

    Servers& servers = Servers::Current();
    // The cast is unchecked; it holds because MakeHeadlessServers supplied the display.
    auto& display = static_cast<HeadlessDisplayServer&>(servers.display());
    engine.Step();
    EXPECT_EQ(display.presented(), 0);
    // A frame has to be requested before the step that should draw it; the plain step above
    // presented nothing.
    servers.RequestFrame();
    engine.Step();
    EXPECT_EQ(display.presented(), 1);
    // One of each: the token near the centre is the texture, the panel's image without a sprite is
    // the plain rect, and the label is the text. The far token and the text made only of markup
    // add nothing.
    EXPECT_EQ(servers.canvas().lastFrame().textures, 1);
    EXPECT_EQ(servers.canvas().lastFrame().rects, 1);
    EXPECT_EQ(servers.canvas().lastFrame().texts, 1);

    const Texture2D shot = display.Screenshot();
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 180);
    EXPECT_EQ(shot.GetPixel32(5, 5), (Color32{0, 0, 0, 255}));

    // A window asked to shrink below a pixel keeps one, and frames go on.
    display.SetWindowSize({0, -5});
    // Each side is raised to 1 on its own: 0 becomes 1 and so does -5.
    EXPECT_EQ(display.size(), (Vector2Int{1, 1}));
    servers.RequestFrame();
    engine.Step();
    EXPECT_EQ(display.presented(), 2);
    EXPECT_EQ(display.Screenshot().width(), 1);
}

TEST(CanvasLayout, ElementsScaleWithTheDisplayFromTheReferenceResolution) {
    Engine engine;
    // Twice the 1280 x 720 reference in both directions, so every length below doubles.
    engine.SetServers(MakeHeadlessServers({2560, 1440}));
    GameObject& hud = GameObject::Create("Hud");
    hud.AddComponent<ui::Canvas>();
    GameObject& panel = GameObject::Create("Panel");
    panel.transform().SetParent(&hud.transform());
    auto& rect = panel.AddComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};  // the top left corner
    rect.pivot = {0, 1};
    // Offsets in the canvas grow upwards, so 20 below the top edge is -20.
    rect.anchoredPosition = {20, -20};
    rect.sizeDelta = {320, 200};
    panel.AddComponent<ui::Image>();
    const std::vector<UiGraphic> graphics = Servers::Current().LayoutUi();
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_FLOAT_EQ(graphics[0].rect.x, 40);
    // Laid-out rects measure y downwards from the top of the display: 20 * 2 = 40. Counted from
    // the bottom, the lower edge would be at 1440 - 40 - 400 = 1000.
    EXPECT_FLOAT_EQ(graphics[0].rect.y, 40);
    EXPECT_FLOAT_EQ(graphics[0].rect.width, 640);
    EXPECT_FLOAT_EQ(graphics[0].rect.height, 400);
    panel.SetActive(false);
    // The layout is worked out again on each call, so the inactive panel is gone without a step in
    // between.
    EXPECT_TRUE(Servers::Current().LayoutUi().empty());
}

TEST(HeadlessAudio, ToneCasesThroughTheMixerGroups) {
    constexpr int kRate = 48000;
    audio_cases::RunAll(
        [](const audio_cases::Tone& tone) {
            // Each call builds its own engine and servers, so no sound or mixer state carries over
            // from one tone to the next.
            Engine engine;
            engine.SetServers(MakeHeadlessServers());
            auto& audio = static_cast<HeadlessAudioServer&>(Servers::Current().audio());
            // Capture has to start before the tone is played, since captured() is the only source
            // of the samples returned.
            audio.StartCapture();
            audio_cases::PlayOneSecond(engine, tone);
            return audio_cases::Left(audio.captured());
        },
        kRate);
}

TEST(HeadlessAudio, SnapshotsSetWhatCodeHasNotAndPlaybackClocksAdvanceWithoutCapture) {
    Engine engine;
    audio_cases::AddMixer(engine, 0.0f);
    auto mixer = engine.assets().Load<audio::AudioMixer>("audio/mixer");
    mixer->RecordTransition("quiet", 0.5f, {{"MusicVolume", -20.0f}, {"RadioVolume", -10.0f}});
    // A value set from code wins over the snapshot's, here -3 over -10.
    mixer->SetFloat("RadioVolume", -3.0f);
    // No step has run since the transition was recorded, so its target already counts in full and
    // is not faded in over the 0.5.
    EXPECT_FLOAT_EQ(mixer->EffectiveValue("MusicVolume", 0), -20.0f);
    EXPECT_FLOAT_EQ(mixer->EffectiveValue("RadioVolume", 0), -3.0f);
    // Neither the snapshot nor the code here names this parameter, and the answer equals the
    // second argument.
    EXPECT_FLOAT_EQ(mixer->EffectiveValue("MusicLowpass", 22000), 22000.0f);

    auto& source = GameObject::Create("Voice").AddComponent<audio::AudioSource>();
    source.clip = audio::AudioClip::Create("voice", 0.5f);  // no samples: silence of its length
    source.Play();
    // The clip of 0.5 s ends between 29 and 31 steps, which fits 60 steps a second: 29 / 60 =
    // 0.483 and 31 / 60 = 0.517. Keeping off the exact 30 leaves room for rounding.
    engine.Step(29);
    EXPECT_TRUE(source.isPlaying());
    engine.Step(2);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
