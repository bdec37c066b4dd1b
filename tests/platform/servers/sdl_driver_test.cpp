// The SDL driver for real: a window on a private X server with pushed events and screenshots,
// and the sound device through SDL's file output driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/io/sprite.h"
#include "platform/core/debug.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/servers/audio_cases.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace engine {
namespace {

// The X and desktop-bus libraries SDL loads keep a few blocks until the process ends; what is
// allocated while a test talks to SDL is not counted as leaked.
struct SdlLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    // Blocks allocated by this thread between the disabler's construction and destruction are left
    // out of the leak report. In builds without the sanitizer the struct is empty, and declaring
    // one has no effect.
    __lsan::ScopedDisabler disabler;
#endif
};

// Gives each test its own X server, engine and window. A failed ASSERT in SetUp keeps the test
// body from running, so the tests can rely on the SDL servers being current.
class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << x.error();
        std::string error;
        sdl::WindowConfig config;
        // The window tests need no sound, so the audio device is left out of them.
        config.audio = false;
        std::unique_ptr<Servers> servers = sdl::OpenWindow(config, error);
        ASSERT_TRUE(servers) << error;
        // Ownership goes to the engine here; from now on the servers are reached through
        // Servers::Current().
        engine.SetServers(std::move(servers));
        // The new window's own events (mapping, focus, the pointer's place) come in first.
        for (int i = 0; i < 10; ++i) {
            // X events arrive in their own time, so about 100 ms of steps and pauses take them in.
            // Without this a late pointer or focus event could mix with those a test pushes.
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // A canvas with a button in the lower left (x 100..300, y 100..150 from the bottom left).
    ui::Button& AddButton() {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<ui::Canvas>();
        GameObject& go = GameObject::Create("Button");
        go.transform().SetParent(&canvas.transform());
        auto& rect = go.AddComponent<ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {100, 100};
        rect.sizeDelta = {200, 50};
        // The pure green lets the screenshot test recognise the button by one pixel.
        go.AddComponent<ui::Image>().color = Color{0, 1, 0, 1};
        return go.AddComponent<ui::Button>();
    }

    // Declared first so that it is built first and destroyed last. Members go in reverse order:
    // the engine closes its window while the X server still runs, and the leak guard covers both
    // shutdowns.
    SdlLeaksIgnored leaks;
    testing_support::Xvfb x;
    Engine engine;
};

// Fields that a kind of event does not need stay at their defaults, so a key event passes {} for
// the position.
InputEvent Event(InputEventKind kind, Vector2 position = {}, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.key = key;
    return e;
}

TEST_F(SdlWindow, APushedClickRaisesTheButtonsOnClickAndKeysReachTheInputState) {
    ui::Button& button = AddButton();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    InputServer& input = Servers::Current().input();
    // (200, 125) is the middle of the button: 100 + 200 / 2 and 100 + 50 / 2. Move, press and
    // release all go into the one step below.
    input.Push(Event(InputEventKind::PointerMove, {200, 125}));
    input.Push(Event(InputEventKind::PointerDown, {200, 125}));
    input.Push(Event(InputEventKind::PointerUp, {200, 125}));
    input.Push(Event(InputEventKind::KeyDown, {}, KeyCode::F5));
    InputEvent text = Event(InputEventKind::Text);
    text.text = "Alpha, move to the bridge, over";  // longer than one SDL text event
    input.Push(text);
    engine.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_EQ(Input::inputString(), "Alpha, move to the bridge, over");
    // The pushed position uses the same bottom left origin as the UI and comes back in it, to
    // within a pixel.
    EXPECT_NEAR(Input::mousePosition().x, 200, 1);
    EXPECT_NEAR(Input::mousePosition().y, 125, 1);

    input.Push(Event(InputEventKind::Quit));
    engine.Step();
    EXPECT_TRUE(Input::quitRequested());
}

