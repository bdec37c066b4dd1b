// The game in a window as a player sees it, under a private X server: the demo's screenshot, a
// quit from the window, and the presentation options' errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/register_game_types.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/texture2d.h"
#include "platform/render/camera.h"
#include "platform/render/text_renderer.h"
#include "platform/servers/servers.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = CALLSIGN_APP_PATH;
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

using testing_support::Outcome;
using testing_support::Shell;

// No sound device in the tests: SDL's dummy driver keeps ALSA's complaints out of the output.
std::string App(const std::string& home) {
    return "SDL_AUDIODRIVER=dummy " + kApp + " --data " + kData + " --home '" + home + "'";
}

// A window run: the X libraries SDL loads and unloads keep a few small blocks to the end, which
// the leak checker would report against a sanitised build, so it is off for these runs.
std::string WindowApp(const std::string& home) { return "ASAN_OPTIONS=detect_leaks=0 " + App(home); }

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

class Window : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        ASSERT_TRUE(x.ok()) << x.error();
    }
    testing_support::Xvfb x;
    testing_support::TempDir tmp;
};

// The demo scene as the window run shows it, laid out headless at the same size.
struct DemoReference {
    engine::Engine engine;
    DemoReference() {
        engine.SetDataPath(kData);
        // The radio tables are read from the streaming-assets folder of the same data.
        engine::Application::SetDataPath(kData);
        engine.SetServers(engine::MakeHeadlessServers({1280, 720}));
        game::RegisterGameTypes();
        EXPECT_TRUE(engine::SceneManager::LoadScene("demo_mission"));
        engine.StepSeconds(1.0f);
    }
    // A world point as a pixel of a screenshot (row 0 at the bottom), or nothing off screen.
    static std::optional<engine::Vector2Int> Pixel(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        if (p.x < 0 || p.y < 0 || p.x >= 1280 || p.y >= 720) return std::nullopt;
        return engine::Vector2Int{static_cast<int>(p.x), static_cast<int>(p.y)};
    }
};

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(Window, TheDemoScreenshotShowsTheMapTheMarkersAndTheHud) {
    const std::string shotPath = tmp.str() + "/shot.png";
    const Outcome o =
        Shell(WindowApp(tmp.str()) + " run demo_mission --window --seconds 1 --seed 1 --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);

    DemoReference ref;
    ASSERT_TRUE(engine::Camera::main());
    std::vector<engine::Vector3> tokens;
    std::vector<engine::Vector3> labelPoints;
    for (engine::Transform* t : engine::GameObject::Find("Mission/Units")->GetComponentsInChildren<engine::Transform>()) {
        if (t->gameObject().name() == "Token") tokens.push_back(t->position());
        if (t->gameObject().name() == "Label") labelPoints.push_back(t->position());
    }
    ASSERT_GE(tokens.size(), 4u);
    // The squares the first radio report named carry map tokens too.
    for (engine::Transform* t : engine::GameObject::Find("Mission/Token spawner")->GetComponentsInChildren<engine::Transform>()) {
        if (&t->gameObject() != engine::GameObject::Find("Mission/Token spawner")) tokens.push_back(t->position());
    }
    // The radio panel covers the bottom right corner (320 x 360, 16 from the edges; row 0 at the
    // bottom).
    auto underRadioPanel = [](int x, int y) { return x >= 1280 - 16 - 320 && y <= 16 + 360; };

    // The map picture fills the map's rectangle: sampled pixels equal the PNG's, scaled (a
    // neighbouring picture pixel counts, for rounding at the edges of scaled pixels).
    engine::Result<engine::Texture2D> picture = engine::Texture2D::LoadFromFile(kData + "/maps/demo/picture.png");
    ASSERT_TRUE(picture);
    const auto low = ref.Pixel({0, 0, 0});
    const auto high = ref.Pixel({4, 0, 4});
    ASSERT_TRUE(low && high);
    int compared = 0;
    int matched = 0;
    for (int i = 1; i < 12; ++i) {
        for (int j = 1; j < 12; ++j) {
            const int sx = low->x + (high->x - low->x) * i / 12;
            const int sy = low->y + (high->y - low->y) * j / 12;
            bool nearToken = false;
            for (const engine::Vector3& t : tokens) {
                const auto p = ref.Pixel(t);
                nearToken |= p && std::abs(p->x - sx) < 30 && std::abs(p->y - sy) < 30;
            }
            for (const engine::Vector3& l : labelPoints) {
                const auto p = ref.Pixel(l);
                nearToken |= p && sx > p->x - 5 && sx < p->x + 170 && std::abs(p->y - sy) < 15;
            }
            if (nearToken || underRadioPanel(sx, sy)) continue;
            const int px = (sx - low->x) * picture->width() / (high->x - low->x);
            const int py = (sy - low->y) * picture->height() / (high->y - low->y);
            bool same = false;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) same |= Near(shot->GetPixel32(sx, sy), picture->GetPixel32(px + dx, py + dy), 2);
            }
            ++compared;
            matched += same;
        }
    }
    EXPECT_GT(compared, 80);
    EXPECT_EQ(matched, compared);

    // Each unit marker that no other covers shows its side's colour at the unit's screen point.
    int markers = 0;
    for (engine::Transform* t : engine::GameObject::Find("Mission/Units")->GetComponentsInChildren<engine::Transform>()) {
        if (t->gameObject().name() != "Token") continue;
        const auto p = ref.Pixel(t->position());
        ASSERT_TRUE(p);
        bool covered = false;
        for (const engine::Vector3& other : tokens) {
            const auto q = ref.Pixel(other);
            covered |= other != t->position() && q && std::abs(q->x - p->x) < 40 && std::abs(q->y - p->y) < 30;
        }
        if (covered) continue;
        const bool enemy = t->parent()->parent()->gameObject().name().rfind("Enemy", 0) == 0;
        const engine::Color32 side = enemy ? engine::Color32{220, 60, 50, 255} : engine::Color32{70, 130, 220, 255};
        EXPECT_TRUE(Near(shot->GetPixel32(p->x, p->y), side, 2)) << t->gameObject().path();
        ++markers;
    }
    EXPECT_GE(markers, 2);

    // Beside each marker its unit's callsign, in the label's colour, where no other unit's
    // marker or label lies.
    int labels = 0;
    for (engine::TextRenderer* label :
         engine::GameObject::Find("Mission/Units")->GetComponentsInChildren<engine::TextRenderer>()) {
        const engine::GameObject& unit = label->transform().parent()->parent()->gameObject();
        EXPECT_EQ(label->text, unit.name());
        const auto p = ref.Pixel(label->transform().position());
        ASSERT_TRUE(p);
        bool crowded = false;
        for (const engine::Vector3& other : tokens) {
            const auto q = ref.Pixel(other);
            crowded |= q && q->x > p->x - 40 && q->x < p->x + 170 && std::abs(q->y - p->y) < 25 &&
                       other != label->transform().parent()->GetChild(0).position();
        }
        if (crowded) continue;
        const engine::Color32 ink = label->color;
        int inked = 0;
        for (int x = p->x; x < p->x + 100; ++x) {
            for (int y = p->y - 10; y <= p->y + 10; ++y) inked += Near(shot->GetPixel32(x, y), ink, 30);
        }
        EXPECT_GT(inked, 20) << unit.name();
        ++labels;
    }
    EXPECT_GE(labels, 2);

    // The objectives list: its panel, with texts (bright pixels) inside its rectangle.
    const std::vector<engine::UiGraphic> ui = engine::Servers::Current().LayoutUi();
    const auto list = std::find_if(ui.begin(), ui.end(), [](const engine::UiGraphic& g) {
        return g.object->name() == "Objectives list";
    });
    ASSERT_NE(list, ui.end());
    const engine::Color32 background{28, 33, 28, 255};
    int panel = 0;
    int bright = 0;
    for (int x = static_cast<int>(list->rect.x); x < static_cast<int>(list->rect.x + list->rect.width); x += 2) {
        for (int y = static_cast<int>(list->rect.y); y < static_cast<int>(list->rect.y + list->rect.height); y += 2) {
            const engine::Color32 c = shot->GetPixel32(x, 719 - y);
            panel += !Near(c, background, 3);
            bright += c.r > 180 && c.g > 180;
        }
    }
    const int samples = static_cast<int>(list->rect.width / 2 * list->rect.height / 2);
    EXPECT_GT(panel, samples * 9 / 10);
    EXPECT_GT(bright, 200);
}