TEST_F(SdlWindow, TouchesKeepTheirPlaceAmongMouseEventsAndTheCursorPictureIsTaken) {
    InputServer& input = Servers::Current().input();
    InputEvent touch = Event(InputEventKind::TouchDown, {300, 200});
    // An id other than 0, because the mouse is reported as finger 0 in the same list of touches.
    touch.finger = 4;
    input.Push(touch);
    input.Push(Event(InputEventKind::PointerDown, {200, 125}));  // the mouse: finger 0
    touch.kind = InputEventKind::TouchMove;
    touch.position = {320, 200};
    input.Push(touch);
    input.Push(Event(InputEventKind::PointerMove, {240, 125}));
    engine.Step();
    std::vector<std::pair<int, TouchPhase>> steps;
    for (const TouchEvent& e : Input::state().touchEvents) steps.emplace_back(e.fingerId, e.phase);
    // Touch and mouse events alternate just as they were pushed. Collecting each kind in its own
    // pass would give 4, 4, 0, 0 instead.
    EXPECT_EQ(steps, (std::vector<std::pair<int, TouchPhase>>{
                         {4, TouchPhase::Began}, {0, TouchPhase::Began}, {4, TouchPhase::Moved}, {0, TouchPhase::Moved}}));
    // The touch holds the latest position of the frame, 240 after the move and not the 200 of the
    // press.
    EXPECT_NEAR(Input::FindTouch(0)->position.x, 240, 1);

    auto picture = std::make_shared<Texture2D>(16, 16);
    picture->Fill(Color32{255, 255, 255, 255});
    Cursor::SetCursor(picture, {1, 1}, CursorMode::Auto);
    // A step between the two calls gives the driver a frame with the picture set before it is
    // taken away again.
    engine.Step();
    Cursor::SetCursor(nullptr, {}, CursorMode::Auto);  // back to the system's arrow
    engine.Step();
    EXPECT_EQ(Cursor::state().texture, nullptr);
}

TEST_F(SdlWindow, TheScreenshotShowsSpritesThroughTheCameraAndUiOnTop) {
    // The pixel positions below depend on this default window size.
    EXPECT_EQ(Servers::Current().display().size(), (Vector2Int{1280, 720}));
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the view's height, so 720 / 4 = 180 pixels a world unit, with the world origin at (640,
    // 360).
    camera.orthographicSize = 2;
    camera.backgroundColor = Color{0, 0, 0.5f, 1};

    auto red = std::make_shared<Texture2D>(2, 2);
    red->Fill(Color32{200, 10, 10, 255});
    GameObject& token = GameObject::Create("Token");
    // Lands at 640 + 180 = 820 across and 360 + 180 = 540 up.
    token.transform().SetPosition({1, 0, 1});
    // Lays the sprite flat so that it faces the camera above; the other world objects are turned
    // the same way.
    token.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    // 2 picture pixels at 4 a unit make half a unit, 90 screen pixels, so the token covers x
    // 775..865.
    token.AddComponent<SpriteRenderer>().sprite = Sprite::Create(red, {0, 0, 2, 2}, {0.5f, 0.5f}, 4.0f);
    GameObject& broken = GameObject::Create("Broken");  // a texture without pixels: magenta
    broken.transform().SetPosition({-1, 0, -1});
    broken.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    broken.AddComponent<SpriteRenderer>().sprite =
        Sprite::Create(std::make_shared<Texture2D>(), {0, 0, 2, 2}, {0.5f, 0.5f}, 4.0f);
    // The token's label begins at the token's point, over the token, and one far off the screen
    // is left out.
    for (const Vector3 place : {Vector3{1, 0, 1}, Vector3{100, 0, 100}}) {
        GameObject& label = GameObject::Create("Label");
        label.transform().SetPosition(place);
        label.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        auto& text = label.AddComponent<TextRenderer>();
        text.text = "Tango";
        text.color = Color{1, 1, 0, 1};
        text.characterSize = 0.3f;  // 54 pixels at 180 pixels a world unit
    }
    AddButton();
    engine.Step();
    // Two labels exist but one text was drawn: the one at (100, 100) lies outside the view.
    EXPECT_EQ(Servers::Current().canvas().lastFrame().texts, 1);

    const Texture2D shot = Servers::Current().display().Screenshot();
    const Vector3 point = camera.WorldToScreenPoint({1, 0, 1});
    // Counts yellow pixels in the columns from x0 up to but not including x1, over 27 rows either
    // side of the label's point, which is the text's 54 pixel height. The colour limits are loose
    // because the edges of letters blend with what lies behind them.
    const auto yellow = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            for (int y = static_cast<int>(point.y) - 27; y < static_cast<int>(point.y) + 27; ++y) {
                const Color32 c = shot.GetPixel32(x, y);
                n += c.r > 200 && c.g > 200 && c.b < 60;
            }
        }
        return n;
    };
    const int px = static_cast<int>(point.x);
    // The token reaches 45 pixels right of its centre, so these 44 columns lie wholly on it.
    // Yellow here shows that the label is drawn over the token and not hidden by it.
    EXPECT_GT(yellow(px, px + 44), 50);       // over the token's right half
    EXPECT_GT(yellow(px + 44, px + 200), 200);
    // The label runs only to the right of its point; the 4 pixel gap leaves room for a letter's
    // soft edge.
    EXPECT_EQ(yellow(px - 200, px - 4), 0);
    const Vector3 at = camera.WorldToScreenPoint({1, 0, 1});
    EXPECT_EQ(shot.GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y)), (Color32{200, 10, 10, 255}));
    const Vector3 off = camera.WorldToScreenPoint({-1, 0, -1});
    EXPECT_EQ(shot.GetPixel32(static_cast<int>(off.x), static_cast<int>(off.y)), (Color32{255, 0, 255, 255}));
    // The middle of the button, read with the same bottom left origin that the UI uses.
    EXPECT_EQ(shot.GetPixel32(200, 125), (Color32{0, 255, 0, 255}));
    // No object reaches this corner, so the camera's background shows: 0.5 * 255 = 127.5, rounded
    // to 128.
    EXPECT_EQ(shot.GetPixel32(1200, 700), (Color32{0, 0, 128, 255}));
}