TEST_F(Window, AfterTheScriptedMapInputTheScreenshotShowsThePenStrokeAndThePlacedToken) {
    const std::string shotPath = tmp.str() + "/map.png";
    const Outcome o = Shell(WindowApp(tmp.str()) + " run demo_mission --window --seconds 10 --seed 1 --input " + kData +
                            "/input/demo_map.json --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    ASSERT_NE(o.output.find("token 903"), std::string::npos) << o.output;
    float cx = 0, cz = 0, h = 0;
    const auto camera = o.output.find("map camera: ");
    ASSERT_NE(camera, std::string::npos) << o.output;
    ASSERT_EQ(std::sscanf(o.output.c_str() + camera, "map camera: x %f z %f height %f", &cx, &cz, &h), 3);
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    // The 60-degree camera looking down from the printed place, as a screenshot pixel.
    const float ppu = 360.0f / (h * std::tan(30.0f * 3.14159265f / 180.0f));
    auto at = [&](float x, float z) {
        return shot->GetPixel32(static_cast<int>(640 + (x - cx) * ppu), static_cast<int>(360 + (z - cz) * ppu));
    };
    const engine::Color32 ink{0, 0, 0, 255};
    // The stroke along z 1.2 from x 1.0 to 2.4, erased from 1.5 to 1.9.
    for (float x : {1.1f, 1.3f, 2.0f, 2.3f}) EXPECT_TRUE(Near(at(x, 1.2f), ink, 2)) << x;
    for (float x : {1.62f, 1.7f, 1.78f}) EXPECT_FALSE(Near(at(x, 1.2f), ink, 30)) << x;
    EXPECT_FALSE(Near(at(1.2f, 1.3f), ink, 30)) << "beside the stroke";
    // The friendly token dropped on the village.
    EXPECT_TRUE(Near(at(1.53f, 1.91f), engine::Color32{70, 130, 220, 255}, 2));
}

// The radio panel driven by a click on its Compose button and the number keys leaves the same
// header and rows as the console's "compose", "1", "1"; the screenshot shows the header's yellow
// text and the numbered rows.
TEST_F(Window, ClicksAndNumberKeysComposeOnTheRadioPanel) {
    const std::string input = tmp.Write("compose.json", R"([
        {"time": 1.0, "type": "move", "x": 1005, "y": 674},
        {"time": 1.1, "type": "down", "x": 1005, "y": 674},
        {"time": 1.2, "type": "up", "x": 1005, "y": 674},
        {"time": 1.5, "type": "keydown", "key": "1"}, {"time": 1.6, "type": "keyup", "key": "1"},
        {"time": 2.0, "type": "keydown", "key": "1"}, {"time": 2.1, "type": "keyup", "key": "1"}])");
    const std::string commands = tmp.Write("show.txt", "wait 2.6\nshow\n");
    const std::string shotPath = tmp.str() + "/panel.png";
    const Outcome o = Shell(WindowApp(tmp.str()) + " run demo_mission --window --seconds 3 --input '" + input +
                            "' --commands '" + commands + "' --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    const Outcome console = Shell("printf 'compose\\n1\\n1\\n' | " + App(tmp.str()) + " run demo_mission --seconds 3 --commands -");
    const std::string expected = "radio: ALPHA 1-1 > MOVEMENT\n  1  MOVE TO SQUARE\n  2  MOVE TO POINT\n";
    EXPECT_NE(o.output.find(expected), std::string::npos) << o.output;
    EXPECT_NE(console.output.find(expected), std::string::npos) << console.output;

    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    // The header line (yellow) and the five order rows (white text) in the panel, bottom right
    // (its top 344 pixels from the top of the screen; row 0 of the picture at the bottom).
    const int panelTop = 720 - 16 - 360;
    int yellow = 0;
    for (int x = 950; x < 1170; ++x) {
        for (int y = 720 - panelTop - 28; y < 720 - panelTop - 8; ++y) {
            const engine::Color32 c = shot->GetPixel32(x, y);
            yellow += c.r > 200 && c.g > 180 && c.b < 90;
        }
    }
    EXPECT_GT(yellow, 100);
    for (int row = 0; row < 5; ++row) {
        int white = 0;
        const int top = panelTop + 36 + row * 30;
        for (int x = 950; x < 1250; ++x) {
            for (int y = 720 - top - 26; y < 720 - top; ++y) {
                const engine::Color32 c = shot->GetPixel32(x, y);
                white += c.r > 200 && c.g > 200 && c.b > 200;
            }
        }
        EXPECT_GT(white, 40) << "order row " << row + 1;
    }
}

// The console's road given in the window: the Compose button, the number keys for Alpha 1-1 >
// Movement > Move to square, the Move tool (the map's square cursor is held until then), a tap on
// the map on square 150-368 and the Send button; then time runs fast while the platoon walks.
// Each transmission brings the clock back to normal speed and the console asks for fast time
// again ten seconds later: a transmission played at fast speed would take minutes of the
// mission's time, and the reports of the air strike would keep the arrival off the air until the
// mission's end. The scripted window takes the fixed frame time, so the battle, and the
// platoon's arrival in it, repeat on a busy machine. The readback, the answer and the arrival
// report are written in that order, the radio log shows its newest lines, and the sound device
// plays the command post's voice right after the opening report.
TEST_F(Window, AnOrderGivenWithClicksAndKeysIsReadBackAnsweredAndCarriedOut) {
    std::optional<engine::Vector2Int> square;
    engine::ScreenRect logRect;
    {
        DemoReference reference;
        square = DemoReference::Pixel({2.1f, 0.0f, 1.7f});
        for (const engine::UiGraphic& g : engine::Servers::Current().LayoutUi()) {
            if (g.object->name() == "Radio log") logRect = g.rect;
        }
    }
    ASSERT_TRUE(square);
    ASSERT_GT(logRect.width * logRect.height, 0.0f) << "the radio log's panel";
    // Pointer rows count from the top of the window, picture rows from the bottom.
    const int sx = square->x, sy = 720 - 1 - square->y;
    const std::string tap = fmt::format(R"({{"time": 3.0, "type": "move", "x": {0}, "y": {1}}},
        {{"time": 3.05, "type": "down", "x": {0}, "y": {1}}}, {{"time": 3.1, "type": "up", "x": {0}, "y": {1}}},)",
                                        sx, sy);
    const std::string input = tmp.Write("order.json", R"([
        {"time": 1.0, "type": "move", "x": 1005, "y": 674},
        {"time": 1.05, "type": "down", "x": 1005, "y": 674}, {"time": 1.1, "type": "up", "x": 1005, "y": 674},
        {"time": 1.5, "type": "keydown", "key": "1"}, {"time": 1.6, "type": "keyup", "key": "1"},
        {"time": 2.0, "type": "keydown", "key": "1"}, {"time": 2.1, "type": "keyup", "key": "1"},
        {"time": 2.5, "type": "keydown", "key": "1"}, {"time": 2.6, "type": "keyup", "key": "1"},
        {"time": 2.7, "type": "move", "x": 1095, "y": 29},
        {"time": 2.75, "type": "down", "x": 1095, "y": 29}, {"time": 2.8, "type": "up", "x": 1095, "y": 29},)" +
                                                     tap + R"(
        {"time": 3.5, "type": "move", "x": 1205, "y": 674},
        {"time": 3.55, "type": "down", "x": 1205, "y": 674}, {"time": 3.6, "type": "up", "x": 1205, "y": 674}])");
    std::string fast = "wait 30\n";
    for (int i = 0; i < 300; ++i) fast += "fast\nwait 10\n";
    const std::string commands = tmp.Write("fast.txt", fast);
    const std::string shotPath = tmp.str() + "/log.png";
    const std::string sound = tmp.str() + "/sound.raw";
    // The sound goes to a file through SDL's disk driver.
    const Outcome o = Shell("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound + "' " +
                            kApp + " --data " + kData + " --home '" + tmp.str() + "'" +
                            " run demo_mission --window --seconds 150 --seed 1 --input '" + input + "' --commands '" +
                            commands + "' --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("picked 150-368"), std::string::npos) << o.output;
    const std::size_t readback = o.output.find("Alpha one one, break, this is Command, break, move to 150-368");
    ASSERT_NE(readback, std::string::npos) << o.output;
    const std::size_t reply = o.output.find("this is Alpha one one, break, Roger, moving to 150-368", readback);
    ASSERT_NE(reply, std::string::npos) << o.output;
    // Radio noise may garble the arrival's header, never its place in the log.
    EXPECT_NE(o.output.find("arrived at the destination, 150-368", reply), std::string::npos)
        << o.output;

    // The radio log's panel shows lines of text (bright pixels) over its background.
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    int bright = 0;
    for (int x = static_cast<int>(logRect.x); x < static_cast<int>(logRect.x + logRect.width); ++x) {
        for (int y = static_cast<int>(logRect.y); y < static_cast<int>(logRect.y + logRect.height); ++y) {
            const engine::Color32 c = shot->GetPixel32(x, 719 - y);
            bright += c.r > 180 && c.g > 180 && c.b > 180;
        }
    }
    EXPECT_GT(bright, 1000);

    // The opening report alone is about 11 s of voice and then the air is silent; the readback
    // queued behind it follows at once, so the first stretch of sound runs past 15 s.
    std::ifstream in(sound, std::ios::binary);
    std::vector<float> samples;
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    const std::size_t second = 48000 * 2;
    ASSERT_GT(samples.size(), 30 * second);
    // Seconds of sound from the first one until the first silent second.
    std::size_t voiced = 0;
    for (std::size_t s = 0; (s + 1) * second <= samples.size(); ++s) {
        const auto from = samples.begin() + static_cast<std::ptrdiff_t>(s * second);
        if (std::any_of(from, from + static_cast<std::ptrdiff_t>(second), [](float v) { return std::abs(v) > 1e-4f; })) {
            ++voiced;
        } else if (voiced > 0) {
            break;
        }
    }
    EXPECT_GE(voiced, 15u);
}

TEST_F(Window, AQuitFromTheWindowEndsThePlayAndTheSettingsAreWritten) {
    const std::string input = tmp.Write("quit.json", R"([{"time": 0.5, "type": "quit"}])");
    const Outcome o = Shell(WindowApp(tmp.str() + "/home") + " play --window --seconds 30 --input '" + input + "'");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("ran scene 'demo_mission' for 0."), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(tmp.str() + "/home/callsign.cfg"));
}

class Presentation : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
    }
    testing_support::TempDir tmp;
};

TEST_F(Presentation, WithoutADisplayWindowFailsAndPlayGoesOnHeadless) {
    const Outcome window = Shell("env -u DISPLAY " + App(tmp.str()) + " run boot --window");
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(Lines(window.output), 1) << window.output;
    EXPECT_NE(window.output.find("--window"), std::string::npos) << window.output;

    const Outcome play = Shell("env -u DISPLAY " + App(tmp.str()) + " play --seconds 1");
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_NE(play.output.find("playing headless"), std::string::npos) << play.output;

    // Headless screenshots are blank pictures of the display's size.
    const Outcome shot = Shell(App(tmp.str()) + " run boot --headless --screenshot '" + tmp.str() + "/blank.png'");
    EXPECT_EQ(shot.status, 0) << shot.output;
    engine::Result<engine::Texture2D> blank = engine::Texture2D::LoadFromFile(tmp.str() + "/blank.png");
    ASSERT_TRUE(blank) << blank.error();
    EXPECT_EQ(blank->width(), 1280);
    EXPECT_EQ(blank->GetPixel32(10, 10), (engine::Color32{0, 0, 0, 255}));
    const Outcome unwritable = Shell(App(tmp.str()) + " run boot --screenshot '" + tmp.str() + "/no/such/dir/x.png'");
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
}