TEST_F(SdlWindow, AWindowResizedToOnePixelKeepsRunningAndComesBack) {
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographic = true;
    camera.backgroundColor = Color{0, 0, 0.5f, 1};
    auto red = std::make_shared<Texture2D>(2, 2);
    red->Fill(Color32{200, 10, 10, 255});
    GameObject& token = GameObject::Create("Token");
    token.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    token.AddComponent<SpriteRenderer>().sprite = Sprite::Create(red, {0, 0, 2, 2}, {0.5f, 0.5f}, 4.0f);
    token.AddComponent<TextRenderer>().text = "Tango";
    AddButton();

    DisplayServer& display = Servers::Current().display();
    // A resize goes through the X server and comes back as an event, so the new size is only read
    // after some steps and pauses.
    const auto settle = [&] {
        for (int i = 0; i < 10; ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    display.SetWindowSize({0, 0});  // asks for less than a pixel: gets one
    settle();
    EXPECT_EQ(display.size(), (Vector2Int{1, 1}));
    EXPECT_EQ(display.Screenshot().width(), 1);
    // The sprite is still drawn in a window of one pixel; frames are not skipped at that size.
    EXPECT_GE(Servers::Current().canvas().lastFrame().textures, 1);
    for (const UiGraphic& g : Servers::Current().LayoutUi()) {
        // Adding the four numbers checks them together: an infinity or a NaN in one of them keeps
        // the sum from being finite. The layout scale comes from the display's size, so a tiny
        // window is where such values could appear.
        EXPECT_TRUE(std::isfinite(g.rect.x + g.rect.y + g.rect.width + g.rect.height));
    }

    display.SetWindowSize({640, 360});
    settle();
    // Fatal on a mismatch, because the width and the pixel checked below only make sense at this
    // size.
    ASSERT_EQ(display.size(), (Vector2Int{640, 360}));
    // The UI scales back with the window: the button's 200 x 50 at half the reference size.
    const std::vector<UiGraphic> ui = Servers::Current().LayoutUi();
    // Only the button's image is a UI graphic; the token's sprite and its label belong to the
    // world.
    ASSERT_EQ(ui.size(), 1u);
    // 200 * 640 / 1280 = 100.
    EXPECT_FLOAT_EQ(ui[0].rect.width, 100);
    const Texture2D shot = display.Screenshot();
    ASSERT_EQ(shot.width(), 640);
    const Vector3 at = camera.WorldToScreenPoint({0, 0, 0});
    // The label starts at the token's centre and runs right, so the sample is taken 2 pixels to
    // the left, clear of its letters.
    EXPECT_EQ(shot.GetPixel32(static_cast<int>(at.x) - 2, static_cast<int>(at.y)), (Color32{200, 10, 10, 255}));
}

// The quality level chooses how pictures are scaled: the nearest pixel below the highest level,
// smoothly at it. A picture of a black and a white pixel is drawn 144 screen pixels per picture
// pixel; just right of the seam the nearest pixel is white, the smooth one a grey between.
TEST_F(SdlWindow, TheHighestQualityLevelScalesPicturesSmoothly) {
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographic = true;
    auto picture = std::make_shared<Texture2D>(2, 1);
    picture->SetPixel(0, 0, Color32{0, 0, 0, 255});
    picture->SetPixel(1, 0, Color32{255, 255, 255, 255});
    GameObject& map = GameObject::Create("Map");
    map.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    // At half a picture pixel a unit, each picture pixel is 2 units wide. The 144 screen pixels it
    // takes up mean 72 a unit, so the camera's default view is 10 units high.
    map.AddComponent<SpriteRenderer>().sprite = Sprite::Create(picture, {0, 0, 2, 1}, {0.5f, 0.5f}, 0.5f);
    DisplayServer& display = Servers::Current().display();
    // The pivot in the middle of the picture puts the seam at the world origin. The camera does
    // not move, so the point serves for each screenshot.
    const Vector3 seam = camera.WorldToScreenPoint({0, 0, 0});
    // Draws a fresh frame at the current quality level before reading it. The picture is grey
    // throughout, so one channel is enough.
    auto rightOfSeam = [&] {
        engine.Step();
        return display.Screenshot().GetPixel32(static_cast<int>(seam.x) + 16, static_cast<int>(seam.y)).r;
    };
    for (int level : {0, 1}) {
        display.SetQualityLevel(level);
        EXPECT_EQ(rightOfSeam(), 255) << level;
    }
    // The picture has been drawn at the lower levels already, so the change has to reach a texture
    // that is in use.
    display.SetQualityLevel(2);
    const int smooth = rightOfSeam();
    // With linear mixing the seam is half white and full white lies 72 pixels on, so 16 pixels
    // right gives 0.5 + 16 / 144 = 0.61, about 156. The wide bounds rule out black and white
    // without fixing the exact filter.
    EXPECT_GT(smooth, 60);
    EXPECT_LT(smooth, 220);
}

// The display's modes: what the screen offers and the usual window sizes that fit it, smallest
// first; full screen covers the screen and gives the window its size back when it ends.
TEST_F(SdlWindow, ListsTheModesAndGoesFullScreenAndBack) {
    DisplayServer& display = Servers::Current().display();
    const std::vector<Resolution> modes = display.resolutions();
    ASSERT_FALSE(modes.empty());
    for (std::size_t i = 1; i < modes.size(); ++i) {
        // Sorted by width, then by height. Equal neighbours are allowed, so the list may hold the
        // same size twice.
        EXPECT_TRUE(modes[i - 1].width < modes[i].width ||
                    (modes[i - 1].width == modes[i].width && modes[i - 1].height <= modes[i].height));
    }
    const auto has = [&](int w, int h) {
        return std::any_of(modes.begin(), modes.end(), [&](const Resolution& r) { return r.width == w && r.height == h; });
    };
    EXPECT_TRUE(has(1280, 720)) << "the screen's own size";
    EXPECT_TRUE(has(800, 600));
    EXPECT_FALSE(has(1920, 1080)) << "larger than the screen";
    const auto settle = [&] {
        for (int i = 0; i < 20; ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    // A size other than the screen's, since otherwise leaving full screen could not be told from
    // staying in it.
    display.SetWindowSize({800, 600});
    settle();
    ASSERT_EQ(display.size(), (Vector2Int{800, 600}));
    display.SetFullScreen(true);
    settle();
    EXPECT_TRUE(display.fullScreen());
    EXPECT_EQ(display.size(), (Vector2Int{1280, 720}));
    display.SetFullScreen(false);
    settle();
    EXPECT_FALSE(display.fullScreen());
    EXPECT_EQ(display.size(), (Vector2Int{800, 600}));
}

TEST(SdlPieces, AMissingFontOrSoundDeviceCostsOneLineEachAndTheWindowGoesOn) {
    SdlLeaksIgnored leaks;
    testing_support::Xvfb x;
    ASSERT_TRUE(x.ok()) << x.error();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned. Later on the pointer
    // is only compared with null, to tell a variable that was unset from one that was empty.
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    Engine engine;
    // Has to exist before the window opens, as the warnings are logged during that call.
    LogCapture log;
    std::string error;
    sdl::WindowConfig config;
    config.fontPath = "/no/such/font.ttf";
    std::unique_ptr<Servers> servers = sdl::OpenWindow(config, error);
    // Put back before the next ASSERT, which could leave the test early and pass the bad driver
    // name on to later tests.
    if (before) setenv("SDL_AUDIODRIVER", kept.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(servers) << error;
    EXPECT_EQ(log.Count(LogLevel::Warning, {"/no/such/font.ttf"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"no sound device"}), 1);
    // The window opens in spite of the bad device, and the headless audio server takes the sound
    // server's place.
    EXPECT_NE(dynamic_cast<HeadlessAudioServer*>(&servers->audio()), nullptr);
    engine.SetServers(std::move(servers));

    // Texts are drawn in another face of the family.
    GameObject& hud = GameObject::Create("Hud");
    hud.AddComponent<ui::Canvas>();
    GameObject& title = GameObject::Create("Title");
    title.transform().SetParent(&hud.transform());
    auto& rect = title.AddComponent<ui::RectTransform>();
    // The text's rect starts at the window's lower left corner, so the 400 x 60 pixels counted
    // below are exactly its area.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {400, 60};
    auto& text = title.AddComponent<ui::Text>();
    text.text = "Bridge at Dawn";
    text.fontSize = 40;
    engine.Step();
    const Texture2D shot = Servers::Current().display().Screenshot();
    int bright = 0;
    for (int px = 0; px < 400; ++px) {
        for (int py = 0; py < 60; ++py) bright += shot.GetPixel32(px, py).r > 200;
    }
    // Letters at size 40 leave well over 300 light pixels, while a title that was not drawn would
    // leave none of its own.
    EXPECT_GT(bright, 300);
}

TEST(SdlAudio, ToneCasesThroughTheSoundDeviceIntoAFile) {
    SdlLeaksIgnored leaks;
    testing_support::TempDir dir;
    const std::string file = dir.str() + "/out.raw";
    // SDL's disk driver writes the played samples to the file named by the second variable. Both
    // have to be set before OpenAudio is called.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    audio_cases::RunAll(
        [&](const audio_cases::Tone& tone) {
            // Clears the file of the tone before, so that a failed run cannot return old samples.
            std::remove(file.c_str());
            {
                Engine engine;
                std::string error;
                std::unique_ptr<AudioServer> audio = sdl::OpenAudio(error);
                EXPECT_TRUE(audio) << error;
                // ASSERT returns without a value and would not compile in a lambda that returns
                // one, so the failure is recorded with EXPECT and an empty result is returned by
                // hand.
                if (!audio) return std::vector<float>{};
                // Taken before the pointer is moved into the servers. The move hands over
                // ownership but leaves the object where it is, so the reference stays good while
                // the engine lives.
                AudioServer& device = *audio;
                // Only the sound is real here; display, canvas and input are headless, so this
                // test needs no X server.
                engine.SetServers(std::make_unique<Servers>(std::make_unique<HeadlessDisplayServer>(Vector2Int{64, 64}),
                                                            std::make_unique<HeadlessCanvasServer>(),
                                                            std::make_unique<HeadlessInputServer>(), std::move(audio)));
                audio_cases::PlayOneSecond(engine, tone);
                // Has to run inside this scope, while the engine still owns the device and sound
                // may be waiting to be written.
                sdl::DrainAudio(device, 5.0f);
            }  // the device closes with its engine, and the file is complete
            // The file has no header: it is read as one float after another, left and right in
            // turn, until less than a whole float remains.
            std::ifstream in(file, std::ios::binary);
            std::vector<float> stereo;
            float sample = 0;
            while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) stereo.push_back(sample);
            return audio_cases::Left(stereo);
        },
        48000);
    // The variables belong to the whole process, and the file they name goes away with the
    // temporary directory.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace engine