TEST_F(Presentation, ABadInputFileGivesOneLineNamingThePlace) {
    struct Case {
        const char* text;
        const char* place;
    } cases[] = {
        {"[{\"time\": 1, \"type\": \"quit\"},\n {\"time\": }]", ":2:"},
        {R"([{"time": 1, "type": "quit"}, {"time": 2, "type": "jump"}])", "input event 2"},
        {R"([{"time": 1, "type": "keydown", "key": "hyper"}])", "unknown key 'hyper'"},
        {R"([{"type": "move", "x": 1, "y": 2}])", "'time' is missing"},
        {R"([{"time": 1, "type": "down", "x": 1}])", "'y' is missing"},
        {R"({"time": 1})", "list"},
        {R"([{"time": 1, "type": "touchdown", "x": 1, "y": 1, "finger": -3}])", "'finger'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string input = tmp.Write("input.json", c.text);
        const Outcome o = Shell(App(tmp.str()) + " run boot --input '" + input + "'");
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(Lines(o.output), 1) << o.output;
        EXPECT_NE(o.output.find(c.place), std::string::npos) << o.output;
        EXPECT_NE(o.output.find("input.json"), std::string::npos) << o.output;
    }
    const Outcome missing = Shell(App(tmp.str()) + " run boot --input '" + tmp.str() + "/none.json'");
    EXPECT_EQ(missing.status, 2) << missing.output;
}

}  // namespace
